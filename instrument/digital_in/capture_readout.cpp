// The logic analyzer's readout: one capture in one piece or in records, read straight into a
// uint16 column, with the lost samples marked as "in" marks them.
#include "instrument/digital_in/capture_readout.h"

#include "errors/errors.h"
#include "errors/undo_on_raise.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"
#include "platform/interrupt.h"
#include "platform/library_lock.h"

#include <cstring>
#include <limits>

namespace {

// The capture's arrays while the instrument fills them: they are not results yet, so an error
// raised before they become results destroys them.
mxArray* wordsBeingFilled = nullptr;
mxArray* lostBeingFilled = nullptr;

void destroyArraysBeingFilled() {
    mxDestroyArray(wordsBeingFilled);
    if (lostBeingFilled != nullptr) {
        mxDestroyArray(lostBeingFilled);
    }
    wordsBeingFilled = nullptr;
    lostBeingFilled = nullptr;
}

struct CaptureBuffers {
    unsigned short* words;
    mxLogical* lost; // null when no sample can be lost or none is asked for
};

// As for "in": the user's interrupt stops the capture, and the settings stay for the next one.
bool stoppedOnInterrupt(HDWF handle) {
    if (!userInterruptPending()) {
        return false;
    }
    FDwfDigitalInConfigure(handle, 0, 0);
    return true;
}

bool readPiece(HDWF handle, const CaptureBuffers& buffers, int sampleCount) {
    DwfState state = 0;
    do {
        if (stoppedOnInterrupt(handle)) {
            return false;
        }
        state = 0;
        requireSuccess(FDwfDigitalInStatus(handle, 1, &state), 1285);
    } while (state != stateDone);
    requireSuccess(FDwfDigitalInStatusData(handle, buffers.words,
                                           sampleCount * static_cast<int>(sizeof(unsigned short))),
                   1287);
    return true;
}

void markLost(const CaptureBuffers& buffers, int first, int count) {
    std::memset(buffers.words + first, 0, sizeof(unsigned short) * count);
    if (buffers.lost != nullptr) {
        for (int index = first; index < first + count; ++index) {
            buffers.lost[index] = true;
        }
    }
}

// False when the user interrupted before the record was whole; the warnings are those of "in",
// raised once the record is.
bool readRecord(HDWF handle, const CaptureBuffers& buffers, int sampleCount) {
    int total = 0; // samples accounted for, lost ones included
    bool lostSeen = false;
    bool corruptedSeen = false;
    while (total < sampleCount) {
        if (stoppedOnInterrupt(handle)) {
            return false;
        }
        DwfState state = 0;
        requireSuccess(FDwfDigitalInStatus(handle, 1, &state), 1289);
        bool notBegun =
            state == stateArmed || state == stateConfiguring || state == statePrefilling;
        if (total == 0 && notBegun) {
            continue;
        }
        int available = 0;
        int lost = 0;
        int corrupted = 0;
        requireSuccess(FDwfDigitalInStatusRecord(handle, &available, &lost, &corrupted), 1291);
        corruptedSeen = corruptedSeen || corrupted != 0;
        int room = sampleCount - total;
        if (state == stateDone && available <= 0 && lost <= 0) {
            // The record ended short: what it never delivered counts as lost.
            lostSeen = true;
            markLost(buffers, total, room);
            total = sampleCount;
            continue;
        }
        if (lost > 0) {
            lostSeen = true;
            int missing = lost < room ? lost : room;
            markLost(buffers, total, missing);
            total += missing;
            room = sampleCount - total;
        }
        if (available <= 0 || room == 0) {
            continue;
        }
        int count = available < room ? available : room;
        requireSuccess(FDwfDigitalInStatusData(handle, buffers.words + total,
                                               count * static_cast<int>(sizeof(unsigned short))),
                       1293);
        total += count;
    }
    releaseLibraryForCommand();
    if (lostSeen) {
        mexWarnMsgIdAndTxt("Function:Warning:SamplesLost", "Samples were lost! Reduce frequency");
    }
    if (corruptedSeen) {
        mexWarnMsgIdAndTxt("Function:Warning:SamplesCorrupted",
                           "Samples could be corrupted! Reduce frequency");
    }
    return true;
}

// The words as one double column per pin, 0 or 1, NaN where lost.
mxArray* pinColumns(const CaptureBuffers& buffers, int sampleCount, const int* pins, int pinCount) {
    mxArray* columns = mxCreateDoubleMatrix(static_cast<mwSize>(sampleCount),
                                            static_cast<mwSize>(pinCount), mxREAL);
    double* values = mxGetPr(columns);
    const double missing = std::numeric_limits<double>::quiet_NaN();
    for (int column = 0; column < pinCount; ++column) {
        unsigned int bit = 1u << pins[column];
        double* target = values + static_cast<size_t>(column) * sampleCount;
        for (int index = 0; index < sampleCount; ++index) {
            bool lost = buffers.lost != nullptr && buffers.lost[index];
            target[index] = lost ? missing : (buffers.words[index] & bit) != 0 ? 1.0 : 0.0;
        }
    }
    return columns;
}

void requireConfigured() {
    if (!instrument.logic.configured) {
        raiseNotConfigured();
    }
}

} // namespace

void takeCapture(const int* pins, int pinCount, bool wantsLost, mxArray* plhs[]) {
    requireConfigured();
    LogicState& logic = instrument.logic;
    const LogicSettings& settings = logic.settings;
    HDWF handle = instrument.deviceHandle;
    if (settings.trigger == LogicTrigger::FollowsIn && !logic.armed) {
        raiseFunctionError("The capture follows 'in': run scopegate('in', ...) first, then "
                           "capture its digital samples",
                           1281);
    }
    int sampleCount = settings.sampleCount;
    mwSize rows = static_cast<mwSize>(sampleCount);
    mxArray* words = mxCreateNumericMatrix(rows, 1, mxUINT16_CLASS, mxREAL);
    // The lost samples are marked for the second result, and for the pins' NaN.
    bool marksLost = wantsLost || (pins != nullptr && settings.recorded);
    mxArray* lost = marksLost ? mxCreateLogicalMatrix(rows, 1) : nullptr;
    CaptureBuffers buffers = {static_cast<unsigned short*>(mxGetData(words)),
                              lost != nullptr ? mxGetLogicals(lost) : nullptr};
    wordsBeingFilled = words;
    lostBeingFilled = lost;
    undoOnRaise(destroyArraysBeingFilled);

    bool armed = logic.armed;
    logic.armed = false;
    if (!armed) {
        requireSuccess(FDwfDigitalInConfigure(handle, 0, 1), 1283);
    }
    bool whole = settings.recorded ? readRecord(handle, buffers, sampleCount)
                                   : readPiece(handle, buffers, sampleCount);
    keepOnRaise(destroyArraysBeingFilled);
    if (!whole) {
        mxDestroyArray(words);
        if (lost != nullptr) {
            mxDestroyArray(lost);
        }
        plhs[0] = mxCreateDoubleMatrix(0, 0, mxREAL);
        if (wantsLost) {
            plhs[1] = mxCreateDoubleMatrix(0, 0, mxREAL);
        }
        handInterruptToHost();
        return;
    }
    if (pins != nullptr) {
        plhs[0] = pinColumns(buffers, sampleCount, pins, pinCount);
        mxDestroyArray(words);
    } else {
        plhs[0] = words;
    }
    if (wantsLost) {
        plhs[1] = lost;
    } else if (lost != nullptr) {
        mxDestroyArray(lost);
    }
}

void armCapture() {
    requireConfigured();
    LogicState& logic = instrument.logic;
    HDWF handle = instrument.deviceHandle;
    logic.armed = false;
    requireSuccess(FDwfDigitalInConfigure(handle, 0, 1), 1294);
    DwfState state = stateReady;
    do {
        if (stoppedOnInterrupt(handle)) {
            handInterruptToHost();
            return;
        }
        state = stateReady;
        requireSuccess(FDwfDigitalInStatus(handle, 1, &state), 1295);
    } while (state == stateReady || state == stateConfiguring || state == statePrefilling);
    logic.armed = true;
}

// The logic analyzer's readout: one capture in one piece or in records, read straight into a
// uint16 column, with the lost samples marked as "in" marks them.
#include "instrument/digital_in/capture_readout.h"

#include "errors/errors.h"
#include "instrument/analog_in/acquisition_reading.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"
#include "platform/interrupt.h"

#include <cstring>
#include <limits>

namespace {

struct CaptureBuffers {
    unsigned short* words;
    mxLogical* lost; // null when no sample can be lost or none is asked for
    // lost is the module's own, still holding an earlier capture's marks: it is cleared at the
    // first loss, so that a capture that loses nothing never pays for it.
    bool keptMarks;
    bool anyLost; // a sample of this capture was marked lost
    int sampleCount;
};

// A capture by pins reads its words, and the marks of its lost samples unless they are a
// result, into these before it makes the pins' columns of them: kept with the module, so that
// a call allocates nothing but its results.
unsigned short pinCaptureWords[logicSampleCapacity];
mxLogical pinCaptureLost[logicSampleCapacity];

// As for "in": the user's interrupt stops the capture, and the settings stay for the next one.
bool stoppedOnInterrupt(HDWF handle) {
    if (!userInterruptPending()) {
        return false;
    }
    FDwfDigitalInConfigure(handle, 0, 0);
    return true;
}

bool readPiece(HDWF handle, const CaptureBuffers& buffers, int sampleCount) {
    if (!waitUntilDone(handle, FDwfDigitalInStatus, stoppedOnInterrupt, 1285)) {
        return false;
    }
    requireSuccess(FDwfDigitalInStatusData(handle, buffers.words,
                                           sampleCount * static_cast<int>(sizeof(unsigned short))),
                   1287);
    return true;
}

void markLost(CaptureBuffers& buffers, int first, int count) {
    std::memset(buffers.words + first, 0, sizeof(unsigned short) * count);
    if (buffers.lost != nullptr) {
        if (buffers.keptMarks && !buffers.anyLost) {
            std::memset(buffers.lost, 0,
                        sizeof(mxLogical) * static_cast<size_t>(buffers.sampleCount));
        }
        for (int index = first; index < first + count; ++index) {
            buffers.lost[index] = true;
        }
    }
    buffers.anyLost = true;
}

void markLostOf(void* target, int first, int count) {
    markLost(*static_cast<CaptureBuffers*>(target), first, count);
}

void readChunkOf(HDWF handle, void* target, int first, int count) {
    const CaptureBuffers& buffers = *static_cast<const CaptureBuffers*>(target);
    requireSuccess(FDwfDigitalInStatusData(handle, buffers.words + first,
                                           count * static_cast<int>(sizeof(unsigned short))),
                   1293);
}

// False when the user interrupted before the record was whole; the warnings are those of "in",
// raised once the record is.
bool readRecord(HDWF handle, CaptureBuffers& buffers, int sampleCount) {
    RecordReading reading = {FDwfDigitalInStatus, FDwfDigitalInStatusRecord,
                             stoppedOnInterrupt,  markLostOf,
                             readChunkOf,         &buffers};
    return readRecordInChunks(handle, reading, sampleCount, 1289, 1291);
}

// The words as one double column per pin, 0 or 1, NaN where lost.
mxArray* pinColumns(const CaptureBuffers& buffers, int sampleCount, const int* pins, int pinCount) {
    mxArray* columns = mxCreateDoubleMatrix(static_cast<mwSize>(sampleCount),
                                            static_cast<mwSize>(pinCount), mxREAL);
    double* values = mxGetPr(columns);
    const double missing = std::numeric_limits<double>::quiet_NaN();
    bool marked = buffers.lost != nullptr && buffers.anyLost;
    for (int column = 0; column < pinCount; ++column) {
        unsigned int bit = 1u << pins[column];
        double* target = values + static_cast<size_t>(column) * sampleCount;
        if (!marked) {
            for (int index = 0; index < sampleCount; ++index) {
                target[index] = (buffers.words[index] & bit) != 0 ? 1.0 : 0.0;
            }
            continue;
        }
        for (int index = 0; index < sampleCount; ++index) {
            bool lost = buffers.lost[index];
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
    bool byPins = pins != nullptr;
    mxArray* words = byPins ? nullptr : mxCreateNumericMatrix(rows, 1, mxUINT16_CLASS, mxREAL);
    mxArray* lost = wantsLost ? mxCreateLogicalMatrix(rows, 1) : nullptr;
    CaptureBuffers buffers = {
        byPins ? pinCaptureWords : static_cast<unsigned short*>(mxGetData(words)),
        lost != nullptr ? mxGetLogicals(lost) : nullptr, false, false, sampleCount};
    // The pins' NaN need the lost samples marked, in the kept marks when no result holds them.
    if (byPins && settings.recorded && lost == nullptr) {
        buffers.lost = pinCaptureLost;
        buffers.keptMarks = true;
    }
    // The results are the host's from the start, so that an error part-way leaves no array of
    // the module's own: the host frees them.
    plhs[0] = words;
    if (wantsLost) {
        plhs[1] = lost;
    }

    bool armed = logic.armed;
    logic.armed = false;
    if (!armed) {
        requireSuccess(FDwfDigitalInConfigure(handle, 0, 1), 1283);
    }
    bool whole = settings.recorded ? readRecord(handle, buffers, sampleCount)
                                   : readPiece(handle, buffers, sampleCount);
    if (!whole) {
        if (words != nullptr) {
            mxDestroyArray(words);
        }
        plhs[0] = mxCreateDoubleMatrix(0, 0, mxREAL);
        if (wantsLost) {
            mxDestroyArray(plhs[1]);
            plhs[1] = mxCreateDoubleMatrix(0, 0, mxREAL);
        }
        handInterruptToHost();
        return;
    }
    if (byPins) {
        plhs[0] = pinColumns(buffers, sampleCount, pins, pinCount);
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

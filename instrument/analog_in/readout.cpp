// Sample readout: one acquisition in single or record mode, read straight into the results.
#include "instrument/analog_in/readout.h"
#include "errors/errors.h"
#include "instrument/analog_in/acquisition_reading.h"
#include "instrument/analog_in/started_trigger.h"
#include "instrument/digital_in/logic_setup.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"
#include "platform/interrupt.h"

#include <limits>

namespace {

// One device channel read into one result, with the positions of its read in each mode.
struct ChannelRead {
    int deviceChannel;
    int singleModePosition;
    int recordModePosition;
};

constexpr ChannelRead bothChannels[] = {{1, 374, 425}, {0, 378, 429}};
constexpr ChannelRead userChannelOne[] = {{1, 383, 434}};
constexpr ChannelRead userChannelTwo[] = {{0, 388, 439}};

// The results of one acquisition and the channel read into each.
struct Readout {
    const ChannelRead* reads;
    int resultCount;
    double* results[2];
};

void readChannels(HDWF handle, const Readout& readout, bool recordModeRead, int first, int count) {
    for (int index = 0; index < readout.resultCount; ++index) {
        const ChannelRead& read = readout.reads[index];
        int position = recordModeRead ? read.recordModePosition : read.singleModePosition;
        requireSuccess(FDwfAnalogInStatusData(handle, read.deviceChannel,
                                              readout.results[index] + first, count),
                       position);
    }
}

// Marks elements [first, first + count) of each result as samples that never arrived: NaN,
// the host's mark for a missing value, where 0.0 would pass for a reading of 0 V.
void markMissing(const Readout& readout, int first, int count) {
    const double missing = std::numeric_limits<double>::quiet_NaN();
    for (int index = 0; index < readout.resultCount; ++index) {
        double* samples = readout.results[index] + first;
        for (int offset = 0; offset < count; ++offset) {
            samples[offset] = missing;
        }
    }
}

// True when the user has interrupted: an acquisition may take hours at low rates, and the host
// acts on Ctrl-C only once the call returns. The acquisition is stopped (a failing stop changes
// nothing of what the user asked for) and the settings stay on the instrument, so the next
// "in" works.
bool stoppedOnInterrupt(HDWF handle) {
    if (!userInterruptPending()) {
        return false;
    }
    FDwfAnalogInConfigure(handle, 0, 0);
    return true;
}

// False when the user interrupted before the acquisition was done.
bool readSingleMode(HDWF handle, const Readout& readout, int sampleCount) {
    if (!waitUntilDone(handle, FDwfAnalogInStatus, stoppedOnInterrupt, 364)) {
        return false;
    }
    readChannels(handle, readout, false, 0, sampleCount);
    return true;
}

// The chunks of a record, read into a Readout.
void markMissingOf(void* target, int first, int count) {
    markMissing(*static_cast<const Readout*>(target), first, count);
}

void readChunkOf(HDWF handle, void* target, int first, int count) {
    readChannels(handle, *static_cast<const Readout*>(target), true, first, count);
}

// False when the user interrupted before the record was whole.
bool readRecordMode(HDWF handle, Readout& readout, int sampleCount) {
    RecordReading reading = {FDwfAnalogInStatus, FDwfAnalogInStatusRecord,
                             stoppedOnInterrupt, markMissingOf,
                             readChunkOf,        &readout};
    return readRecordInChunks(handle, reading, sampleCount, 399, 407);
}

} // namespace

void readSamples(int readMode, mxArray* plhs[]) {
    if (!instrument.configured) {
        raiseNotConfigured();
    }
    HDWF handle = instrument.deviceHandle;
    prepareStartedTrigger(handle);
    int sampleCount = instrument.storedSettings.sampleCount;

    Readout readout = {bothChannels, 2, {nullptr, nullptr}};
    if (readMode == 1) {
        readout = {userChannelOne, 1, {nullptr, nullptr}};
    } else if (readMode == 2) {
        readout = {userChannelTwo, 1, {nullptr, nullptr}};
    }
    // A capture of the logic analyzer that follows this acquisition's trigger is armed first.
    if (!armLogicForIn(handle, stoppedOnInterrupt)) {
        for (int index = 0; index < readout.resultCount; ++index) {
            plhs[index] = mxCreateDoubleMatrix(0, 0, mxREAL);
        }
        handInterruptToHost();
        return;
    }
    for (int index = 0; index < readout.resultCount; ++index) {
        // mwSize is 64 bits wide under MATLAB's R2017b API; the count was checked positive.
        plhs[index] = mxCreateDoubleMatrix(static_cast<mwSize>(sampleCount), 1, mxREAL);
        readout.results[index] = mxGetPr(plhs[index]);
    }

    requireSuccess(FDwfAnalogInConfigure(handle, 0, 1), 354);
    int mode = -1;
    requireSuccess(FDwfAnalogInAcquisitionModeGet(handle, &mode), 358);
    bool whole = false;
    // With the generator or the pattern generator as trigger, its waveforms or patterns start
    // only once the acquisition is armed.
    bool interruptedBeforeStart = (mode == singleMode || mode == recordMode) &&
                                  !startTriggerOnceArmed(handle, stoppedOnInterrupt);
    if (interruptedBeforeStart) {
        whole = false;
    } else if (mode == singleMode) {
        whole = readSingleMode(handle, readout, sampleCount);
    } else if (mode == recordMode) {
        whole = readRecordMode(handle, readout, sampleCount);
    } else {
        raiseWrongAcquisitionMode();
    }
    if (!whole) {
        // Empty results, not the samples taken so far: a host may check that every result
        // asked for is there, and raise that catchable error before it acts on the interrupt.
        for (int index = 0; index < readout.resultCount; ++index) {
            mxDestroyArray(plhs[index]);
            plhs[index] = mxCreateDoubleMatrix(0, 0, mxREAL);
        }
        handInterruptToHost();
    }
}

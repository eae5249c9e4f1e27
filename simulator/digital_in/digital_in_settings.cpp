// The logic analyzer's settings (FDwfDigitalIn...): clock and divider, sample format, buffer,
// acquisition mode and trigger. They are taken at FDwfDigitalInConfigure with start 1.
//
// Limits: dividers 1 to 2147483647, 16 bits, formats of 8, 16 and 32 bits, buffers of 1 to the
// configuration's digital-in buffer (4096 samples in the default one; sizes beyond it are cut
// to it), trigger positions up to 2^30 samples, the internal clock only.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/digital_in/logic_acquisition.h"
#include "simulator/digital_io/digital_power_on.h"

#include <algorithm>
#include <cmath>

namespace {

// Setters and getters here work on device->digital.logic, not on a running acquisition. startLogic
// copies that whole struct into the acquisition, so a change made while samples are being taken
// waits for the next start. Each call takes the lock, then passes beginCall, the device lookup and
// its argument checks in that order, and a refused value leaves the earlier setting in place.
constexpr uint32_t kLargestDivider = 0x7FFFFFFF;
// 2^30 still fits a signed 32-bit integer. That matters because startLogic reads a negative
// position as the request for half the buffer.
constexpr unsigned int kLargestPosition = 1u << 30;
constexpr int kLastTriggerSource = 14;

// The logic analyzer's settings on the answering device, or null after the failure was set.
LogicSettings* logicOf(HDWF hdwf) {
    Device* device = answeringDevice(hdwf);
    return device ? &device->digital.logic : nullptr;
}

// Writes value through an output pointer of an info or get call.
template <typename T> int report(Operation operation, HDWF hdwf, T* out, T value) {
    // The value was worked out by the caller before this runs, so the checks here decide whether
    // it is ever written. On failure *out stays untouched.
    if (!beginCall(operation, "%d, %s", hdwf, pointerArgument(out))) {
        return 0;
    }
    if (!answeringDevice(hdwf)) {
        return 0;
    }
    if (!out) {
        return fail(ERROR_PARAMETER);
    }
    *out = value;
    return succeed();
}

// Sets a whole-number setting from minimum to maximum.
int setInt(Operation operation, HDWF hdwf, int value, int minimum, int maximum,
           int LogicSettings::*field) {
    // The member pointer picks the setting, so one body serves several setters. Both bounds are
    // inclusive: with 0 to 3, a 3 is stored and a 4 is refused.
    if (!beginCall(operation, "%d, %d", hdwf, value)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    if (value < minimum || value > maximum) {
        return fail(ERROR_PARAMETER);
    }
    logic->*field = value;
    return succeed();
}

// Getters need the setting as an argument to report, so it is read before report's beginCall. On
// null they pass 0 as a filler; report looks the device up again and writes only if that lookup
// succeeds.
const LogicSettings* peekLogic(HDWF hdwf) {
    Device* device = answeringDevice(hdwf);
    if (device) {
        succeed();
    }
    return device ? &device->digital.logic : nullptr;
}

} // namespace

int FDwfDigitalInReset(HDWF hdwf) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInReset, "%d", hdwf)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // Stopping comes first and touches only the acquisition: an unfinished one goes idle, a
    // finished one stays done. Its samples remain readable in the format they were started with,
    // because the acquisition holds its own copy of the settings replaced on the next line.
    stopLogic(*device);
    device->digital.logic = poweredOnLogic(*device);
    return succeed();
}

int FDwfDigitalInInternalClockInfo(HDWF hdwf, double* hertz) {
    SIMULATOR_LOCKED;
    return report(OP_DigitalInInternalClockInfo, hdwf, hertz, kDigitalHz);
}

int FDwfDigitalInClockSourceSet(HDWF hdwf, int source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInClockSourceSet, "%d, %d", hdwf, source)) {
        return 0;
    }
    // The handle is checked before the source, so a bad handle is reported as such even when the
    // source is wrong too. Nothing is stored.
    if (!logicOf(hdwf)) {
        return 0;
    }
    // Only the internal clock is modelled.
    return source == 0 ? succeed() : fail(ERROR_PARAMETER);
}

int FDwfDigitalInDividerInfo(HDWF hdwf, unsigned int* largest) {
    SIMULATOR_LOCKED;
    return report(OP_DigitalInDividerInfo, hdwf, largest, kLargestDivider);
}

int FDwfDigitalInDividerSet(HDWF hdwf, unsigned int divider) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInDividerSet, "%d, %u", hdwf, divider)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    // The divider is the sample period in clock ticks: 1 samples on every tick of the 100 MHz
    // clock, 100 gives 1 MHz. Zero is refused because it is no period at all.
    if (divider < 1 || divider > kLargestDivider) {
        return fail(ERROR_PARAMETER);
    }
    logic->divider = divider;
    return succeed();
}

int FDwfDigitalInDividerGet(HDWF hdwf, unsigned int* divider) {
    SIMULATOR_LOCKED;
    const LogicSettings* logic = peekLogic(hdwf);
    return report(OP_DigitalInDividerGet, hdwf, divider, logic ? logic->divider : 0u);
}

int FDwfDigitalInBitsInfo(HDWF hdwf, int* bits) {
    SIMULATOR_LOCKED;
    return report(OP_DigitalInBitsInfo, hdwf, bits, kDigitalPins);
}

int FDwfDigitalInSampleFormatSet(HDWF hdwf, int bits) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInSampleFormatSet, "%d, %d", hdwf, bits)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    // copySamples divides the format by 8 to get 1, 2 or 4 bytes per sample and then takes a
    // remainder by that number, so a format below 8 would divide by zero. The format shapes only
    // the copying out; the pins are sampled alike in all three.
    if (bits != 8 && bits != 16 && bits != 32) {
        return fail(ERROR_PARAMETER);
    }
    logic->sampleFormat = bits;
    return succeed();
}

int FDwfDigitalInSampleFormatGet(HDWF hdwf, int* bits) {
    SIMULATOR_LOCKED;
    const LogicSettings* logic = peekLogic(hdwf);
    return report(OP_DigitalInSampleFormatGet, hdwf, bits, logic ? logic->sampleFormat : 0);
}

int FDwfDigitalInBufferSizeInfo(HDWF hdwf, int* largest) {
    SIMULATOR_LOCKED;
    // The limit depends on the device, so it has to be looked up before report is called; the 0
    // for a missing device is only a filler.
    Device* device = answeringDevice(hdwf);
    return report(OP_DigitalInBufferSizeInfo, hdwf, largest,
                  device ? largestDigitalBuffer(*device) : 0);
}

int FDwfDigitalInBufferSizeSet(HDWF hdwf, int size) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInBufferSizeSet, "%d, %d", hdwf, size)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    if (size < 1) {
        return fail(ERROR_PARAMETER);
    }
    // Too large a size is cut and the call still succeeds: with a limit of 4096, asking for 10000
    // stores 4096. A caller learns the real size only by reading it back.
    device->digital.logic.bufferSize = std::min(size, largestDigitalBuffer(*device));
    return succeed();
}

int FDwfDigitalInBufferSizeGet(HDWF hdwf, int* size) {
    SIMULATOR_LOCKED;
    const LogicSettings* logic = peekLogic(hdwf);
    return report(OP_DigitalInBufferSizeGet, hdwf, size, logic ? logic->bufferSize : 0);
}

int FDwfDigitalInSampleModeSet(HDWF hdwf, int mode) {
    SIMULATOR_LOCKED;
    return setInt(OP_DigitalInSampleModeSet, hdwf, mode, 0, 1, &LogicSettings::sampleMode);
}

int FDwfDigitalInAcquisitionModeSet(HDWF hdwf, int mode) {
    SIMULATOR_LOCKED;
    // Mode 3 takes the record path through startLogic and fetchLogic; 0, 1 and 2 all fill one
    // buffer and finish.
    return setInt(OP_DigitalInAcquisitionModeSet, hdwf, mode, 0, 3, &LogicSettings::mode);
}

int FDwfDigitalInAcquisitionModeGet(HDWF hdwf, int* mode) {
    SIMULATOR_LOCKED;
    const LogicSettings* logic = peekLogic(hdwf);
    return report(OP_DigitalInAcquisitionModeGet, hdwf, mode, logic ? logic->mode : 0);
}

int FDwfDigitalInTriggerSourceSet(HDWF hdwf, unsigned char source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInTriggerSourceSet, "%d, %d", hdwf, source)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    // The argument is unsigned, so only the upper bound needs a test. In searchTrigger, 0 triggers
    // as soon as the samples before the trigger are in, 3 uses the analyzer's own detector, and
    // other sources are looked up as events of other instruments.
    if (source > kLastTriggerSource) {
        return fail(ERROR_PARAMETER);
    }
    logic->triggerSource = source;
    return succeed();
}

int FDwfDigitalInTriggerSlopeSet(HDWF hdwf, int slope) {
    SIMULATOR_LOCKED;
    return setInt(OP_DigitalInTriggerSlopeSet, hdwf, slope, 0, 2, &LogicSettings::triggerSlope);
}

int FDwfDigitalInTriggerPositionInfo(HDWF hdwf, unsigned int* largest) {
    SIMULATOR_LOCKED;
    return report(OP_DigitalInTriggerPositionInfo, hdwf, largest, kLargestPosition);
}

int FDwfDigitalInTriggerPositionSet(HDWF hdwf, unsigned int samplesAfter) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInTriggerPositionSet, "%d, %u", hdwf, samplesAfter)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    // A caller's -1 arrives as 4294967295 and is refused here, so this call cannot store the
    // negative value that startLogic takes as half the buffer.
    if (samplesAfter > kLargestPosition) {
        return fail(ERROR_PARAMETER);
    }
    // In a single acquisition startLogic cuts this to the buffer and gives the rest to the time
    // before the trigger: 1024 in a buffer of 4096 leaves 3072 before. In record mode it is the
    // length after the trigger, and 0 means no end.
    logic->triggerPosition = samplesAfter;
    return succeed();
}

int FDwfDigitalInTriggerPrefillSet(HDWF hdwf, unsigned int samplesBefore) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInTriggerPrefillSet, "%d, %u", hdwf, samplesBefore)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    if (samplesBefore > kLargestPosition) {
        return fail(ERROR_PARAMETER);
    }
    // Only record mode reads the prefill; a single acquisition derives its samples before the
    // trigger from the buffer size and the position.
    logic->prefill = samplesBefore;
    return succeed();
}

int FDwfDigitalInTriggerAutoTimeoutSet(HDWF hdwf, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInTriggerAutoTimeoutSet, "%d, %.10g", hdwf, seconds)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    // NaN compares false with everything, so seconds < 0 alone would let it through to the
    // conversion into a sample count.
    if (!std::isfinite(seconds) || seconds < 0) {
        return fail(ERROR_PARAMETER);
    }
    // Zero turns the timeout off. Otherwise startLogic rounds it up to whole samples, counted
    // after the prefill: 0.001 s with divider 100 is 1000 samples.
    logic->autoTimeout = seconds;
    return succeed();
}

int FDwfDigitalInTriggerInfo(HDWF hdwf, unsigned int* levelLow, unsigned int* levelHigh,
                             unsigned int* edgeRise, unsigned int* edgeFall) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInTriggerInfo, "%d, %s, %s, %s, %s", hdwf, pointerArgument(levelLow),
                   pointerArgument(levelHigh), pointerArgument(edgeRise),
                   pointerArgument(edgeFall))) {
        return 0;
    }
    if (!answeringDevice(hdwf)) {
        return 0;
    }
    // Each pointer may be null on its own, and the call succeeds even if all four are.
    for (unsigned int* mask : {levelLow, levelHigh, edgeRise, edgeFall}) {
        if (mask) {
            *mask = kAllPins;
        }
    }
    return succeed();
}

int FDwfDigitalInTriggerSet(HDWF hdwf, unsigned int levelLow, unsigned int levelHigh,
                            unsigned int edgeRise, unsigned int edgeFall) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInTriggerSet, "%d, %u, %u, %u, %u", hdwf, levelLow, levelHigh,
                   edgeRise, edgeFall)) {
        return 0;
    }
    LogicSettings* logic = logicOf(hdwf);
    if (!logic) {
        return 0;
    }
    // One test covers all four masks before any is stored, so a stray bit in one refuses the whole
    // set and never leaves a mix of old and new masks.
    if ((levelLow | levelHigh | edgeRise | edgeFall) & ~kAllPins) {
        return fail(ERROR_PARAMETER);
    }
    logic->levelLow = levelLow;
    logic->levelHigh = levelHigh;
    logic->edgeRise = edgeRise;
    logic->edgeFall = edgeFall;
    return succeed();
}

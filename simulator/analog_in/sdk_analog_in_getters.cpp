// The scope's getters and info queries: each reads the settings the setters left, and each
// info query reports the ranges those setters work within.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_in/input_channel.h"
#include "simulator/call_answers.h"

#include <cmath>

namespace {

// Answers what the scope is set to and what it can do. Every call first goes through beginCall,
// then hands its output pointer and a small reader to a shared helper: answerValue for one value
// of the device, answerRange for a minimum, maximum and step count, and answerChannel for a
// setting held per input. Settings come from the device's analogIn, so they show what was last set
// and not what a running acquisition holds. Capabilities are constants, given as bit masks in
// which bit n stands for the value n of the matching setting.
constexpr int kScopeBits = 14;
// Gives the lowest sample rate that is reported: one sample for every 1e12 converter ticks.
constexpr double kLargestDivider = 1e12;
// Also used for the trigger length, whose reported range ends at the same 3600 seconds.
constexpr double kLongestWait = 3600; // seconds the hold-off and auto-timeout report at most
// Offset and trigger level run from -25 to 25 V, which is the 50 V range centred on zero;
// hysteresis uses the positive half alone.
constexpr double kWidestLevel = 25;   // volts, the wide range's half span
// The four bits add up to 15, so acquisition modes 0 to 3 are reported.
constexpr int kModes = (1 << 0) | (1 << 1) | (1 << 2) | (1 << 3); // single, scans, record
constexpr int kFilters = (1 << 0) | (1 << 1) | (1 << 2);          // decimate, average, min/max
// One bit for each of the trigger conditions 0, 1 and 2, together 7.
constexpr int kSlopes = (1 << 0) | (1 << 1) | (1 << 2);
// Sources the model honours: none, the PC, the detector, the two outputs.
constexpr int kSources = (1 << 0) | (1 << 1) | (1 << 2) | (1 << 7) | (1 << 8);

// Reads the settings as last set, in contrast to device.acquisition.settings, which belong to the
// acquisition.
const AnalogInSettings& in(const Device& device) {
    return device.analogIn;
}

// A getter of one channel's setting.
template <typename T, typename Read>
int answerChannel(HDWF handle, int channel, T* out, Read read) {
    // The handle is checked first, then the channel, then the pointer, so a call with several
    // mistakes reports the first of these. The channel check must come before read, which uses the
    // channel as an array index without a check of its own.
    Device* device = inputChannelDevice(handle, channel);
    if (!device) {
        return 0;
    }
    // A null output fails the call here, unlike in the record status, where a null output is
    // simply skipped.
    if (!out) {
        return fail(ERROR_PARAMETER);
    }
    *out = static_cast<T>(read(device->analogIn, channel));
    return succeed();
}

} // namespace

int FDwfAnalogInRecordLengthGet(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInRecordLengthGet, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    // The length in seconds as it was set; the progress of a running record does not show here.
    return answerValue(handle, seconds, [](const Device& d) { return in(d).recordLength; });
}

int FDwfAnalogInFrequencyInfo(HDWF handle, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInFrequencyInfo, "%d, %s, %s", handle, pointerArgument(minimum),
                   pointerArgument(maximum))) {
        return 0;
    }
    // This query has no step output, so null and 0 take the places of the step pointer and count.
    // The minimum is the converter rate divided by the largest divider, and the maximum is the
    // converter rate itself, at a divider of 1.
    return answerRange<double>(handle, minimum, maximum, nullptr, kConverterHz / kLargestDivider,
                               kConverterHz, 0);
}

int FDwfAnalogInBitsInfo(HDWF handle, int* bits) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBitsInfo, "%d, %s", handle, pointerArgument(bits))) {
        return 0;
    }
    // The reader ignores the device, yet the answer still goes through answerValue, so constants
    // and stored settings share one path for the handle and the pointer.
    return answerValue(handle, bits, [](const Device&) { return kScopeBits; });
}

int FDwfAnalogInBufferSizeGet(HDWF handle, int* size) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBufferSizeGet, "%d, %s", handle, pointerArgument(size))) {
        return 0;
    }
    // The size as set, which is also what the trigger position range in the setters is worked out
    // from.
    return answerValue(handle, size, [](const Device& d) { return in(d).bufferSize; });
}

int FDwfAnalogInAcquisitionModeInfo(HDWF handle, int* modes) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInAcquisitionModeInfo, "%d, %s", handle, pointerArgument(modes))) {
        return 0;
    }
    // A mask and not a mode: 15 means that each of the modes 0 to 3 is available.
    return answerValue(handle, modes, [](const Device&) { return kModes; });
}

int FDwfAnalogInChannelCount(HDWF handle, int* channels) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelCount, "%d, %s", handle, pointerArgument(channels))) {
        return 0;
    }
    // The same constant bounds the channel check in inputChannelDevice, so valid channels run from
    // 0 to this count less one.
    return answerValue(handle, channels, [](const Device&) { return kInputChannels; });
}

int FDwfAnalogInChannelEnableGet(HDWF handle, int channel, int* enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelEnableGet, "%d, %d, %s", handle, channel,
                   pointerArgument(enable))) {
        return 0;
    }
    // Unlike the setters that also take a channel for both inputs, a getter needs one real
    // channel, since it has a single value to return.
    return answerChannel(handle, channel, enable,
                         [](const AnalogInSettings& s, int c) { return s.enabled[c]; });
}

int FDwfAnalogInChannelFilterInfo(HDWF handle, int* filters) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelFilterInfo, "%d, %s", handle, pointerArgument(filters))) {
        return 0;
    }
    // The mask is 7, for the filters 0, 1 and 2 of an input. The trigger detector has its own,
    // shorter list in FDwfAnalogInTriggerFilterInfo.
    return answerValue(handle, filters, [](const Device&) { return kFilters; });
}

int FDwfAnalogInChannelFilterGet(HDWF handle, int channel, int* filter) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelFilterGet, "%d, %d, %s", handle, channel,
                   pointerArgument(filter))) {
        return 0;
    }
    return answerChannel(handle, channel, filter,
                         [](const AnalogInSettings& s, int c) { return s.filter[c]; });
}

// Two ranges, 5 V and 50 V peak to peak.
int FDwfAnalogInChannelRangeInfo(HDWF handle, double* minimum, double* maximum, double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelRangeInfo, "%d, %s, %s, %s", handle, pointerArgument(minimum),
                   pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    // The step count of 2 means that only the two ends exist, with nothing between 5 and 50 V. It
    // has to agree with the list that FDwfAnalogInChannelRangeSteps writes.
    return answerRange<double>(handle, minimum, maximum, steps, 5.0, 50.0, 2.0);
}

// Lists the ranges one by one, where the info query gives only the ends and their number. Either
// output may be null and is then skipped.
int FDwfAnalogInChannelRangeSteps(HDWF handle, double ranges[32], int* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelRangeSteps, "%d, %s, %s", handle, pointerArgument(ranges),
                   pointerArgument(steps))) {
        return 0;
    }
    // The helpers are not used here because an array is filled, so the handle has to be checked by
    // hand before anything is written.
    if (!answeringDevice(handle)) {
        return 0;
    }
    // Only the first two of the 32 entries are written. The others keep what the caller had in
    // them, so a caller must go by steps to know how many to read.
    if (ranges) {
        ranges[0] = 5.0;
        ranges[1] = 50.0;
    }
    if (steps) {
        *steps = 2;
    }
    return succeed();
}

int FDwfAnalogInChannelRangeGet(HDWF handle, int channel, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelRangeGet, "%d, %d, %s", handle, channel,
                   pointerArgument(volts))) {
        return 0;
    }
    return answerChannel(handle, channel, volts,
                         [](const AnalogInSettings& s, int c) { return s.range[c]; });
}

int FDwfAnalogInChannelOffsetInfo(HDWF handle, double* minimum, double* maximum, double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelOffsetInfo, "%d, %s, %s, %s", handle, pointerArgument(minimum),
                   pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    // 16384 is 2 to the power of 14, the same resolution as kScopeBits. Over the 50 V span this
    // makes a step of about 3.05 mV. A change of the bit count needs the same change here and in
    // the trigger level query.
    return answerRange<double>(handle, minimum, maximum, steps, -kWidestLevel, kWidestLevel,
                               16384.0);
}

int FDwfAnalogInChannelOffsetGet(HDWF handle, int channel, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelOffsetGet, "%d, %d, %s", handle, channel,
                   pointerArgument(volts))) {
        return 0;
    }
    return answerChannel(handle, channel, volts,
                         [](const AnalogInSettings& s, int c) { return s.offset[c]; });
}

int FDwfAnalogInChannelAttenuationGet(HDWF handle, int channel, double* attenuation) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelAttenuationGet, "%d, %d, %s", handle, channel,
                   pointerArgument(attenuation))) {
        return 0;
    }
    // Attenuation sits in the sdk part of the settings, which FDwfAnalogInChannelAttenuationSet
    // writes.
    return answerChannel(handle, channel, attenuation,
                         [](const AnalogInSettings& s, int c) { return s.sdk.attenuation[c]; });
}

int FDwfAnalogInChannelCouplingInfo(HDWF handle, int* couplings) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelCouplingInfo, "%d, %s", handle, pointerArgument(couplings))) {
        return 0;
    }
    // DC coupling only, as the common model's inputs have.
    return answerValue(handle, couplings, [](const Device&) { return 1; });
}

int FDwfAnalogInChannelCouplingGet(HDWF handle, int channel, int* coupling) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelCouplingGet, "%d, %d, %s", handle, channel,
                   pointerArgument(coupling))) {
        return 0;
    }
    // The value 0 is DC, which matches bit 0 in the coupling mask above. Nothing is stored, but
    // answerChannel still checks the channel and the pointer.
    return answerChannel(handle, channel, coupling, [](const AnalogInSettings&, int) { return 0; });
}

int FDwfAnalogInTriggerSourceInfo(HDWF handle, int* sources) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerSourceInfo, "%d, %s", handle, pointerArgument(sources))) {
        return 0;
    }
    // Bits 0, 1, 2, 7 and 8 add up to 391. A source outside this mask is one the model does not
    // act on.
    return answerValue(handle, sources, [](const Device&) { return kSources; });
}

int FDwfAnalogInTriggerSourceGet(HDWF handle, unsigned char* source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerSourceGet, "%d, %s", handle, pointerArgument(source))) {
        return 0;
    }
    // The source is a single byte, and 0 means none: a record then starts at sample 0 without
    // running the detector, as takeRecordFetch shows.
    return answerValue(handle, source, [](const Device& d) { return in(d).triggerSource; });
}

int FDwfAnalogInTriggerAutoTimeoutInfo(HDWF handle, double* minimum, double* maximum,
                                       double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerAutoTimeoutInfo, "%d, %s, %s, %s", handle,
                   pointerArgument(minimum), pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    // 3600000 steps over 3600 seconds make a step of one millisecond.
    return answerRange<double>(handle, minimum, maximum, steps, 0, kLongestWait, 3600000);
}

int FDwfAnalogInTriggerAutoTimeoutGet(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerAutoTimeoutGet, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    return answerValue(handle, seconds, [](const Device& d) { return in(d).triggerAutoTimeout; });
}

int FDwfAnalogInTriggerHoldOffInfo(HDWF handle, double* minimum, double* maximum, double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerHoldOffInfo, "%d, %s, %s, %s", handle,
                   pointerArgument(minimum), pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    // The step count is the range in converter ticks, so hold-off is reported to a resolution of
    // one tick, much finer than the auto-timeout.
    return answerRange<double>(handle, minimum, maximum, steps, 0, kLongestWait,
                               kLongestWait * kConverterHz);
}

int FDwfAnalogInTriggerHoldOffGet(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerHoldOffGet, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    return answerValue(handle, seconds, [](const Device& d) { return in(d).triggerHoldOff; });
}

int FDwfAnalogInTriggerTypeInfo(HDWF handle, int* types) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerTypeInfo, "%d, %s", handle, pointerArgument(types))) {
        return 0;
    }
    // The edge alone: the model has no pulse, transition or window detector.
    return answerValue(handle, types, [](const Device&) { return 1; });
}

int FDwfAnalogInTriggerTypeGet(HDWF handle, int* type) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerTypeGet, "%d, %s", handle, pointerArgument(type))) {
        return 0;
    }
    // Returns the type's value and not a mask: the edge is 0 here but bit 0, so 1, in the info
    // query.
    return answerValue(handle, type, [](const Device& d) { return in(d).triggerType; });
}

int FDwfAnalogInTriggerChannelInfo(HDWF handle, int* minimum, int* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerChannelInfo, "%d, %s, %s", handle, pointerArgument(minimum),
                   pointerArgument(maximum))) {
        return 0;
    }
    // Channels count from 0, so the maximum is the last index and not the number of inputs. There
    // is no step output, hence the null and the 0.
    return answerRange<int>(handle, minimum, maximum, nullptr, 0, kInputChannels - 1, 0);
}

int FDwfAnalogInTriggerChannelGet(HDWF handle, int* channel) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerChannelGet, "%d, %s", handle, pointerArgument(channel))) {
        return 0;
    }
    // An index within the range of the query above, to be used as it is and not as a bit mask.
    return answerValue(handle, channel, [](const Device& d) { return in(d).triggerChannel; });
}

int FDwfAnalogInTriggerFilterInfo(HDWF handle, int* filters) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerFilterInfo, "%d, %s", handle, pointerArgument(filters))) {
        return 0;
    }
    // The detector sees the samples as taken: decimate alone.
    return answerValue(handle, filters, [](const Device&) { return 1; });
}

int FDwfAnalogInTriggerFilterGet(HDWF handle, int* filter) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerFilterGet, "%d, %s", handle, pointerArgument(filter))) {
        return 0;
    }
    // FDwfAnalogInTriggerFilterSet stores nothing but 0, so a successful set always reads back as
    // decimate.
    return answerValue(handle, filter, [](const Device& d) { return in(d).sdk.triggerFilter; });
}

int FDwfAnalogInTriggerLevelInfo(HDWF handle, double* minimum, double* maximum, double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLevelInfo, "%d, %s, %s, %s", handle, pointerArgument(minimum),
                   pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    // The same span and step count as the channel offset, so both are reported in steps of about
    // 3.05 mV.
    return answerRange<double>(handle, minimum, maximum, steps, -kWidestLevel, kWidestLevel,
                               16384.0);
}

int FDwfAnalogInTriggerLevelGet(HDWF handle, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLevelGet, "%d, %s", handle, pointerArgument(volts))) {
        return 0;
    }
    return answerValue(handle, volts, [](const Device& d) { return in(d).triggerLevel; });
}

int FDwfAnalogInTriggerHysteresisInfo(HDWF handle, double* minimum, double* maximum,
                                      double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerHysteresisInfo, "%d, %s, %s, %s", handle,
                   pointerArgument(minimum), pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    // Half the steps over half the span: 25 V in 8192 steps is again about 3.05 mV, the step of
    // the trigger level. The three figures belong together and should change together.
    return answerRange<double>(handle, minimum, maximum, steps, 0, kWidestLevel, 8192.0);
}

int FDwfAnalogInTriggerHysteresisGet(HDWF handle, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerHysteresisGet, "%d, %s", handle, pointerArgument(volts))) {
        return 0;
    }
    return answerValue(handle, volts, [](const Device& d) { return in(d).triggerHysteresis; });
}

int FDwfAnalogInTriggerConditionInfo(HDWF handle, int* conditions) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerConditionInfo, "%d, %s", handle,
                   pointerArgument(conditions))) {
        return 0;
    }
    // A mask with bits 0 to 2 set, while the getter below returns one plain condition value.
    return answerValue(handle, conditions, [](const Device&) { return kSlopes; });
}

int FDwfAnalogInTriggerConditionGet(HDWF handle, int* slope) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerConditionGet, "%d, %s", handle, pointerArgument(slope))) {
        return 0;
    }
    return answerValue(handle, slope, [](const Device& d) { return in(d).triggerCondition; });
}

int FDwfAnalogInTriggerLengthInfo(HDWF handle, double* minimum, double* maximum, double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLengthInfo, "%d, %s, %s, %s", handle, pointerArgument(minimum),
                   pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    // One step for each converter tick, worked out just as for the hold-off.
    return answerRange<double>(handle, minimum, maximum, steps, 0, kLongestWait,
                               kLongestWait * kConverterHz);
}

int FDwfAnalogInTriggerLengthGet(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLengthGet, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    // The length lives in the sdk part of the settings and reads back exactly as set, without
    // rounding to converter ticks.
    return answerValue(handle, seconds, [](const Device& d) { return in(d).sdk.triggerLength; });
}

int FDwfAnalogInTriggerLengthConditionInfo(HDWF handle, int* conditions) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLengthConditionInfo, "%d, %s", handle,
                   pointerArgument(conditions))) {
        return 0;
    }
    // Less, timeout and more: they matter to the pulse detector, which the model lacks.
    return answerValue(handle, conditions, [](const Device&) { return 7; });
}

int FDwfAnalogInTriggerLengthConditionGet(HDWF handle, int* condition) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLengthConditionGet, "%d, %s", handle,
                   pointerArgument(condition))) {
        return 0;
    }
    // One of 0, 1 or 2 when it came from the setter, each matching a bit of the mask of 7 above.
    return answerValue(handle, condition,
                       [](const Device& d) { return in(d).sdk.triggerLengthCondition; });
}

int FDwfAnalogInSamplingSourceGet(HDWF handle, unsigned char* source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInSamplingSourceGet, "%d, %s", handle, pointerArgument(source))) {
        return 0;
    }
    // The setter accepts source 0 alone, so no successful set can make this read anything else.
    return answerValue(handle, source, [](const Device& d) { return in(d).sdk.samplingSource; });
}

int FDwfAnalogInSamplingSlopeGet(HDWF handle, int* slope) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInSamplingSlopeGet, "%d, %s", handle, pointerArgument(slope))) {
        return 0;
    }
    // Unlike the sampling source, the slope can be set to each of 0, 1 and 2 and reads back as
    // set.
    return answerValue(handle, slope, [](const Device& d) { return in(d).sdk.samplingSlope; });
}

int FDwfAnalogInSamplingDelayGet(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInSamplingDelayGet, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    return answerValue(handle, seconds, [](const Device& d) { return in(d).sdk.samplingDelay; });
}

int FDwfAnalogInNoiseSizeInfo(HDWF handle, int* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInNoiseSizeInfo, "%d, %s", handle, pointerArgument(maximum))) {
        return 0;
    }
    // The model keeps no noise buffer.
    return answerValue(handle, maximum, [](const Device&) { return 0; });
}

int FDwfAnalogInNoiseSizeGet(HDWF handle, int* size) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInNoiseSizeGet, "%d, %s", handle, pointerArgument(size))) {
        return 0;
    }
    // A constant that fits FDwfAnalogInNoiseSizeSet, which accepts only 0 and stores nothing. If a
    // noise buffer were added, the info query, this getter and the setter would have to change
    // together.
    return answerValue(handle, size, [](const Device&) { return 0; });
}

int FDwfAnalogInBuffersInfo(HDWF handle, int* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBuffersInfo, "%d, %s", handle, pointerArgument(maximum))) {
        return 0;
    }
    // One buffer: the common model does not queue acquisitions.
    return answerValue(handle, maximum, [](const Device&) { return 1; });
}

int FDwfAnalogInBuffersGet(HDWF handle, int* buffers) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBuffersGet, "%d, %s", handle, pointerArgument(buffers))) {
        return 0;
    }
    // Also a constant: the setter accepts 1 alone and stores nothing, so the two have to stay in
    // step.
    return answerValue(handle, buffers, [](const Device&) { return 1; });
}

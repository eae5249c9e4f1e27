// The analog-in setters and getters: channels, rate, buffer, mode, record length and trigger.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/digital_in/trigger_events.h"

#include <cmath>

namespace {

// Largest divider of the converter clock, so that any positive rate maps to a whole number.
constexpr double kLargestDivider = 1e12;

// The first and last channel that channel names (-1 for both).
void channelSpan(int channel, int* first, int* last) {
    *first = channel < 0 ? 0 : channel;
    *last = channel < 0 ? kInputChannels - 1 : channel;
}

// The device for a setter of a channel setting, or null after the failure was set.
AnalogInSettings* channelSettings(HDWF handle, int channel) {
    Device* device = channelOrBothDevice(handle, channel);
    return device ? &device->analogIn : nullptr;
}

// The settings of an answering device, or null after the failure was set.
AnalogInSettings* settingsOf(HDWF handle) {
    Device* device = answeringDevice(handle);
    return device ? &device->analogIn : nullptr;
}

// Stores value through a setter of one double that must be finite and at least minimum.
int setBoundedDouble(HDWF handle, double value, double minimum, double AnalogInSettings::*field) {
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    if (!isFiniteNumber(value) || value < minimum) {
        return fail(ERROR_PARAMETER);
    }
    settings->*field = value;
    return succeed();
}

} // namespace

int FDwfAnalogInChannelEnableSet(HDWF handle, int channel, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelEnableSet, "%d, %d, %d", handle, channel, enable)) {
        return 0;
    }
    AnalogInSettings* settings = channelSettings(handle, channel);
    if (!settings) {
        return 0;
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        settings->enabled[c] = enable != 0;
    }
    return succeed();
}

int FDwfAnalogInChannelFilterSet(HDWF handle, int channel, int filter) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelFilterSet, "%d, %d, %d", handle, channel, filter)) {
        return 0;
    }
    AnalogInSettings* settings = channelSettings(handle, channel);
    if (!settings) {
        return 0;
    }
    if (filter < 0 || filter > 2) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        settings->filter[c] = filter;
    }
    return succeed();
}

// The range asked is a peak-to-peak span: up to 5 V gives +-2.5 V, anything larger +-25 V.
int FDwfAnalogInChannelRangeSet(HDWF handle, int channel, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelRangeSet, "%d, %d, %.10g", handle, channel, volts)) {
        return 0;
    }
    AnalogInSettings* settings = channelSettings(handle, channel);
    if (!settings) {
        return 0;
    }
    if (!isFiniteNumber(volts) || volts <= 0) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        settings->range[c] = volts <= 5.0 ? 5.0 : 50.0;
    }
    return succeed();
}

int FDwfAnalogInChannelOffsetSet(HDWF handle, int channel, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelOffsetSet, "%d, %d, %.10g", handle, channel, volts)) {
        return 0;
    }
    AnalogInSettings* settings = channelSettings(handle, channel);
    if (!settings) {
        return 0;
    }
    if (!isFiniteNumber(volts)) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        settings->offset[c] = volts;
    }
    return succeed();
}

// The rate is the converter clock divided by a whole number, as on the hardware.
int FDwfAnalogInFrequencySet(HDWF handle, double hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInFrequencySet, "%d, %.10g", handle, hertz)) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    if (!isFiniteNumber(hertz) || hertz <= 0) {
        return fail(ERROR_PARAMETER);
    }
    double divider = std::round(kConverterHz / hertz);
    divider = divider < 1 ? 1 : divider > kLargestDivider ? kLargestDivider : divider;
    settings->divider = static_cast<int64_t>(divider);
    return succeed();
}

int FDwfAnalogInFrequencyGet(HDWF handle, double* hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInFrequencyGet, "%d, %s", handle, pointerArgument(hertz))) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    if (!hertz) {
        return fail(ERROR_PARAMETER);
    }
    *hertz = kConverterHz / static_cast<double>(settings->divider);
    return succeed();
}

int FDwfAnalogInBufferSizeInfo(HDWF handle, int* minimum, int* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBufferSizeInfo, "%d, %s, %s", handle, pointerArgument(minimum),
                   pointerArgument(maximum))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (!maximum) {
        return fail(ERROR_PARAMETER);
    }
    if (minimum) {
        *minimum = smallestBufferOf(*device);
    }
    *maximum = largestBufferOf(*device);
    return succeed();
}

int FDwfAnalogInBufferSizeSet(HDWF handle, int size) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBufferSizeSet, "%d, %d", handle, size)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (size <= 0) {
        return fail(ERROR_PARAMETER);
    }
    int smallest = smallestBufferOf(*device);
    int largest = largestBufferOf(*device);
    device->analogIn.bufferSize = size < smallest ? smallest : size > largest ? largest : size;
    return succeed();
}

int FDwfAnalogInAcquisitionModeSet(HDWF handle, int mode) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInAcquisitionModeSet, "%d, %d", handle, mode)) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    if (mode < 0 || mode > 3) {
        return fail(ERROR_PARAMETER);
    }
    settings->mode = mode;
    return succeed();
}

int FDwfAnalogInAcquisitionModeGet(HDWF handle, int* mode) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInAcquisitionModeGet, "%d, %s", handle, pointerArgument(mode))) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    if (!mode) {
        return fail(ERROR_PARAMETER);
    }
    *mode = settings->mode;
    return succeed();
}

int FDwfAnalogInRecordLengthSet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInRecordLengthSet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    return setBoundedDouble(handle, seconds, 0, &AnalogInSettings::recordLength);
}

int FDwfAnalogInTriggerSourceSet(HDWF handle, unsigned char source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerSourceSet, "%d, %d", handle, source)) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    // Modelled: "none", the PC, the analog-in detector, the two analog outputs' starts, and the
    // digital sources (the logic analyzer's detector, the pattern generator's start); the
    // library's other sources are not supported.
    if (source != 0 && source != 1 && source != 2 && source != 7 && source != 8 &&
        !isDigitalTriggerSource(source)) {
        return fail(source <= 17 ? ERROR_NOT_SUPPORTED : ERROR_PARAMETER);
    }
    settings->triggerSource = source;
    return succeed();
}

int FDwfAnalogInTriggerAutoTimeoutSet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerAutoTimeoutSet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    return setBoundedDouble(handle, seconds, 0, &AnalogInSettings::triggerAutoTimeout);
}

int FDwfAnalogInTriggerHoldOffSet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerHoldOffSet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    return setBoundedDouble(handle, seconds, 0, &AnalogInSettings::triggerHoldOff);
}

int FDwfAnalogInTriggerLevelSet(HDWF handle, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLevelSet, "%d, %.10g", handle, volts)) {
        return 0;
    }
    return setBoundedDouble(handle, volts, -HUGE_VAL, &AnalogInSettings::triggerLevel);
}

int FDwfAnalogInTriggerHysteresisSet(HDWF handle, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerHysteresisSet, "%d, %.10g", handle, volts)) {
        return 0;
    }
    return setBoundedDouble(handle, volts, 0, &AnalogInSettings::triggerHysteresis);
}

int FDwfAnalogInTriggerTypeSet(HDWF handle, int type) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerTypeSet, "%d, %d", handle, type)) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    // Only the edge trigger is modelled: pulse, transition and window are not supported.
    if (type != 0) {
        return fail(type >= 1 && type <= 3 ? ERROR_NOT_SUPPORTED : ERROR_PARAMETER);
    }
    settings->triggerType = type;
    return succeed();
}

int FDwfAnalogInTriggerChannelSet(HDWF handle, int channel) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerChannelSet, "%d, %d", handle, channel)) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    if (channel < 0 || channel >= kInputChannels) {
        return fail(ERROR_CHANNEL);
    }
    settings->triggerChannel = channel;
    return succeed();
}

int FDwfAnalogInTriggerConditionSet(HDWF handle, int slope) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerConditionSet, "%d, %d", handle, slope)) {
        return 0;
    }
    AnalogInSettings* settings = settingsOf(handle);
    if (!settings) {
        return 0;
    }
    if (slope < 0 || slope > 2) {
        return fail(ERROR_PARAMETER);
    }
    settings->triggerCondition = slope;
    return succeed();
}

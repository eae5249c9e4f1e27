// The analog-out operations that scopegate calls: node settings, data and play blocks, start
// and status.
//
// Setters write the configuration held (held_configuration.cpp): with auto-configure on (the
// library's default) a channel takes a new setting at once and plays on when it plays; with
// it off, nothing changes until FDwfAnalogOutConfigure (start 0 stops, 1 starts, 3 applies).
// Its level (see outputLevel) is 0 while it is not started. What it plays is in waveform.cpp.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_out/held_configuration.h"
#include "simulator/analog_out/node_settings.h"
#include "simulator/analog_out/output_status.h"
#include "simulator/calls.h"

#include <cmath>

namespace {

constexpr int kConfigureStop = 0;
constexpr int kConfigureStart = 1;
constexpr int kConfigureApply = 3;

} // namespace

int FDwfAnalogOutNodeEnableSet(HDWF handle, int channel, int node, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeEnableSet, "%d, %d, %d, %d", handle, channel, node, enable)) {
        return 0;
    }
    return setNodeEnable(handle, channel, node, enable);
}

int FDwfAnalogOutNodeFunctionSet(HDWF handle, int channel, int node, unsigned char function) {
    SIMULATOR_LOCKED;
    // The function code is written with %d, as a number and not as a character.
    if (!beginCall(OP_AnalogOutNodeFunctionSet, "%d, %d, %d, %d", handle, channel, node,
                   function)) {
        return 0;
    }
    return setNodeFunction(handle, channel, node, function);
}

int FDwfAnalogOutNodeFrequencySet(HDWF handle, int channel, int node, double hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeFrequencySet, "%d, %d, %d, %.10g", handle, channel, node,
                   hertz)) {
        return 0;
    }
    // The pointer to member picks the field, so frequency, amplitude and offset share one setter.
    // Frequency passes 0 where the two settings in volts pass -HUGE_VAL, which sets no finite
    // lower bound.
    return setNodeDouble(handle, channel, node, hertz, 0, &OutputChannel::frequency);
}

int FDwfAnalogOutNodeAmplitudeSet(HDWF handle, int channel, int node, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeAmplitudeSet, "%d, %d, %d, %.10g", handle, channel, node,
                   volts)) {
        return 0;
    }
    return setNodeDouble(handle, channel, node, volts, -HUGE_VAL, &OutputChannel::amplitude);
}

int FDwfAnalogOutNodeOffsetSet(HDWF handle, int channel, int node, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeOffsetSet, "%d, %d, %d, %.10g", handle, channel, node, volts)) {
        return 0;
    }
    return setNodeDouble(handle, channel, node, volts, -HUGE_VAL, &OutputChannel::offset);
}

int FDwfAnalogOutRepeatSet(HDWF handle, int channel, int repeat) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRepeatSet, "%d, %d, %d", handle, channel, repeat)) {
        return 0;
    }
    // The repeat count belongs to the whole channel, so node 0 stands in for the node the lookup
    // asks for.
    Device* device = outputDevice(handle, channel, 0);
    if (!device) {
        return 0;
    }
    // Zero is accepted; only negative counts are refused, before any channel is touched.
    if (repeat < 0) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    // One call can address several channels: outputSpan turns the argument into an inclusive
    // range, and each channel in it gets the same count.
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        heldOutput(*device, c).repeat = repeat;
        // The held value is written first, since heldChanged acts on what is held by then: with
        // auto-configure on, the channel takes it at once.
        heldChanged(*device, c, CHANGE_STOPS);
    }
    return succeed();
}

int FDwfAnalogOutNodeDataSet(HDWF handle, int channel, int node, double* samples, int count) {
    // The object arrayArgument returns is a temporary that lives until the end of this full
    // expression, so its text has to be used inside the call and not kept in a variable.
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeDataSet, "%d, %d, %d, %s, %d", handle, channel, node,
                   arrayArgument(samples, count).text, count)) {
        return 0;
    }
    // The last argument is all that separates this call from FDwfAnalogOutNodePlayData, which
    // passes false.
    return takeSamples(handle, channel, node, samples, count, true);
}

int FDwfAnalogOutNodePlayData(HDWF handle, int channel, int node, double* samples, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodePlayData, "%d, %d, %d, %s, %d", handle, channel, node,
                   arrayArgument(samples, count).text, count)) {
        return 0;
    }
    return takeSamples(handle, channel, node, samples, count, false);
}

int FDwfAnalogOutConfigure(HDWF handle, int channel, int start) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutConfigure, "%d, %d, %d", handle, channel, start)) {
        return 0;
    }
    Device* device = outputDevice(handle, channel, 0);
    if (!device) {
        return 0;
    }
    // Checked before the held settings are applied, so a refused value such as 2 leaves them
    // waiting.
    if (start != kConfigureStop && start != kConfigureStart && start != kConfigureApply) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    outputSpan(channel, &first, &last);
    // Every channel in the span takes its held settings before any of them starts. In a single
    // loop the first channel would already play, and could trigger an acquisition, while a later
    // one still had its old settings. A stop applies the held settings too.
    for (int c = first; c <= last; ++c) {
        applyHeld(*device, c);
    }
    for (int c = first; c <= last; ++c) {
        // A start plays the waveform from its beginning, and an acquisition triggered by this
        // output sees it; apply leaves a playing channel playing.
        if (start == kConfigureStart) {
            startOutput(*device, c);
        } else if (start == kConfigureStop) {
            stopOutput(*device, c);
        }
    }
    return succeed();
}

int FDwfAnalogOutStatus(HDWF handle, int channel, DwfState* state) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutStatus, "%d, %d, %s", handle, channel, pointerArgument(state))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // A state belongs to one channel, so this tests the range itself instead of taking a span: -1
    // is refused here.
    if (channel < 0 || channel >= kOutputChannels) {
        return fail(ERROR_CHANNEL);
    }
    // Tested before the poll, which gets the device to modify, so a call refused for a null
    // pointer never reaches it.
    if (!state) {
        return fail(ERROR_PARAMETER);
    }
    *state = pollOutputState(*device, channel);
    return succeed();
}

// Inside this function the parameter free hides the C library function of that name. The three
// pointers go on to reportPlayStatus unchecked.
int FDwfAnalogOutNodePlayStatus(HDWF handle, int channel, int node, int* free, int* lost,
                                int* corrupted) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodePlayStatus, "%d, %d, %d, %s, %s, %s", handle, channel, node,
                   pointerArgument(free), pointerArgument(lost), pointerArgument(corrupted))) {
        return 0;
    }
    return reportPlayStatus(handle, channel, node, free, lost, corrupted);
}

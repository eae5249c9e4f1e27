// The analog-out operations: node settings, data and play blocks, start and status.
//
// A channel counts as started from FDwfAnalogOutConfigure with start 1 until a setting of it
// changes or it is stopped; its level (see outputLevel) is 0 while it is not started. What it
// plays is in waveform.cpp.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_in/wiring.h"
#include "simulator/analog_out/waveform.h"
#include "simulator/calls.h"

#include <cmath>

namespace {

// Functions the generator knows: dc, sine, square, triangle, ramp up, ramp down, noise,
// custom, play.
bool isKnownFunction(unsigned char function) {
    return function <= kFunctionNoise || function == kFunctionCustom || function == kFunctionPlay;
}

void channelSpan(int channel, int* first, int* last) {
    *first = channel < 0 ? 0 : channel;
    *last = channel < 0 ? kOutputChannels - 1 : channel;
}

// Stores a finite double node setting, at least minimum, on the channels named; a change
// stops the channels until they are configured again.
int setNodeDouble(HDWF handle, int channel, int node, double value, double minimum,
                  double (OutputChannel::*field)[kOutputNodes]) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (!isFiniteNumber(value) || value < minimum) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        noteOutputChange(*device, c);
        (device->outputs[c].*field)[node] = value;
        device->outputs[c].started = false;
    }
    return succeed();
}

// Takes the last sample of a data or play block as the channels' newest sample; a data block
// is also the custom period.
int takeSamples(HDWF handle, int channel, int node, const double* samples, int count,
                bool customPeriod) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (!samples || count <= 0 || (customPeriod && count > generatorBufferOf(*device))) {
        return fail(ERROR_PARAMETER);
    }
    for (int i = 0; i < count; ++i) {
        if (!isFiniteNumber(samples[i])) {
            return fail(ERROR_PARAMETER);
        }
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        noteOutputChange(*device, c);
        device->outputs[c].lastSample = samples[count - 1];
        if (customPeriod && node == 0) {
            device->outputs[c].customSamples.assign(samples, samples + count);
        }
    }
    return succeed();
}

// The tick a start takes effect: just after the samples already taken, on the acquisition's
// next sample while one runs, as the instrument's one clock would have it.
int64_t startTickAfterNow(const Device& device) {
    const Acquisition& acquisition = device.acquisition;
    bool sampling = acquisition.origin >= 0 && acquisition.phase != PHASE_IDLE &&
                    acquisition.phase != PHASE_DONE && acquisition.phase != PHASE_CONFIGURING;
    if (!sampling) {
        return simulator.clock + 1;
    }
    int64_t divider = acquisition.settings.divider;
    int64_t taken = (simulator.clock - acquisition.origin) / divider + 1;
    return acquisition.origin + taken * divider;
}

} // namespace

int FDwfAnalogOutNodeEnableSet(HDWF handle, int channel, int node, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeEnableSet, "%d, %d, %d, %d", handle, channel, node, enable)) {
        return 0;
    }
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        noteOutputChange(*device, c);
        device->outputs[c].nodeEnabled[node] = enable != 0;
        device->outputs[c].started = false;
    }
    return succeed();
}

int FDwfAnalogOutNodeFunctionSet(HDWF handle, int channel, int node, unsigned char function) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeFunctionSet, "%d, %d, %d, %d", handle, channel, node,
                   function)) {
        return 0;
    }
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (!isKnownFunction(function)) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        noteOutputChange(*device, c);
        device->outputs[c].function[node] = function;
        device->outputs[c].started = false;
        if (function == kFunctionNoise) {
            device->outputs[c].noiseSeed = ++simulator.noiseDraws;
        }
    }
    return succeed();
}

int FDwfAnalogOutNodeFrequencySet(HDWF handle, int channel, int node, double hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeFrequencySet, "%d, %d, %d, %.10g", handle, channel, node,
                   hertz)) {
        return 0;
    }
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
    Device* device = outputDevice(handle, channel, 0);
    if (!device) {
        return 0;
    }
    if (repeat < 0) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        noteOutputChange(*device, c);
        device->outputs[c].repeat = repeat;
        device->outputs[c].started = false;
    }
    return succeed();
}

int FDwfAnalogOutNodeDataSet(HDWF handle, int channel, int node, double* samples, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeDataSet, "%d, %d, %d, %s, %d", handle, channel, node,
                   arrayArgument(samples, count).text, count)) {
        return 0;
    }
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
    if (start != 0 && start != 1) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    channelSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        // A start plays the waveform from its beginning, and an acquisition triggered by this
        // output sees it.
        OutputChannel& output = device->outputs[c];
        int64_t effective = start == 1 ? startTickAfterNow(*device) : simulator.clock;
        noteOutputChangeAt(*device, c, effective);
        output.started = start == 1;
        if (start == 1) {
            output.startTick = effective;
            device->acquisition.outputStartTick[c] = effective;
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
    if (channel < 0 || channel >= kOutputChannels) {
        return fail(ERROR_CHANNEL);
    }
    if (!state) {
        return fail(ERROR_PARAMETER);
    }
    // A started channel runs (3) until its burst is over (done, 2); ready (0) when not started.
    const OutputChannel& output = device->outputs[channel];
    *state = !output.started ? 0 : simulator.clock >= runEndTick(output) ? 2 : 3;
    return succeed();
}

int FDwfAnalogOutNodePlayStatus(HDWF handle, int channel, int node, int* free, int* lost,
                                int* corrupted) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodePlayStatus, "%d, %d, %d, %s, %s, %s", handle, channel, node,
                   pointerArgument(free), pointerArgument(lost), pointerArgument(corrupted))) {
        return 0;
    }
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (channel < 0) {
        return fail(ERROR_CHANNEL);
    }
    // Played blocks are taken at once, so the whole room is always free.
    if (free) {
        *free = kPlayRoom;
    }
    if (lost) {
        *lost = 0;
    }
    if (corrupted) {
        *corrupted = 0;
    }
    return succeed();
}

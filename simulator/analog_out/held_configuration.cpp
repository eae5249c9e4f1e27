// The generator's configuration held, auto-configure, and the starts of its channels: wait,
// the PC's trigger and one channel following another's start (master).
#include "simulator/exported.h"

#include "simulator/analog_in/wiring.h"
#include "simulator/analog_out/held_configuration.h"

namespace {

constexpr unsigned char kTriggerSourcePc = 1;

// Starts channel's run machinery at tick: its wait begins then, its first run after it; an
// acquisition triggered by this output sees the start at tick.
void beginAt(Device& device, int channel, int64_t tick) {
    // The low-passes that see the output start from what it played just before.
    noteOutputChangeAt(device, channel, tick);
    OutputChannel& output = device.outputs[channel];
    output.sdk.armed = false;
    output.sdk.configureTick = tick;
    output.started = true;
    output.startTick = tick + static_cast<int64_t>(output.sdk.waitSeconds * kConverterHz + 0.5);
    device.acquisition.outputStartTick[channel] = tick;
}

// Begins channel at tick and every other channel that follows it.
void beginWithFollowers(Device& device, int channel, int64_t tick) {
    beginAt(device, channel, tick);
    for (int other = 0; other < kOutputChannels; ++other) {
        if (other != channel && device.outputs[other].sdk.master == channel) {
            beginAt(device, other, tick);
        }
    }
}

} // namespace

void outputSpan(int channel, int* first, int* last) {
    *first = channel < 0 ? 0 : channel;
    *last = channel < 0 ? kOutputChannels - 1 : channel;
}

OutputChannel& heldOutput(Device& device, int channel) {
    return device.sdk.held[static_cast<size_t>(channel)];
}

void applyHeld(Device& device, int channel) {
    OutputChannel& playing = device.outputs[channel];
    noteOutputChange(device, channel);
    const bool started = playing.started;
    const int64_t startTick = playing.startTick;
    const OutputSdk runState = playing.sdk;
    const double lastSample = playing.lastSample;
    playing = heldOutput(device, channel);
    playing.started = started;
    playing.startTick = startTick;
    playing.sdk.armed = runState.armed;
    playing.sdk.configureTick = runState.configureTick;
    playing.lastSample = lastSample;
}

void heldChanged(Device& device, int channel, HeldChange change) {
    if (device.autoConfigure == 0) {
        return;
    }
    if (change == CHANGE_STOPS) {
        OutputChannel& playing = device.outputs[channel];
        noteOutputChange(device, channel);
        playing.started = false;
        playing.sdk.armed = false;
    }
    applyHeld(device, channel);
}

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

void startOutput(Device& device, int channel) {
    OutputChannel& output = device.outputs[channel];
    int master = output.sdk.master;
    if (master != channel) {
        // A follower starts with its master: at once, in step, when the master already runs.
        const OutputChannel& leader = device.outputs[master];
        if (leader.started) {
            beginAt(device, channel, leader.sdk.configureTick);
        } else {
            noteOutputChange(device, channel);
            output.started = false;
            output.sdk.armed = true;
        }
        return;
    }
    if (output.sdk.triggerSource == kTriggerSourcePc) {
        noteOutputChange(device, channel);
        output.started = false;
        output.sdk.armed = true;
        return;
    }
    beginWithFollowers(device, channel, startTickAfterNow(device));
}

void stopOutput(Device& device, int channel) {
    for (int other = 0; other < kOutputChannels; ++other) {
        OutputChannel& output = device.outputs[other];
        if (other == channel || output.sdk.master == channel) {
            noteOutputChange(device, other);
            output.started = false;
            output.sdk.armed = false;
        }
    }
}

void triggerOutputsFromPc(Device& device) {
    int64_t tick = startTickAfterNow(device);
    for (int channel = 0; channel < kOutputChannels; ++channel) {
        const OutputChannel& output = device.outputs[channel];
        if (output.sdk.armed && output.sdk.master == channel &&
            output.sdk.triggerSource == kTriggerSourcePc) {
            beginWithFollowers(device, channel, tick);
        }
    }
}

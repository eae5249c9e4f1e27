// The generator channel's state machine in virtual time: armed, wait, running and done, and
// what is left of a burst.
#include "simulator/exported.h"

#include "simulator/analog_out/output_status.h"
#include "simulator/analog_out/waveform.h"
#include "simulator/pacing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned char kStateReady = 0;
constexpr unsigned char kStateArmed = 1;
constexpr unsigned char kStateDone = 2;
constexpr unsigned char kStateRunning = 3;
constexpr unsigned char kStateWait = 7;

} // namespace

unsigned char outputStateCode(const Device& device, int channel) {
    const OutputChannel& output = device.outputs[channel];
    if (output.sdk.armed) {
        return kStateArmed;
    }
    if (!output.started) {
        return kStateReady;
    }
    if (simulator.clock >= runEndTick(output)) {
        return kStateDone;
    }
    bool resting;
    runOrigin(output, simulator.clock, &resting);
    return resting ? kStateWait : kStateRunning;
}

unsigned char pollOutputState(Device& device, int channel) {
    unsigned char state = outputStateCode(device, channel);
    bool ends = runEndTick(device.outputs[channel]) != INT64_MAX;
    if (state == kStateWait || (state == kStateRunning && ends)) {
        advanceClockForStatus(0);
    }
    return state;
}

double runSecondsLeft(const Device& device, int channel) {
    const OutputChannel& output = device.outputs[channel];
    unsigned char state = outputStateCode(device, channel);
    if (state == kStateWait || state == kStateArmed) {
        return output.runSeconds;
    }
    if (state != kStateRunning || output.runSeconds <= 0) {
        return 0.0;
    }
    bool resting;
    int64_t origin = runOrigin(output, simulator.clock, &resting);
    double run = output.runSeconds;
    double into = static_cast<double>(simulator.clock - origin) / kConverterHz;
    // Without a wait the runs follow each other: the one in progress is the whole runs done.
    return run - std::fmod(into, run);
}

int repeatsLeft(const Device& device, int channel) {
    const OutputChannel& output = device.outputs[channel];
    unsigned char state = outputStateCode(device, channel);
    if (output.repeat <= 0 || output.runSeconds <= 0) {
        return state == kStateReady || state == kStateDone ? 0 : 1;
    }
    if (state == kStateDone || state == kStateReady) {
        return 0;
    }
    if (state == kStateArmed || simulator.clock < output.startTick) {
        return output.repeat;
    }
    // Run k plays from startTick + k * (run + wait) for run ticks; the waits after the first
    // come between the runs.
    int64_t wait = std::max<int64_t>(0, output.startTick - output.sdk.configureTick);
    int64_t run = static_cast<int64_t>(std::llround(output.runSeconds * kConverterHz));
    int64_t into = simulator.clock - output.startTick;
    int64_t done = into >= run ? (into - run) / (run + wait) + 1 : 0;
    return static_cast<int>(std::max<int64_t>(1, output.repeat - done));
}

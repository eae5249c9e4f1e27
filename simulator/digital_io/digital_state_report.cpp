// dwfsimGetDigitalState: what the pins, the static I/O, the pattern generator and the logic
// analyzer of the described device hold now.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/digital_in/logic_acquisition.h"
#include "simulator/digital_in/trigger_events.h"
#include "simulator/digital_io/digital_power_on.h"
#include "simulator/digital_io/pin_sampler.h"
#include "simulator/digital_io/pins.h"
#include "simulator/digital_out/pattern_wave.h"

#include <algorithm>

namespace {

// Custom and random channels give their bit rate, a pulse channel the rate of whole periods. With
// divider 100 the bit rate is 1 MHz; a pulse of 5 low and 5 high counts then gives 100 kHz.
double playedFrequency(const PatternChannel& channel) {
    double bitRate = kDigitalHz / std::max<uint32_t>(1, channel.divider);
    if (channel.type != 0) {
        return bitRate;
    }
    uint32_t period = channel.counterLow + channel.counterHigh;
    // A pulse with both counters at 0 has no period, so it reports 0 instead of dividing by it.
    return period == 0 ? 0 : bitRate / period;
}

void describePattern(const PatternChannel& channel, DwfsimPatternChannel* described) {
    described->enabled = channel.enabled;
    described->type = channel.type;
    described->output = channel.output;
    described->idle = channel.idle;
    described->divider = channel.divider;
    described->dividerInit = channel.dividerInit;
    described->counterLow = channel.counterLow;
    described->counterHigh = channel.counterHigh;
    described->counterInitHigh = channel.counterInitHigh;
    described->counterInit = channel.counterInit;
    described->bits = channel.bits ? static_cast<int>(channel.bits->size()) : 0;
    described->frequency = playedFrequency(channel);
}

// Describes the settings as the setters hold them now, not the copy a running acquisition works
// on, so the two can differ after a setter call. Only the state code comes from the acquisition.
void describeLogic(const Device& device, DwfsimDigitalState* state) {
    const LogicSettings& logic = device.digital.logic;
    state->logicDivider = logic.divider;
    state->logicRate = kDigitalHz / std::max<uint32_t>(1, logic.divider);
    state->logicSampleFormat = logic.sampleFormat;
    state->logicBufferSize = logic.bufferSize;
    state->logicMaxBuffer = largestDigitalBuffer(device);
    state->logicMode = logic.mode;
    state->logicTriggerSource = logic.triggerSource;
    // Resolves the -1 default into a sample count, so the caller sees 2048 for a 4096-sample
    // buffer and never the marker itself.
    state->logicTriggerPosition =
        static_cast<int>(logic.triggerPosition < 0 ? logic.bufferSize / 2 : logic.triggerPosition);
    state->logicPrefill = logic.prefill;
    state->logicAutoTimeout = logic.autoTimeout;
    state->logicLevelLow = logic.levelLow;
    state->logicLevelHigh = logic.levelHigh;
    state->logicEdgeRise = logic.edgeRise;
    state->logicEdgeFall = logic.edgeFall;
    state->logicState = logicStateCode(device.digital.acquisition);
}

} // namespace

void dwfsimGetDigitalState(DwfsimDigitalState* state) {
    SIMULATOR_LOCKED;
    if (!state) {
        return;
    }
    unplugWhenDue();
    *state = DwfsimDigitalState{};
    Device* found = describedDevice();
    // With no device to describe, the first slot is used, so the caller still gets a filled
    // structure.
    Device& device = found ? *found : simulator.devices[0];
    // Has to come before the snapshot is read: it writes a start that has just come into the run
    // and the snapshots since the arming. Otherwise levels and pattern state would still show a
    // generator waiting for its trigger.
    resolvePatternStart(device);
    const PinSnapshot& now = snapshotAt(device, simulator.clock);
    state->levels = pinWordAt(device, simulator.clock);
    // Taken from the snapshot, not from the setters' fields, so a mask set with auto-configure off
    // shows up only after Configure.
    state->dioEnable = now.dioEnable;
    state->dioOutput = now.dioOutput;
    for (int pin = 0; pin < kDigitalPins; ++pin) {
        state->driver[pin] = pinDriverNow(device, pin);
        // The stored value is the source pin plus one, so 4 becomes pin 3 and 0, no jumper,
        // becomes -1.
        state->jumperFrom[pin] = now.jumperSource[pin] - 1;
        const OutsideSignal& signal = now.signals[pin];
        // A signal switched off may still hold its old frequency and duty, so both are reported as
        // 0 unless it is on.
        state->signalFrequency[pin] = signal.on ? signal.frequency : 0;
        state->signalDuty[pin] = signal.on ? signal.duty : 0;
        describePattern(now.pattern.channels[pin], &state->pattern[pin]);
    }
    state->pullUps = now.pullUps;
    // Judged at the same tick and from the same snapshot as the levels above, so the state and the
    // pins agree.
    state->patternState = patternStateCode(now, simulator.clock);
    state->patternTriggerSource = now.pattern.triggerSource;
    state->patternRunSeconds = now.pattern.runSeconds;
    state->patternWaitSeconds = now.pattern.waitSeconds;
    state->patternRepeat = now.pattern.repeat;
    describeLogic(device, state);
}

// Faults of the instrument's timing and generator that a self-test must not pass, injected on
// purpose: a trigger that fires on the other edge or times out early, a burst off the
// trigger's sample, a generator running off its frequency, an acquisition whose samples come
// faster or slower than its rate says.
#pragma once

#include <cstdint>

struct InstrumentFaults {
    bool triggerEdgeSwapped;         // rising fires on falling edges and falling on rising
    double autoTimeoutFactor;        // the auto-timeout lasts this times the one set
    int64_t burstOffsetSamples;      // an output's start triggers this many samples off
    double generatorFrequencyFactor; // the outputs run at this times the frequency set
    double acquisitionTimeFactor;    // samples come this times their period apart
};

// The sound instrument's values.
void powerOnInstrumentFaults(InstrumentFaults& faults);

// The trigger condition the detector applies for the one set.
int faultedTriggerCondition(int condition);
double faultedAutoTimeout(double seconds);
int64_t faultedOutputTriggerIndex(int64_t index);
double faultedOutputFrequency(double frequency);
// Converter ticks between two samples of an acquisition whose divider is given.
double faultedSampleTicks(int64_t divider);

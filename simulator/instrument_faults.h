// Faults of the instrument's timing, generator and digital pins that a self-test must not
// pass, injected on purpose: a trigger that fires on the other edge or times out early, a
// burst off the trigger's sample, a generator or pattern generator running off its frequency,
// an acquisition whose samples come faster or slower than its rate says, a pin stuck at a
// level.
#pragma once

#include <cstdint>

struct InstrumentFaults {
    bool triggerEdgeSwapped;         // rising fires on falling edges and falling on rising
    double autoTimeoutFactor;        // the auto-timeout lasts this times the one set
    int64_t burstOffsetSamples;      // an output's start triggers this many samples off
    double generatorFrequencyFactor; // the outputs run at this times the frequency set
    double acquisitionTimeFactor;    // samples come this times their period apart
    double patternFrequencyFactor;   // the pattern generator plays this times its frequency
    uint32_t stuckLowPins;           // DIO pins (bit k DIO k) that read 0 whatever drives them
    uint32_t stuckHighPins;          // and that read 1
};

// The sound instrument's values.
void powerOnInstrumentFaults(InstrumentFaults& faults);

// The trigger condition the detector applies for the one set.
int faultedTriggerCondition(int condition);
double faultedAutoTimeout(double seconds);
int64_t faultedOutputTriggerIndex(int64_t index);
double faultedOutputFrequency(double frequency);
// Ticks of the pattern generator's own clock elapsed when elapsed ticks of the 100 MHz clock
// have passed.
int64_t faultedPatternTicks(int64_t elapsed);
// Converter ticks between two samples of an acquisition whose divider is given.
double faultedSampleTicks(int64_t divider);

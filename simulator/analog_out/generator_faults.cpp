// A generator out of order: its outputs run off the frequency set, or the start of a burst
// triggers the acquisition some samples away from the burst's first sample.
#include "simulator/instrument_faults.h"
#include "simulator/state.h"

int64_t faultedOutputTriggerIndex(int64_t index) {
    return index + simulator.instrumentFaults.burstOffsetSamples;
}

double faultedOutputFrequency(double frequency) {
    return frequency * simulator.instrumentFaults.generatorFrequencyFactor;
}

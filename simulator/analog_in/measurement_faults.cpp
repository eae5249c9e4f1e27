// Measurement faults to inject: an input's gain error and a trigger detector that fires late
// or at the wrong level, for checking that a self-test fails such an instrument.
#include "simulator/exported.h"
#include "simulator/simulator_lock.h"

#include "simulator/state.h"

#include <cmath>

namespace {

constexpr int kLargestLateness = 1000000;

} // namespace

int dwfsimSetInputGain(int channel, double gain) {
    SIMULATOR_LOCKED;
    if (channel < 0 || channel >= kInputChannels || !std::isfinite(gain) || gain <= 0) {
        return 0;
    }
    simulator.inputGain[channel] = gain;
    return 1;
}

int dwfsimSetTriggerFault(int lateSamples, double levelError) {
    SIMULATOR_LOCKED;
    if (lateSamples < 0 || lateSamples > kLargestLateness || !std::isfinite(levelError)) {
        return 0;
    }
    simulator.triggerLateSamples = lateSamples;
    simulator.triggerLevelError = levelError;
    return 1;
}

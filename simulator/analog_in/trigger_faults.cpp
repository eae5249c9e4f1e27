// A trigger detector out of order in its timing or direction: it fires on the edge opposite to
// the one set, or its auto-timeout ends early.
#include "simulator/instrument_faults.h"
#include "simulator/state.h"

namespace {
constexpr int kSlopeRising = 0;
constexpr int kSlopeFalling = 1;
} // namespace

int faultedTriggerCondition(int condition) {
    if (!simulator.instrumentFaults.triggerEdgeSwapped) {
        return condition;
    }
    return condition == kSlopeRising    ? kSlopeFalling
           : condition == kSlopeFalling ? kSlopeRising
                                        : condition;
}

double faultedAutoTimeout(double seconds) {
    return seconds * simulator.instrumentFaults.autoTimeoutFactor;
}

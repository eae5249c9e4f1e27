// The fault sweep's rows for "start" triggered by the pattern generator: the patterns
// stopped, the acquisition armed, then the patterns started. Every way out after the stop starts
// them again, after the failing call's error queries.
#include "tests/unit/robust_fault_sweep.h"

namespace {

void triggeredByPattern() {
    ASSERT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(0), argText("clock"), argDouble(1e3)}).raised);
    ASSERT_FALSE(hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                              argText("average"), argText("pattern")})
                     .raised);
}

constexpr SweepThread host = SweepThread::Host;

const SweepRow patternTriggerRows[] = {
    // "in" on the same sites has its rows among the digital commands'
    // (robust_fault_sweep_digital_test.cpp).
    {1393, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 0)", "StartByPattern",
     triggeredByPattern, startThenStop, host, nullptr},
    // The probe is the first status.
    {1395, "FDwfAnalogInStatus", 2, "FDwfAnalogInStatus(@, 1, *)", "StartByPattern",
     triggeredByPattern, startThenStop, host, nullptr, true},
    {1399, "FDwfDigitalOutConfigure", 2, "FDwfDigitalOutConfigure(@, 1)", "StartByPattern",
     triggeredByPattern, startThenStop, host, nullptr, true},
};

} // namespace

SCOPEGATE_FAULT_SWEEP_ROWS(PatternTrigger, patternTriggerRows);

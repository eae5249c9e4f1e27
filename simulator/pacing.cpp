// Pacing of the virtual clock to the wall clock: a status call that moves the clock waits
// until the wall clock has caught up, so that an acquisition takes real time (for tests that
// interrupt one from outside the process), and after a pause the clock catches up with the
// wall clock, so that a record that nobody drains overflows (for tests of streaming).
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/pacing.h"
#include "simulator/state.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr int64_t kStatusPollTicks = 100000; // 1 ms

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void anchor(double now) {
    simulator.paceAnchorTick = simulator.clock;
    simulator.paceAnchorSeconds = now;
}

} // namespace

int dwfsimSetPace(double factor) {
    SIMULATOR_LOCKED;
    if (!std::isfinite(factor) || factor < 0) {
        return 0;
    }
    simulator.pace = factor;
    anchor(wallSeconds());
    return 1;
}

int64_t wallClockTick() {
    if (simulator.pace <= 0) {
        return 0;
    }
    double virtualSeconds = (wallSeconds() - simulator.paceAnchorSeconds) * simulator.pace;
    return simulator.paceAnchorTick + static_cast<int64_t>(virtualSeconds * kConverterHz);
}

void paceClock() {
    if (simulator.pace <= 0) {
        return;
    }
    double virtualSeconds =
        static_cast<double>(simulator.clock - simulator.paceAnchorTick) / kConverterHz;
    double due = simulator.paceAnchorSeconds + virtualSeconds / simulator.pace;
    double now = wallSeconds();
    if (due > now) {
        std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    } else {
        // Behind the wall clock by less than a tick's rounding, or the factor changed: go on
        // from here.
        anchor(now);
    }
}

void advanceClockForStatus(int64_t atLeast) {
    simulator.clock = std::max({simulator.clock + kStatusPollTicks, atLeast, wallClockTick()});
    paceClock();
}

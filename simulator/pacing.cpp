// Pacing of the virtual clock to the wall clock: a status call that moves the clock waits
// until the wall clock has caught up, so that an acquisition takes real time (for tests that
// interrupt one from outside the process).
#include "simulator/exported.h"

#include "simulator/pacing.h"
#include "simulator/state.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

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
    if (!std::isfinite(factor) || factor < 0) {
        return 0;
    }
    simulator.pace = factor;
    anchor(wallSeconds());
    return 1;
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
        // Behind the wall clock (the caller paused): go on from here.
        anchor(now);
    }
}

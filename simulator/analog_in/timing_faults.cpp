// An acquisition whose samples come faster or slower than its rate: it ends early or runs slow.
#include "simulator/instrument_faults.h"
#include "simulator/state.h"

double faultedSampleTicks(int64_t divider) {
    return static_cast<double>(divider) * simulator.instrumentFaults.acquisitionTimeFactor;
}

// Virtual time for the protocol engines.
#include "simulator/protocols/protocol_clock.h"

#include "simulator/state.h"

#include <cmath>

// One bit at 400 kHz, 2.5 us, gives 250 ticks; llround takes a half tick away from zero.
int64_t protocolTicks(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kConverterHz));
}

void finishTransferAt(int64_t tick) {
    if (tick > simulator.clock) {
        simulator.clock = tick;
    }
}

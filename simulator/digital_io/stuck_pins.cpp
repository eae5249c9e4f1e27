// Pins stuck at a level (dwfsim('fault', 'stucklow' or 'stuckhigh', mask)): the logic analyzer,
// the static I/O and the triggers all read them stuck. A pin in both masks reads 0.
#include "simulator/digital_io/stuck_pins.h"

#include "simulator/digital_io/digital_state.h"
#include "simulator/state.h"

#include <cmath>

uint32_t withStuckPins(uint32_t word) {
    const InstrumentFaults& faults = simulator.instrumentFaults;
    return (word | faults.stuckHighPins) & ~faults.stuckLowPins & kAllPins;
}

bool setStuckPins(int level, double mask) {
    if (!std::isfinite(mask) || mask != std::floor(mask) || mask < 0 || mask > kAllPins) {
        return false;
    }
    uint32_t& pins = level == 0 ? simulator.instrumentFaults.stuckLowPins
                                : simulator.instrumentFaults.stuckHighPins;
    pins = static_cast<uint32_t>(mask);
    return true;
}

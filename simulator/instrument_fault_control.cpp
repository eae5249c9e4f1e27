// The control of the injected faults of the instrument's timing, generator and digital pins, by
// name.
#include "simulator/exported.h"

#include "simulator/digital_io/stuck_pins.h"
#include "simulator/instrument_faults.h"
#include "simulator/simulator_lock.h"
#include "simulator/state.h"

#include <cmath>
#include <cstring>

// Factors of 1 and offsets or pin masks of 0 change nothing. The values are given by position, so
// they must follow the order of the struct's members.
void powerOnInstrumentFaults(InstrumentFaults& faults) {
    faults = InstrumentFaults{false, 1.0, 0, 1.0, 1.0, 1.0, 0, 0};
}

int dwfsimSetInstrumentFault(const char* name, double value) {
    SIMULATOR_LOCKED;
    InstrumentFaults& faults = simulator.instrumentFaults;
    bool factor = std::isfinite(value) && value > 0 && value <= 1000;
    // Name and value are tested together, so a known name with an unacceptable value falls through
    // to the final return of 0 and changes nothing.
    if (std::strcmp(name, "triggeredge") == 0 && (value == 0 || value == 1)) {
        faults.triggerEdgeSwapped = value == 1;
    } else if (std::strcmp(name, "autotimeout") == 0 && factor) {
        // A factor must be above 0 and at most 1000.
        faults.autoTimeoutFactor = value;
    } else if (std::strcmp(name, "burstoffset") == 0 && value == std::floor(value) &&
               std::fabs(value) <= 1e6) {
        // Only whole numbers get here: -3 is taken, while -2.5 and NaN fail the comparison with
        // floor.
        faults.burstOffsetSamples = static_cast<int64_t>(value);
    } else if (std::strcmp(name, "generatorfrequency") == 0 && factor) {
        faults.generatorFrequencyFactor = value;
    } else if (std::strcmp(name, "acquisitiontime") == 0 && factor) {
        faults.acquisitionTimeFactor = value;
    } else if (std::strcmp(name, "patternfrequency") == 0 && factor) {
        faults.patternFrequencyFactor = value;
    } else if (std::strcmp(name, "stucklow") == 0 || std::strcmp(name, "stuckhigh") == 0) {
        // setStuckPins judges the value itself, and its answer becomes the result.
        return setStuckPins(std::strcmp(name, "stuckhigh") == 0, value) ? 1 : 0;
    } else {
        return 0;
    }
    return 1;
}

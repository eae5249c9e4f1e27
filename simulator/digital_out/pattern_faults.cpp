// A pattern generator out of order: its channels play at a factor of the frequency set
// (dwfsim('fault', 'patternfrequency', factor)), every channel alike, as a clock off its
// crystal would.
#include "simulator/instrument_faults.h"
#include "simulator/state.h"

#include <cmath>

int64_t faultedPatternTicks(int64_t elapsed) {
    double factor = simulator.instrumentFaults.patternFrequencyFactor;
    if (factor == 1.0) {
        return elapsed;
    }
    return static_cast<int64_t>(std::floor(static_cast<double>(elapsed) * factor));
}

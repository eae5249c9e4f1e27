// The digital pins that a pattern or a "dio" output drives, as the digital instruments keep
// them in the instrument's state.
#include "instrument/protocols/pin_claims.h"

#include "instrument/instrument_state.h"

const char* digitalDriverOf(int pin) {
    // The digital instruments' state (instrument.dio, instrument.patterns) comes with the
    // digital pins' commands; until then no other source drives a pin.
    (void)pin;
    return nullptr;
}

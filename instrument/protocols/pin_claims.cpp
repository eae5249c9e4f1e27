// The digital pins that a pattern or a "dio" output drives, as the digital instruments keep
// them in the instrument's state.
#include "instrument/protocols/pin_claims.h"

#include "instrument/instrument_state.h"

const char* digitalDriverOf(int pin) {
    if (instrument.patterns.pins[pin].kind != PatternKind::None) {
        return "a pattern";
    }
    if ((instrument.dio.drivenPins >> pin) & 1u) {
        return "a dio output";
    }
    return nullptr;
}

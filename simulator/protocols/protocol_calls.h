// What the protocol engines' calls share: pin and array arguments in the call log, and the
// shape of their setters.
#pragma once

#include "simulator/calls.h"

// An input array of words as "[first x count]" in the call log, or "null".
struct WordsArgument {
    char text[64];
};
WordsArgument wordsArgument(const void* words, int wordBytes, int count);

// Whether pin names one of the 16 digital pins.
bool isDigitalPin(int pin);

// A setter of a protocol engine: engine is the handle's (null once its failure was set), a value
// not accepted is an invalid parameter, else apply(*engine) takes it.
template <typename Engine, typename Apply>
int setEngine(Engine* engine, bool accepted, Apply apply) {
    if (!engine) {
        return 0;
    }
    if (!accepted) {
        return fail(ERROR_PARAMETER);
    }
    apply(*engine);
    return succeed();
}

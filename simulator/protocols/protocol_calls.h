// What the protocol engines' calls share: the device of a handle, pin and array arguments in
// the call log.
#pragma once

#include "simulator/calls.h"

// An input array of words as "[first x count]" in the call log, or "null".
struct WordsArgument {
    char text[64];
};
WordsArgument wordsArgument(const void* words, int wordBytes, int count);

// Whether pin names one of the 16 digital pins.
bool isDigitalPin(int pin);

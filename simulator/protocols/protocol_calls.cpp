// The call-log forms and checks the protocol engines share.
#include "simulator/protocols/protocol_calls.h"

#include "simulator/protocols/protocol_state.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

// Returns the text by value in a struct, so a call can format it inside beginCall's argument list.
// Reads the first word only: bytes 65, 66, 67 with count 3 give "[65x3]".
WordsArgument wordsArgument(const void* words, int wordBytes, int count) {
    WordsArgument argument;
    if (!words) {
        snprintf(argument.text, sizeof argument.text, "null");
    } else if (count <= 0) {
        // A zero or negative count is logged as given, without reading words.
        snprintf(argument.text, sizeof argument.text, "[x%d]", count);
    } else {
        uint32_t first = 0;
        if (wordBytes == 1) {
            first = *static_cast<const uint8_t*>(words);
        } else if (wordBytes == 2) {
            first = *static_cast<const uint16_t*>(words);
        } else {
            // Any width other than 1 or 2 is read as four bytes.
            first = *static_cast<const uint32_t*>(words);
        }
        snprintf(argument.text, sizeof argument.text, "[%ux%d]", first, count);
    }
    return argument;
}

bool isDigitalPin(int pin) {
    return pin >= 0 && pin < kDigitalPins;
}

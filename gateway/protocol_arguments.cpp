// The checks the protocols share: the action, the pins, and the data read into the module's
// own buffer.
#include "gateway/protocol_arguments.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "instrument/protocols/pin_claims.h"
#include "instrument/protocols/protocol_settings.h"
#include "platform/dwf_digital_codes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The words of the call's data, as bytes or as 32-bit words; the text of a char row is read into
// textBuffer first.
unsigned char dataBytes[protocolDataCapacity];
// Used instead of dataBytes when a word has more than 8 bits, and as a staging place for uint16
// and uint32 data of narrower words. The ProtocolWords handed out point into these static arrays,
// so their contents last only until a later read writes the same elements.
unsigned int dataWords[protocolDataCapacity];
// One element longer than the data, for the NUL that mxGetString appends.
char textBuffer[protocolDataCapacity + 1];

[[noreturn]] void raiseDataType(int bits, int position) {
    char description[200];
    if (bits <= 8) {
        std::snprintf(description, sizeof description,
                      "Data must be a char row, a uint8 vector, or a vector of whole numbers "
                      "from 0 to %u",
                      (1u << bits) - 1);
    } else {
        std::snprintf(description, sizeof description,
                      "Data must be a char row, a uint8, uint16 or uint32 vector, or a vector "
                      "of whole numbers");
    }
    raiseValueError(description, position);
}

// Converts without any check, so the caller must know that the values fit: a double out of Word's
// range has no defined conversion, and a wide integer would lose its upper bits.
template <typename Word, typename Value>
void copyWords(const Value* values, size_t count, Word* words) {
    for (size_t index = 0; index < count; ++index) {
        words[index] = static_cast<Word>(values[index]);
    }
}

// True for a count of 0, so empty data passes.
template <typename Word> bool allWithin(const Word* words, size_t count, unsigned int largest) {
    for (size_t index = 0; index < count; ++index) {
        if (words[index] > largest) {
            return false;
        }
    }
    return true;
}

// The limit is computed as a double because shifting a 32-bit 1 by 32 is undefined; for 32 bits
// this prints 4294967295.
[[noreturn]] void raiseDataValue(int bits, int position) {
    char description[160];
    std::snprintf(description, sizeof description,
                  "With %d bits per word, data must lie within 0 and %.0f", bits,
                  std::ldexp(1.0, bits) - 1);
    raiseValueError(description, position);
}

} // namespace

CallTargets protocolTargets(bool configures, ProtocolTarget protocol) {
    CallTargets targets = noCallTargets;
    if (configures) {
        targets.protocol = protocol;
    }
    return targets;
}

int checkAction(int nrhs, const mxArray* prhs[], const char* const actions[], int actionCount,
                const char* message, int missingPosition, int invalidPosition) {
    if (nrhs < 2) {
        raiseArgumentError(message, missingPosition);
    }
    // An argument that is not text takes the same error as an unknown word.
    int action = mxIsChar(prhs[1]) ? matchWord(prhs[1], actions, actionCount) : -1;
    if (action < 0) {
        raiseValueError(message, invalidPosition);
    }
    return action;
}

int checkPin(const mxArray* argument, const char* role, bool unusedAllowed, int position) {
    double value = readNumber(argument);
    // NaN fails here, being unequal to its own floor; infinity equals its floor and is left to the
    // range test.
    bool whole = value == std::floor(value);
    bool valid = whole && (within(value, 0, digitalPinCount - 1) || (unusedAllowed && value == -1));
    if (!valid) {
        char description[120];
        std::snprintf(description, sizeof description, "%s must be a digital pin from 0 to 15%s",
                      role, unusedAllowed ? ", or -1 for none" : "");
        raiseValueError(description, position);
    }
    return static_cast<int>(value);
}

// Compares each pair once and stops at the first clash. Testing that the first pin is not negative
// is enough to let several unused pins share -1.
void requireDistinctPins(const int pins[], const char* const roles[], int count, int position) {
    for (int first = 0; first < count; ++first) {
        for (int second = first + 1; second < count; ++second) {
            if (pins[first] >= 0 && pins[first] == pins[second]) {
                char description[120];
                std::snprintf(description, sizeof description,
                              "%s and %s must be different pins, not both DIO %d", roles[first],
                              roles[second], pins[first]);
                raiseValueError(description, position);
            }
        }
    }
}

void refuseDrivenPins(const int pins[], const char* const roles[], int count, int position) {
    for (int index = 0; index < count; ++index) {
        // An unused pin has no driver to look up.
        const char* driver = pins[index] >= 0 ? digitalDriverOf(pins[index]) : nullptr;
        if (driver != nullptr) {
            // The driver's text decides which release command the message shows, so this literal
            // must stay equal to the one digitalDriverOf returns for a pattern.
            bool pattern = std::strcmp(driver, "a pattern") == 0;
            char release[64];
            std::snprintf(release, sizeof release,
                          pattern ? "scopegate('pattern', %d, 'off')" : "scopegate('dio', %d, 'z')",
                          pins[index]);
            char description[200];
            std::snprintf(description, sizeof description,
                          "DIO %d (%s) is driven by %s; release it with %s first", pins[index],
                          roles[index], driver, release);
            raiseValueError(description, position);
        }
    }
}

// Checks the class and shape, then the count, then the values, and raises at the first failure.
// Narrow words end in dataBytes and wider ones in dataWords, from firstWord on, which the caller
// must keep within the buffer's capacity.
ProtocolWords readProtocolData(const mxArray* argument, int bits, int minimum, int firstWord,
                               const DataPositions& positions) {
    int typePosition = positions.type;
    int valuePosition = positions.value;
    bool narrow = bits <= 8;
    unsigned char* bytes = dataBytes + firstWord;
    unsigned int* words = dataWords + firstWord;
    int room = protocolDataCapacity - firstWord;
    // The element count is asked of the host once: each query is a call into the host.
    size_t elements = mxGetNumberOfElements(argument);
    // Empty data is accepted apart from the vector test, and in any numeric class or as text; a
    // complex or sparse empty array is still refused.
    bool empty = elements == 0 && !mxIsComplex(argument) && !mxIsSparse(argument) &&
                 (mxIsNumeric(argument) || mxIsChar(argument));
    mxClassID classId = mxGetClassID(argument);
    bool readable =
        (classId == mxDOUBLE_CLASS || classId == mxUINT8_CLASS || classId == mxUINT16_CLASS ||
         classId == mxUINT32_CLASS || classId == mxCHAR_CLASS) &&
        isRealVector(argument) && (classId != mxCHAR_CLASS || mxGetM(argument) == 1);
    if (!empty && !readable) {
        raiseDataType(bits, typePosition);
    }
    size_t count = empty ? 0 : elements;
    // Empty data meets its limit here: it passes with minimum 0 and raises the length error with
    // minimum 1.
    if (count < static_cast<size_t>(minimum) || count > static_cast<size_t>(room)) {
        char description[120];
        std::snprintf(description, sizeof description, "Data must have %d to %d elements", minimum,
                      room);
        raiseValueError(description, positions.length);
    }
    // 255 for 8 bits and 4294967295 for 32, the largest an unsigned int holds, so the conversion
    // below is exact up to that width.
    double largest = std::ldexp(1.0, bits) - 1;
    auto largestWord = static_cast<unsigned int>(largest);
    // Bytes of text and unsigned integers no wider than the bits cannot exceed them; doubles are
    // held to them as they are read.
    int classBits = classId == mxCHAR_CLASS || classId == mxUINT8_CLASS ? 8
                    : classId == mxUINT16_CLASS                         ? 16
                                                                        : 32;
    // For uint8 data, 8 bits need no further check but 7 do, as 200 would fit the class and not
    // the word. Doubles count as checked because their loop tests each value.
    bool checked = classId == mxDOUBLE_CLASS || classBits <= bits;
    if (classId == mxCHAR_CLASS && count > 0) {
        // One byte a character: a character beyond ASCII or a NUL would not read as itself.
        if (mxGetString(argument, textBuffer, sizeof textBuffer) != 0 ||
            std::strlen(textBuffer) != count) {
            raiseValueError("Text data must be ASCII without NUL; send other bytes as uint8",
                            typePosition);
        }
        copyWords(reinterpret_cast<const unsigned char*>(textBuffer), count, bytes);
    } else if (classId == mxDOUBLE_CLASS && count > 0) {
        const double* values = mxGetPr(argument);
        for (size_t index = 0; index < count; ++index) {
            // Fractions and NaN raise the type error, whole numbers out of range the value error:
            // with 8 bits, 1.5 fails here and 300 at the next test. Both tests come before
            // copyWords converts anything.
            if (values[index] != std::floor(values[index])) {
                raiseDataType(bits, typePosition);
            }
            if (!within(values[index], 0, largest)) {
                raiseDataValue(bits, valuePosition);
            }
        }
        if (narrow) {
            copyWords(values, count, bytes);
        } else {
            copyWords(values, count, words);
        }
    } else if (classId == mxUINT8_CLASS && count > 0) {
        // Goes to bytes whatever the word size; wider words are filled from there at the end.
        std::memcpy(bytes, mxGetData(argument), count);
    } else if (count > 0) {
        const void* data = mxGetData(argument);
        // Wide integers are read into words first even when the result is bytes, so the range test
        // sees the full value: copied straight to a byte, 256 would pass as 0.
        if (classId == mxUINT16_CLASS) {
            copyWords(static_cast<const uint16_t*>(data), count, words);
        } else {
            copyWords(static_cast<const uint32_t*>(data), count, words);
        }
        if (!checked && !allWithin(words, count, largestWord)) {
            raiseDataValue(bits, valuePosition);
        }
        // Keeps the byte test below from running on this data: for wide words nothing was written
        // to bytes, which may still hold an earlier call's values.
        checked = true;
        if (narrow) {
            copyWords(words, count, bytes);
        }
    }
    // Text and uint8 came as bytes.
    if (!checked && !allWithin(bytes, count, largestWord)) {
        raiseDataValue(bits, valuePosition);
    }
    // Text and uint8 sent as words of more than 8 bits are widened one element to one word, not
    // packed together.
    if (!narrow && (classId == mxCHAR_CLASS || classId == mxUINT8_CLASS)) {
        copyWords(bytes, count, words);
    }
    // Exactly one of the two pointers is set, chosen by bits and not by the argument's class.
    // Empty data still gets its pointer, with count 0.
    return narrow ? ProtocolWords{bytes, nullptr, static_cast<int>(count)}
                  : ProtocolWords{nullptr, words, static_cast<int>(count)};
}

int checkReceiveCount(const mxArray* argument, int minimum, int position) {
    double value = readNumber(argument);
    // The upper bound is the capacity of the data buffers, and NaN is refused by the floor test.
    if (!within(value, minimum, protocolDataCapacity) || value != std::floor(value)) {
        char description[120];
        std::snprintf(description, sizeof description,
                      "The count to receive must be a whole number from %d to %d", minimum,
                      protocolDataCapacity);
        raiseValueError(description, position);
    }
    return static_cast<int>(value);
}

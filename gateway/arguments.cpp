// Reading numbers and words from the host's argument arrays.
#include "gateway/arguments.h"

#include <cmath>
#include <cstring>
#include <limits>

double readNumber(const mxArray* argument) {
    // Hosts disagree on mxGetScalar of an empty array, a cell, a struct or an object (Octave
    // raises its own error, MATLAB returns an unspecified value), so such arrays never reach it.
    bool readable = mxIsNumeric(argument) || mxIsLogical(argument) || mxIsChar(argument);
    if (!readable || mxIsEmpty(argument)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return mxGetScalar(argument);
}

bool readInteger(const mxArray* argument, int* value) {
    double truncated = std::trunc(readNumber(argument));
    // The comparisons are false for NaN as well.
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) {
        return false;
    }
    *value = static_cast<int>(truncated);
    return true;
}

int matchWord(const mxArray* argument, const char* const words[], int wordCount) {
    char* text = mxArrayToString(argument);
    if (text == nullptr) {
        return -1;
    }
    // A NUL among the characters ends the copy early; the word must be the whole text, so the
    // copy must hold every character. The words are ASCII, one byte per character.
    bool whole = std::strlen(text) == mxGetNumberOfElements(argument);
    int match = -1;
    for (int index = 0; whole && index < wordCount && match < 0; ++index) {
        if (std::strcmp(text, words[index]) == 0) {
            match = index;
        }
    }
    // Octave does not reclaim these texts at the end of the call, so every call would leak them.
    mxFree(text);
    return match;
}

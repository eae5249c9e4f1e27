// Reading numbers and words from the host's argument arrays.
#include "gateway/arguments.h"

#include "errors/errors.h"

#include <cmath>
#include <cstring>
#include <limits>

double readNumber(const mxArray* argument) {
    // A number is one real numeric or logical scalar. Of anything else the host would give the
    // first element or the real part (a vector, a complex or sparse array, a char's code), or
    // hosts disagree on it (an empty array, a cell, a struct, an object), so none of it is read.
    bool scalar = (mxIsNumeric(argument) || mxIsLogical(argument)) && !mxIsComplex(argument) &&
                  !mxIsSparse(argument) && mxGetNumberOfElements(argument) == 1;
    if (!scalar) {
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
    // Read into the stack, not into a text the host allocates: a text longer than every word
    // is no word, and is not read at all.
    char text[longestWord + 1];
    if (!readText(argument, text, sizeof text)) {
        return -1;
    }
    for (int index = 0; index < wordCount; ++index) {
        // Most words differ from the text in their first letter: only one that starts alike is
        // compared whole.
        if (text[0] == words[index][0] && std::strcmp(text, words[index]) == 0) {
            return index;
        }
    }
    return -1;
}

bool isRealVector(const mxArray* argument) {
    // Octave keeps a range such as 0:3 unexpanded until its data is asked for, and loses the
    // dimensions asked before the expansion (a leak of Octave's own): the data first.
    if (mxIsDouble(argument)) {
        mxGetData(argument);
    }
    return !mxIsComplex(argument) && !mxIsSparse(argument) &&
           mxGetNumberOfDimensions(argument) == 2 &&
           (mxGetM(argument) == 1 || mxGetN(argument) == 1);
}

bool readText(const mxArray* argument, char* text, size_t size) {
    // One row of characters: the host reads a column or a matrix in column order, so ['i'; 'n']
    // would read as "in". The empty '' (0-by-0) is no row.
    if (mxGetNumberOfDimensions(argument) != 2 || mxGetM(argument) != 1) {
        return false;
    }
    size_t length = mxGetNumberOfElements(argument);
    if (length >= size || mxGetString(argument, text, size) != 0) {
        return false;
    }
    // A NUL among the characters ends the text early, and a character beyond ASCII takes more
    // than one byte: the text must be all of the argument, one byte a character.
    return std::strlen(text) == length;
}

bool within(double value, double lowest, double highest) {
    return value >= lowest && value <= highest;
}

void requireNoResult(int nlhs, int position) {
    if (nlhs > 0) {
        raiseArgumentError("Wrong number of left hand side arguments", position);
    }
}

int deviceChannelOf(bool readable, int userChannel) {
    if (!readable) {
        return -1;
    }
    return userChannel == 1 ? 1 : userChannel == 2 ? 0 : -1;
}

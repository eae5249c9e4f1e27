// The dwfsim MEX's argument readers and scalar answers, shared by its files.
#include "simulator/dwfsim_mex_values.h"

#include <cmath>
#include <cstring>

bool readNumber(const mxArray* argument, double* value) {
    // mxIsNumeric is false for logicals, so they are let in by name. Text, complex values, empty
    // arrays and larger arrays are refused.
    if (!(mxIsNumeric(argument) || mxIsLogical(argument)) || mxIsComplex(argument) ||
        mxGetNumberOfElements(argument) != 1) {
        return false;
    }
    *value = mxGetScalar(argument);
    return std::isfinite(*value);
}

bool readInteger(const mxArray* argument, int minimum, int maximum, int* value) {
    double number;
    // The range is compared as a double, before the cast, because converting 1e10 to int would be
    // undefined.
    if (!readNumber(argument, &number) || number != std::floor(number) || number < minimum ||
        number > maximum) {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

bool isWord(const mxArray* argument, const char* word) {
    // Holds 31 characters and the terminator; mxGetString reports failure for longer text, which
    // then matches nothing.
    char text[32];
    return mxIsChar(argument) && mxGetM(argument) == 1 &&
           mxGetString(argument, text, sizeof text) == 0 && std::strcmp(text, word) == 0;
}

mxArray* scalar(double value) {
    return mxCreateDoubleScalar(value);
}

// What the dwfsim MEX's files share to read their arguments and build their answers.
#pragma once

#include "mex.h"

// A real, finite, numeric scalar.
bool readNumber(const mxArray* argument, double* value);
// A whole number from minimum to maximum.
bool readInteger(const mxArray* argument, int minimum, int maximum, int* value);
// Whether argument is the char row word.
bool isWord(const mxArray* argument, const char* word);

mxArray* scalar(double value);

// A 1-by-count row of doubles.
template <typename T> mxArray* row(const T* values, int count) {
    mxArray* array = mxCreateDoubleMatrix(1, static_cast<mwSize>(count), mxREAL);
    double* data = mxGetPr(array);
    for (int i = 0; i < count; ++i) {
        data[i] = static_cast<double>(values[i]);
    }
    return array;
}

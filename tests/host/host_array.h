// The test host's array record behind the opaque mxArray, and the checks every MX operation
// makes on the arrays it is given.
#pragma once

#include "mex.h"

#include <memory>
#include <string>
#include <vector>

struct mxArray_tag {
    mxClassID classId = mxDOUBLE_CLASS;
    size_t rows = 0;
    size_t columns = 0;
    bool complex = false;
    bool sparse = false;
    // Numeric and logical classes: the values, converted to double, column order. Complex
    // arrays keep their imaginary parts apart, as the separate-complex interface shows them.
    std::vector<double> real;
    std::vector<double> imaginary;
    // Logical and integer classes whose data a module takes by pointer (mxGetData,
    // mxGetLogicals): the values in their own type, column order; real is then not kept.
    std::vector<unsigned char> typed;
    std::u16string characters; // char class: UTF-16 code units, column order
    // Cell and struct classes: the elements (struct: one per field of a 1-by-1 struct).
    std::vector<std::unique_ptr<mxArray>> elements;
    std::vector<std::string> fieldNames;
};

namespace testhost {

// A new array, owned by the host until mxDestroyArray or the end of the call it is passed to.
mxArray* createTrackedArray(mxClassID classId, size_t rows, size_t columns);
bool isLiveArray(const mxArray* array);
// Frees a tracked array; false when the host holds no such array.
bool destroyTrackedArray(mxArray* array);
size_t liveArrayCount();

// The array behind a pointer that an MX operation was given: a misuse when it is null or names
// no live array (destroyed already, or never made by the host).
const mxArray& requireArray(const mxArray* array, const char* operation);

const char* className(mxClassID classId);

// The values of an array as doubles, column order: real, or its typed data converted.
std::vector<double> valuesOf(const mxArray& array);

} // namespace testhost

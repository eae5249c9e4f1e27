// The MX operations on logical and integer arrays that a module reads or fills by pointer:
// mxCreateNumericMatrix, mxCreateLogicalMatrix, mxGetData and mxGetLogicals.
#include "host_array.h"
#include "host_misuse.h"
#include "host_state.h"

#include <cstdint>
#include <cstring>

using testhost::requireArray;

namespace {

size_t elementSize(mxClassID classId) {
    switch (classId) {
    case mxLOGICAL_CLASS:
    case mxINT8_CLASS:
    case mxUINT8_CLASS:
        return 1;
    case mxINT16_CLASS:
    case mxUINT16_CLASS:
        return 2;
    case mxINT32_CLASS:
    case mxUINT32_CLASS:
    case mxSINGLE_CLASS:
        return 4;
    case mxINT64_CLASS:
    case mxUINT64_CLASS:
    case mxDOUBLE_CLASS:
        return 8;
    default:
        return 0;
    }
}

template <typename Element> void store(std::vector<unsigned char>& typed, size_t index, double v) {
    Element element = static_cast<Element>(v);
    std::memcpy(typed.data() + index * sizeof(Element), &element, sizeof(Element));
}

template <typename Element> double load(const std::vector<unsigned char>& typed, size_t index) {
    Element element;
    std::memcpy(&element, typed.data() + index * sizeof(Element), sizeof(Element));
    return static_cast<double>(element);
}

double typedValue(const mxArray& array, size_t index) {
    switch (array.classId) {
    case mxLOGICAL_CLASS:
        return array.typed[index] != 0 ? 1.0 : 0.0;
    case mxINT8_CLASS:
        return load<int8_t>(array.typed, index);
    case mxUINT8_CLASS:
        return load<uint8_t>(array.typed, index);
    case mxINT16_CLASS:
        return load<int16_t>(array.typed, index);
    case mxUINT16_CLASS:
        return load<uint16_t>(array.typed, index);
    case mxINT32_CLASS:
        return load<int32_t>(array.typed, index);
    case mxUINT32_CLASS:
        return load<uint32_t>(array.typed, index);
    case mxSINGLE_CLASS:
        return load<float>(array.typed, index);
    case mxINT64_CLASS:
        return load<int64_t>(array.typed, index);
    case mxUINT64_CLASS:
        return load<uint64_t>(array.typed, index);
    default:
        return 0.0;
    }
}

// The array's values in their own type, made from real the first time a pointer is asked.
unsigned char* typedData(const mxArray& checked) {
    mxArray& array = const_cast<mxArray&>(checked);
    size_t count = array.rows * array.columns;
    if (array.typed.empty() && count > 0) {
        array.typed.assign(count * elementSize(array.classId), 0);
        for (size_t index = 0; index < count && index < array.real.size(); ++index) {
            double value = array.real[index];
            switch (array.classId) {
            case mxLOGICAL_CLASS:
                array.typed[index] = value != 0 ? 1 : 0;
                break;
            case mxINT8_CLASS:
                store<int8_t>(array.typed, index, value);
                break;
            case mxUINT8_CLASS:
                store<uint8_t>(array.typed, index, value);
                break;
            case mxINT16_CLASS:
                store<int16_t>(array.typed, index, value);
                break;
            case mxUINT16_CLASS:
                store<uint16_t>(array.typed, index, value);
                break;
            case mxINT32_CLASS:
                store<int32_t>(array.typed, index, value);
                break;
            case mxUINT32_CLASS:
                store<uint32_t>(array.typed, index, value);
                break;
            case mxSINGLE_CLASS:
                store<float>(array.typed, index, value);
                break;
            case mxINT64_CLASS:
                store<int64_t>(array.typed, index, value);
                break;
            case mxUINT64_CLASS:
                store<uint64_t>(array.typed, index, value);
                break;
            default:
                break;
            }
        }
    }
    return array.typed.data();
}

} // namespace

namespace testhost {

std::vector<double> valuesOf(const mxArray& array) {
    if (array.typed.empty()) {
        return array.real;
    }
    std::vector<double> values(array.rows * array.columns);
    for (size_t index = 0; index < values.size(); ++index) {
        values[index] = typedValue(array, index);
    }
    return values;
}

} // namespace testhost

extern "C" {

mxArray* mxCreateNumericMatrix(mwSize rows, mwSize columns, mxClassID classId,
                               mxComplexity complexity) {
    testhost::requireHostThread("mxCreateNumericMatrix");
    if (elementSize(classId) == 0 || classId == mxLOGICAL_CLASS) {
        testhost::stopOnMisuse(std::string("mxCreateNumericMatrix of class ") +
                               testhost::className(classId));
    }
    if (complexity == mxCOMPLEX) {
        testhost::stopOnMisuse("mxCreateNumericMatrix of a complex array: the test host has none");
    }
    mxArray* array = testhost::createTrackedArray(classId, rows, columns);
    if (classId == mxDOUBLE_CLASS) {
        array->real.assign(rows * columns, 0.0);
    } else {
        array->typed.assign(rows * columns * elementSize(classId), 0);
    }
    return array;
}

mxArray* mxCreateLogicalMatrix(mwSize rows, mwSize columns) {
    testhost::requireHostThread("mxCreateLogicalMatrix");
    mxArray* array = testhost::createTrackedArray(mxLOGICAL_CLASS, rows, columns);
    array->typed.assign(rows * columns, 0);
    return array;
}

// The data of a numeric or logical array, in its own type.
void* mxGetData(const mxArray* array) {
    testhost::requireHostThread("mxGetData");
    const mxArray& checked = requireArray(array, "mxGetData");
    if (elementSize(checked.classId) == 0) {
        testhost::stopOnMisuse(std::string("mxGetData of a ") +
                               testhost::className(checked.classId) +
                               " array, which holds no "
                               "numbers");
    }
    if (checked.classId == mxDOUBLE_CLASS) {
        return const_cast<double*>(checked.real.data());
    }
    return typedData(checked);
}

mxLogical* mxGetLogicals(const mxArray* array) {
    testhost::requireHostThread("mxGetLogicals");
    const mxArray& checked = requireArray(array, "mxGetLogicals");
    if (checked.classId != mxLOGICAL_CLASS) {
        testhost::stopOnMisuse(std::string("mxGetLogicals of a ") +
                               testhost::className(checked.classId) + " array");
    }
    return reinterpret_cast<mxLogical*>(typedData(checked));
}

} // extern "C"

// Numeric arrays of every class with their data as the class stores it: mxCreateNumericMatrix
// and mxGetData, for modules that take or give bytes and integer words.
#include "host_array.h"
#include "host_misuse.h"
#include "host_state.h"

#include <cstdint>
#include <cstring>

namespace {

template <typename T> void storeAs(std::vector<unsigned char>& bytes, size_t index, double value) {
    T stored = static_cast<T>(value);
    std::memcpy(bytes.data() + index * sizeof(T), &stored, sizeof(T));
}

template <typename T> double loadAs(const std::vector<unsigned char>& bytes, size_t index) {
    T stored;
    std::memcpy(&stored, bytes.data() + index * sizeof(T), sizeof(T));
    return static_cast<double>(stored);
}

void storeValue(mxClassID classId, std::vector<unsigned char>& bytes, size_t index, double value) {
    switch (classId) {
    case mxLOGICAL_CLASS:
        storeAs<uint8_t>(bytes, index, value != 0 ? 1 : 0);
        break;
    case mxSINGLE_CLASS:
        storeAs<float>(bytes, index, value);
        break;
    case mxINT8_CLASS:
        storeAs<int8_t>(bytes, index, value);
        break;
    case mxUINT8_CLASS:
        storeAs<uint8_t>(bytes, index, value);
        break;
    case mxINT16_CLASS:
        storeAs<int16_t>(bytes, index, value);
        break;
    case mxUINT16_CLASS:
        storeAs<uint16_t>(bytes, index, value);
        break;
    case mxINT32_CLASS:
        storeAs<int32_t>(bytes, index, value);
        break;
    case mxUINT32_CLASS:
        storeAs<uint32_t>(bytes, index, value);
        break;
    case mxINT64_CLASS:
        storeAs<int64_t>(bytes, index, value);
        break;
    default:
        storeAs<uint64_t>(bytes, index, value);
        break;
    }
}

double loadValue(mxClassID classId, const std::vector<unsigned char>& bytes, size_t index) {
    switch (classId) {
    case mxLOGICAL_CLASS:
        return loadAs<uint8_t>(bytes, index) != 0 ? 1.0 : 0.0;
    case mxSINGLE_CLASS:
        return loadAs<float>(bytes, index);
    case mxINT8_CLASS:
        return loadAs<int8_t>(bytes, index);
    case mxUINT8_CLASS:
        return loadAs<uint8_t>(bytes, index);
    case mxINT16_CLASS:
        return loadAs<int16_t>(bytes, index);
    case mxUINT16_CLASS:
        return loadAs<uint16_t>(bytes, index);
    case mxINT32_CLASS:
        return loadAs<int32_t>(bytes, index);
    case mxUINT32_CLASS:
        return loadAs<uint32_t>(bytes, index);
    case mxINT64_CLASS:
        return loadAs<int64_t>(bytes, index);
    default:
        return loadAs<uint64_t>(bytes, index);
    }
}

} // namespace

namespace testhost {

size_t elementBytes(mxClassID classId) {
    switch (classId) {
    case mxLOGICAL_CLASS:
    case mxINT8_CLASS:
    case mxUINT8_CLASS:
        return 1;
    case mxINT16_CLASS:
    case mxUINT16_CLASS:
        return 2;
    case mxSINGLE_CLASS:
    case mxINT32_CLASS:
    case mxUINT32_CLASS:
        return 4;
    case mxDOUBLE_CLASS:
    case mxINT64_CLASS:
    case mxUINT64_CLASS:
        return 8;
    default:
        return 0;
    }
}

std::vector<double> numericValues(const mxArray& array) {
    if (array.bytes.empty()) {
        return array.real;
    }
    std::vector<double> values(array.rows * array.columns);
    for (size_t index = 0; index < values.size(); ++index) {
        values[index] = loadValue(array.classId, array.bytes, index);
    }
    return values;
}

} // namespace testhost

extern "C" {

mxArray* mxCreateNumericMatrix(mwSize rows, mwSize columns, mxClassID classId,
                               mxComplexity complexity) {
    testhost::requireHostThread("mxCreateNumericMatrix");
    size_t size = testhost::elementBytes(classId);
    if (size == 0 || classId == mxLOGICAL_CLASS || complexity != mxREAL) {
        testhost::stopOnMisuse(std::string("mxCreateNumericMatrix of a ") +
                               (complexity != mxREAL ? "complex " : "") +
                               testhost::className(classId) + " array, which this host makes not");
    }
    mxArray* array = testhost::createTrackedArray(classId, rows, columns);
    array->real.assign(rows * columns, 0.0);
    if (classId != mxDOUBLE_CLASS) {
        array->bytes.assign(rows * columns * size, 0);
    }
    return array;
}

void* mxGetData(const mxArray* array) {
    testhost::requireHostThread("mxGetData");
    mxArray& checked = const_cast<mxArray&>(testhost::requireArray(array, "mxGetData"));
    size_t size = testhost::elementBytes(checked.classId);
    if (size == 0 || checked.complex || checked.sparse) {
        testhost::stopOnMisuse(std::string("mxGetData of a ") +
                               testhost::className(checked.classId) +
                               " array, which this host keeps no plain data of");
    }
    if (checked.classId == mxDOUBLE_CLASS) {
        return checked.real.data();
    }
    size_t count = checked.rows * checked.columns;
    if (checked.bytes.empty() && count > 0) {
        checked.bytes.assign(count * size, 0);
        for (size_t index = 0; index < count; ++index) {
            storeValue(checked.classId, checked.bytes, index, checked.real[index]);
        }
    }
    return checked.bytes.data();
}

} // extern "C"

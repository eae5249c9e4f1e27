// The argument arrays tests build, one per class a user can pass, stored as the hosts store them.
#include "host_array.h"
#include "test_host.h"
#include "utf16.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

using testhost::createTrackedArray;

namespace {

template <typename Integer> double saturated(double value) {
    if (std::isnan(value)) {
        return 0.0;
    }
    const double rounded = std::round(value);
    const double lowest = static_cast<double>(std::numeric_limits<Integer>::lowest());
    const double highest = static_cast<double>(std::numeric_limits<Integer>::max());
    return rounded < lowest ? lowest : rounded > highest ? highest : rounded;
}

// The value a number of the class holds when made from value, as int8(value) and the like do:
// rounded to the nearest integer, half away from zero, saturated, and NaN as 0.
double convertedTo(mxClassID classId, double value) {
    switch (classId) {
    case mxDOUBLE_CLASS:
        return value;
    case mxSINGLE_CLASS:
        return static_cast<float>(value);
    case mxINT8_CLASS:
        return saturated<int8_t>(value);
    case mxUINT8_CLASS:
        return saturated<uint8_t>(value);
    case mxINT16_CLASS:
        return saturated<int16_t>(value);
    case mxUINT16_CLASS:
        return saturated<uint16_t>(value);
    case mxINT32_CLASS:
        return saturated<int32_t>(value);
    case mxUINT32_CLASS:
        return saturated<uint32_t>(value);
    case mxINT64_CLASS:
        return saturated<int64_t>(value);
    case mxUINT64_CLASS:
        return saturated<uint64_t>(value);
    default:
        throw std::invalid_argument(std::string("argNumber builds no ") +
                                    testhost::className(classId) + " array");
    }
}

mxArray* doubles(size_t rows, size_t columns, std::vector<double> values) {
    mxArray* array = createTrackedArray(mxDOUBLE_CLASS, rows, columns);
    array->real = std::move(values);
    return array;
}

// A double owned by a cell or struct rather than tracked on its own.
std::unique_ptr<mxArray> elementDouble(double value) {
    auto element = std::make_unique<mxArray>();
    element->rows = element->columns = 1;
    element->real = {value};
    return element;
}

} // namespace

mxArray* argDouble(double value) {
    return doubles(1, 1, {value});
}

mxArray* argDoubles(size_t rows, size_t columns, const std::vector<double>& values) {
    if (values.size() != rows * columns) {
        throw std::invalid_argument("argDoubles: " + std::to_string(values.size()) +
                                    " values for " + std::to_string(rows) + "-by-" +
                                    std::to_string(columns));
    }
    return doubles(rows, columns, values);
}

mxArray* argComplex(double real, double imaginary) {
    mxArray* array = doubles(1, 1, {real});
    array->complex = true;
    array->imaginary = {imaginary};
    return array;
}

// '' is 0-by-0 in both hosts, not 1-by-0.
mxArray* argText(const std::string& text) {
    std::u16string units = testhost::utf16FromUtf8(text);
    mxArray* array = createTrackedArray(mxCHAR_CLASS, units.empty() ? 0 : 1, units.size());
    array->characters = std::move(units);
    return array;
}

mxArray* argCharRows(const std::vector<std::string>& rows) {
    std::vector<std::u16string> rowUnits;
    for (const std::string& row : rows) {
        rowUnits.push_back(testhost::utf16FromUtf8(row));
        if (rowUnits.back().size() != rowUnits.front().size()) {
            throw std::invalid_argument("argCharRows: rows of different lengths");
        }
    }
    const size_t columns = rowUnits.empty() ? 0 : rowUnits.front().size();
    mxArray* array = createTrackedArray(mxCHAR_CLASS, rows.size(), columns);
    for (size_t column = 0; column < columns; ++column) {
        for (const std::u16string& row : rowUnits) {
            array->characters.push_back(row[column]);
        }
    }
    return array;
}

mxArray* argLogical(bool value) {
    mxArray* array = createTrackedArray(mxLOGICAL_CLASS, 1, 1);
    array->real = {value ? 1.0 : 0.0};
    return array;
}

mxArray* argLogicals(size_t rows, size_t columns, const std::vector<bool>& values) {
    if (values.size() != rows * columns) {
        throw std::invalid_argument("argLogicals: " + std::to_string(values.size()) +
                                    " values for " + std::to_string(rows) + "-by-" +
                                    std::to_string(columns));
    }
    mxArray* array = createTrackedArray(mxLOGICAL_CLASS, rows, columns);
    for (bool value : values) {
        array->real.push_back(value ? 1.0 : 0.0);
    }
    return array;
}

mxArray* argNumber(mxClassID classId, double value) {
    const double converted = convertedTo(classId, value);
    mxArray* array = createTrackedArray(classId, 1, 1);
    array->real = {converted};
    return array;
}

mxArray* argNumbers(mxClassID classId, size_t rows, size_t columns,
                    const std::vector<double>& values) {
    if (values.size() != rows * columns) {
        throw std::invalid_argument("argNumbers: values do not fill rows by columns");
    }
    mxArray* array = createTrackedArray(classId, rows, columns);
    for (double value : values) {
        array->real.push_back(classId == mxLOGICAL_CLASS ? (value != 0 ? 1.0 : 0.0)
                                                         : convertedTo(classId, value));
    }
    return array;
}

mxArray* argEmpty(mxClassID classId) {
    switch (classId) {
    case mxUNKNOWN_CLASS:
    case mxVOID_CLASS:
    case mxFUNCTION_CLASS:
        throw std::invalid_argument(std::string("argEmpty builds no empty ") +
                                    testhost::className(classId) + " array");
    default:
        return createTrackedArray(classId, 0, 0);
    }
}

mxArray* argCell() {
    mxArray* array = createTrackedArray(mxCELL_CLASS, 1, 1);
    array->elements.push_back(elementDouble(1.0));
    return array;
}

mxArray* argStruct() {
    mxArray* array = createTrackedArray(mxSTRUCT_CLASS, 1, 1);
    array->fieldNames = {"value"};
    array->elements.push_back(elementDouble(1.0));
    return array;
}

mxArray* argFunctionHandle() {
    return createTrackedArray(mxFUNCTION_CLASS, 1, 1);
}

mxArray* argSparse(double value) {
    mxArray* array = doubles(1, 1, {value});
    array->sparse = true;
    return array;
}

size_t hostLiveArrays() {
    return testhost::liveArrayCount();
}

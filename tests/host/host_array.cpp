// The arrays the test host holds: creation, tracking, destruction and the checks on each use.
#include "host_array.h"
#include "host_misuse.h"
#include "host_state.h"

namespace testhost {

mxArray* createTrackedArray(mxClassID classId, size_t rows, size_t columns) {
    auto* array = new mxArray;
    array->classId = classId;
    array->rows = rows;
    array->columns = columns;
    hostState.liveArrays.insert(array);
    return array;
}

bool isLiveArray(const mxArray* array) {
    return hostState.liveArrays.count(array) != 0;
}

bool destroyTrackedArray(mxArray* array) {
    if (hostState.liveArrays.erase(array) == 0) {
        return false;
    }
    delete array;
    return true;
}

size_t liveArrayCount() {
    return hostState.liveArrays.size();
}

const mxArray& requireArray(const mxArray* array, const char* operation) {
    if (array == nullptr) {
        stopOnMisuse(std::string(operation) + " of a null array");
    }
    if (!isLiveArray(array)) {
        stopOnMisuse(std::string(operation) +
                     " of an array the host does not hold (destroyed already, or never created)");
    }
    return *array;
}

const char* className(mxClassID classId) {
    switch (classId) {
    case mxCELL_CLASS:
        return "cell";
    case mxSTRUCT_CLASS:
        return "struct";
    case mxLOGICAL_CLASS:
        return "logical";
    case mxCHAR_CLASS:
        return "char";
    case mxDOUBLE_CLASS:
        return "double";
    case mxSINGLE_CLASS:
        return "single";
    case mxINT8_CLASS:
        return "int8";
    case mxUINT8_CLASS:
        return "uint8";
    case mxINT16_CLASS:
        return "int16";
    case mxUINT16_CLASS:
        return "uint16";
    case mxINT32_CLASS:
        return "int32";
    case mxUINT32_CLASS:
        return "uint32";
    case mxINT64_CLASS:
        return "int64";
    case mxUINT64_CLASS:
        return "uint64";
    case mxFUNCTION_CLASS:
        return "function handle";
    case mxVOID_CLASS:
        return "void";
    case mxUNKNOWN_CLASS:
        break;
    }
    return "unknown";
}

} // namespace testhost

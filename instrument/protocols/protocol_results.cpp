// The protocols' results as unsigned integer columns.
#include "instrument/protocols/protocol_results.h"

#include <cstring>

mxArray* createByteColumn(const unsigned char* bytes, int count) {
    void* data = nullptr;
    mxArray* column = createWordColumn(8, count, &data);
    if (count > 0) {
        std::memcpy(data, bytes, static_cast<size_t>(count));
    }
    return column;
}

mxArray* createWordColumn(int bits, int count, void** data) {
    mxClassID classId = bits <= 8 ? mxUINT8_CLASS : bits <= 16 ? mxUINT16_CLASS : mxUINT32_CLASS;
    mxArray* column = mxCreateNumericMatrix(static_cast<size_t>(count), 1, classId, mxREAL);
    *data = mxGetData(column);
    return column;
}

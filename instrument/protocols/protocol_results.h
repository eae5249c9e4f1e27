// The results the protocols give: bytes and words as unsigned integer columns.
#pragma once

#include "platform/host.h"

// A count-by-1 uint8 column of the bytes.
mxArray* createByteColumn(const unsigned char* bytes, int count);

// A count-by-1 column for words of bits bits: uint8 up to 8 bits, uint16 up to 16, else uint32;
// its data is left for the caller to fill through *data.
mxArray* createWordColumn(int bits, int count, void** data);

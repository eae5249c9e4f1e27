// The shapes that most of the SDK's getters and info queries share: the device checked, the
// output pointers checked, the answer written.
#pragma once

#include "simulator/calls.h"

// A getter of one value: read(device) into *out; a null out is an invalid parameter.
template <typename T, typename Read> int answerValue(int handle, T* out, Read read) {
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (!out) {
        return fail(ERROR_PARAMETER);
    }
    *out = static_cast<T>(read(*device));
    return succeed();
}

// An info query of a range: each pointer may be null.
template <typename T>
int answerRange(int handle, T* minimum, T* maximum, T* steps, T low, T high, T count) {
    if (!answeringDevice(handle)) {
        return 0;
    }
    if (minimum) {
        *minimum = low;
    }
    if (maximum) {
        *maximum = high;
    }
    if (steps) {
        *steps = count;
    }
    return succeed();
}

// A call the model cannot honour, as the library answers for a device without the feature.
inline int answerNotSupported(int handle) {
    return answeringDevice(handle) ? fail(ERROR_NOT_SUPPORTED) : 0;
}

// Reading the digital commands' pin lists and bit vectors: a pin is a DIO number, whole and from
// 0 to 15; a bit is 0 or 1, as a double or a logical.
#include "gateway/digital_arguments.h"

#include "gateway/arguments.h"
#include "platform/dwf_digital_codes.h"

#include <cmath>

namespace {

// The element count of a non-empty real vector, or 0 for anything else: the one count query of
// the argument, which its reader uses too (each host query is a call into the host).
size_t realVectorLength(const mxArray* argument) {
    return isRealVector(argument) ? mxGetNumberOfElements(argument) : 0;
}

} // namespace

PinList readPinList(const mxArray* argument) {
    PinList list = {};
    list.fault = PinListFault::NotPins;
    size_t count = mxIsDouble(argument) ? realVectorLength(argument) : 0;
    if (count == 0 || count > static_cast<size_t>(digitalPinCount) * 2) {
        return list;
    }
    const double* values = mxGetPr(argument);
    for (size_t index = 0; index < count; ++index) {
        double value = values[index];
        // False for NaN as well.
        if (!(value >= 0.0 && value <= digitalPinCount - 1) || value != std::trunc(value)) {
            return list;
        }
    }
    for (size_t index = 0; index < count; ++index) {
        int pin = static_cast<int>(values[index]);
        if ((list.mask & (1u << pin)) != 0) {
            list.fault = PinListFault::Repeated;
            list.faultPin = pin;
            return list;
        }
        list.mask |= 1u << pin;
        list.pins[list.count++] = pin;
    }
    list.fault = PinListFault::None;
    return list;
}

long readBits(const mxArray* argument, unsigned char* values, size_t room) {
    bool logical = mxIsLogical(argument);
    size_t count = logical || mxIsDouble(argument) ? realVectorLength(argument) : 0;
    if (count == 0) {
        return -1;
    }
    if (count > room) {
        return -2;
    }
    if (logical) {
        const mxLogical* bits = mxGetLogicals(argument);
        for (size_t index = 0; index < count; ++index) {
            values[index] = bits[index] ? 1 : 0;
        }
        return static_cast<long>(count);
    }
    const double* numbers = mxGetPr(argument);
    for (size_t index = 0; index < count; ++index) {
        if (numbers[index] != 0.0 && numbers[index] != 1.0) {
            return -1;
        }
        values[index] = numbers[index] == 1.0 ? 1 : 0;
    }
    return static_cast<long>(count);
}

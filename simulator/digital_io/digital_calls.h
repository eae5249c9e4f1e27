// The shapes the digital calls share: an info or get call writing one value, and one writing
// a minimum and a maximum, each logged and checked as every call is.
#pragma once

#include "simulator/calls.h"

// Logs "name(hdwf, *)", then writes value through out on an answering device.
template <typename T> int reportValue(Operation operation, HDWF hdwf, T* out, T value) {
    if (!beginCall(operation, "%d, %s", hdwf, pointerArgument(out))) {
        return 0;
    }
    if (!answeringDevice(hdwf)) {
        return 0;
    }
    if (!out) {
        return fail(ERROR_PARAMETER);
    }
    *out = value;
    return succeed();
}

// Logs "name(hdwf[, channel], *, *)", then writes the limits through the pointers given, on an
// answering device (and, for a call on a channel, a channel from 0 to 15).
template <typename T>
int reportRange(Operation operation, HDWF hdwf, bool onChannel, int channel, T* minimum, T* maximum,
                T low, T high) {
    bool begun = onChannel ? beginCall(operation, "%d, %d, %s, %s", hdwf, channel,
                                       pointerArgument(minimum), pointerArgument(maximum))
                           : beginCall(operation, "%d, %s, %s", hdwf, pointerArgument(minimum),
                                       pointerArgument(maximum));
    if (!begun || !answeringDevice(hdwf)) {
        return 0;
    }
    if (onChannel && (channel < 0 || channel >= kDigitalPins)) {
        return fail(ERROR_CHANNEL);
    }
    if (minimum) {
        *minimum = low;
    }
    if (maximum) {
        *maximum = high;
    }
    return succeed();
}

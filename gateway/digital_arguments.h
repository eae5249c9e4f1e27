// Reading the digital commands' pin lists and bit vectors from the host's argument arrays.
#pragma once

#include "platform/host.h"

#include <cstddef>

// What a pin list held, when it was no list of distinct digital pins.
enum class PinListFault {
    None,
    NotPins,  // not a non-empty real double vector of whole numbers from 0 to 15
    Repeated, // a pin given twice: faultPin names it
};

// The pins of a real double vector, in the order given, as DIO numbers 0 to 15.
struct PinList {
    int count;
    int pins[16];
    unsigned int mask; // bit k for DIO k
    PinListFault fault;
    int faultPin;
};

PinList readPinList(const mxArray* argument);

// The 0 and 1 values of a real double or logical vector, one byte each, into values (room
// elements); the count read, or -1 when it is no such vector, a value is neither 0 nor 1, or it
// has more than room elements (-2 then).
long readBits(const mxArray* argument, unsigned char* values, size_t room);

// What "dio" last set on the digital pins, kept to be set again after a reopen.
#pragma once

struct DioSetting {
    unsigned int drivenPins; // the pins "dio" drives as outputs
    unsigned int levels;     // their levels; the bits of other pins are 0
    // Driven pins a reopen took away and that are not driven again yet: the bring-up leaves every
    // pin an input, and a call that sets a pin itself leaves it pending until it has set it.
    unsigned int pendingPins;
};

// The record of acquisition and trigger settings, its unset values and its equality.
#pragma once

#include <cstdint>

struct AcquisitionSettings {
    double sampleRate;        // Hz, 1 to 1e8
    double triggerLevel;      // volts, -25 to 25
    double inputRange;        // volts of both channels: 2.5 or 25.0
    int32_t sampleCount;      // samples per acquisition and channel, 1 to 1000000
    int32_t filter;           // 0 decimate, 1 average, 2 min/max
    int32_t triggerChannel;   // device channel index the trigger watches
    int32_t triggerCondition; // 0 rising, 1 falling
    uint8_t triggerSource;    // 0 none, 2 the analog-in detector
};

constexpr AcquisitionSettings unsetAcquisitionSettings = {-1.0, -1.0, -1.0, -1, -1, -1, -1, 0};

// All eight fields equal; the floats compare numerically, so a NaN equals nothing.
bool settingsEqual(AcquisitionSettings left, AcquisitionSettings right);

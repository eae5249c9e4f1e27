// The settings of the SDK's device and analog calls beyond those scopegate makes: one record
// for the scope's, one for each generator channel's, one for the device's.
#pragma once

#include <cstdint>
#include <vector>

struct OutputChannel;

constexpr int kDeviceParams = 16; // the library's parameters are numbered below this
constexpr int kTriggerPins = 2;   // the external trigger pins of the common model

// The scope's further settings; copied with the rest into each acquisition.
struct AnalogInSdk {
    double triggerPosition; // seconds from the buffer's middle to the trigger, 0 in the middle
    int triggerFilter;
    double triggerLength;
    int triggerLengthCondition;
    unsigned char samplingSource;
    int samplingSlope;
    double samplingDelay;
    double attenuation[2];
    int noiseSize;
};

// One generator channel's further settings.
struct OutputSdk {
    int master;                  // the channel whose start this one follows; itself by default
    unsigned char triggerSource; // 0 none, 1 the PC's trigger
    int triggerSlope;
    double waitSeconds; // before each run
    int repeatTrigger;
    int customAmFm;
    bool armed;            // started, waiting for its trigger or its master
    int64_t configureTick; // tick of the start that began the wait
};

// The device's further settings and the generator's configuration held.
struct DeviceSdk {
    int params[kDeviceParams];
    int enabled;
    unsigned char triggerPins[kTriggerPins];
    // What the generator's setters write; with auto-configure on it plays at once, else at the
    // next FDwfAnalogOutConfigure.
    std::vector<OutputChannel> held;
    // The tick from which the scope's acquisition triggers at its next eligible sample
    // (FDwfAnalogInTriggerForce, or the PC's trigger as its source); -1 for none.
    int64_t forcedTriggerTick;
};

// The library's parameters at power-on (FDwfParamSet changes them for devices opened after).
extern int libraryParams[kDeviceParams];

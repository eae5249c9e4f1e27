// The power-on values of the SDK's further settings: the library's parameters, the device's
// enable and trigger pins, the scope's position and the generator's master, wait and trigger.
#include "simulator/exported.h"

#include "simulator/state.h"

// By the library's numbering: 2 USB power, 3 LED brightness, 4 on close, 5 audio out, 6 USB
// limit, 7 analog out, 8 the converter clock in Hz, 9 the external clock, 10 clock mode, 11
// temperature limit, 12 frequency phase, 13 digital voltage in mV, 14 phase steps.
namespace {
const int poweredOnParams[kDeviceParams] = {0,         0,        0, 50, 0, 0,    0, 1,
                                            100000000, 10000000, 0, 0,  0, 3300, 0, 0};
} // namespace

int libraryParams[kDeviceParams];

void resetLibraryParams() {
    for (int param = 0; param < kDeviceParams; ++param) {
        libraryParams[param] = poweredOnParams[param];
    }
}

void powerOnSdk(Device& device) {
    for (int param = 0; param < kDeviceParams; ++param) {
        device.sdk.params[param] = libraryParams[param];
    }
    device.sdk.enabled = 1;
    for (unsigned char& source : device.sdk.triggerPins) {
        source = 0;
    }
    device.sdk.forcedTriggerTick = -1;
    device.analogIn.sdk = AnalogInSdk{};
    device.analogIn.sdk.attenuation[0] = device.analogIn.sdk.attenuation[1] = 1.0;
}

void powerOnOutputSdk(Device& device) {
    for (int channel = 0; channel < kOutputChannels; ++channel) {
        device.outputs[channel].sdk = OutputSdk{};
        device.outputs[channel].sdk.master = channel;
    }
    device.sdk.held.assign(device.outputs, device.outputs + kOutputChannels);
}

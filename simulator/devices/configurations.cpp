// The device configurations of the simulated instrument, after the common two-channel model
// (scope, wavegen, logic and patterns buffers per configuration).
//
// Sources: the Analog Discovery 2 reference manual (digilent.com, "Analog Discovery 2
// Reference Manual": the device configurations the WaveForms device manager offers, each
// giving more memory to one instrument) and our library notes (dwf-abi.md: 8192 analog-in
// samples in the default configuration, 512 to 16384 in the others). The rows other than the
// default follow that pattern; their sizes are not copied from a device. Only the analog-in
// buffer decides between single and record mode; the analog-out buffer bounds a custom period.
#include "simulator/exported.h"

#include "simulator/calls.h"
#include "simulator/devices/configuration_overrides.h"
#include "simulator/devices/configurations.h"

#include <cstdio>

namespace {

//                                 in out io din dout dio  inBuffer outBuffer dinBuf doutBuf
const DeviceConfiguration configurations[kConfigurationCount] = {
    /* 0: the default       */ {2, 2, 4, 16, 16, 16, kDefaultMaxBuffer, 4096, 4096, 1024},
    /* 1: more scope buffer */ {2, 2, 4, 16, 16, 16, 16384, 1024, 1024, 1024},
    /* 2: more wavegen      */ {2, 2, 4, 16, 16, 16, 2048, 16384, 512, 256},
    /* 3: more logic        */ {2, 2, 4, 16, 16, 16, 512, 256, 16384, 256},
};

// The items of FDwfEnumConfigInfo, as the library numbers them.
enum ConfigurationInfo {
    DECI_ANALOG_IN_CHANNELS = 1,
    DECI_ANALOG_OUT_CHANNELS = 2,
    DECI_ANALOG_IO_CHANNELS = 3,
    DECI_DIGITAL_IN_CHANNELS = 4,
    DECI_DIGITAL_OUT_CHANNELS = 5,
    DECI_DIGITAL_IO_CHANNELS = 6,
    DECI_ANALOG_IN_BUFFER = 7,
    DECI_ANALOG_OUT_BUFFER = 8,
    DECI_DIGITAL_IN_BUFFER = 9,
    DECI_DIGITAL_OUT_BUFFER = 10,
};

} // namespace

const DeviceConfiguration& configurationAt(int index) {
    return configurations[index];
}

bool configurationItem(const DeviceConfiguration& configuration, int info, int* value) {
    switch (info) {
    case DECI_ANALOG_IN_CHANNELS:
        *value = reportedAnalogInChannels(static_cast<int>(&configuration - configurations),
                                          configuration.analogInChannels);
        return true;
    case DECI_ANALOG_OUT_CHANNELS:
        *value = reportedAnalogOutChannels(static_cast<int>(&configuration - configurations),
                                           configuration.analogOutChannels);
        return true;
    case DECI_ANALOG_IO_CHANNELS:
        *value = configuration.analogIOChannels;
        return true;
    case DECI_DIGITAL_IN_CHANNELS:
        *value = configuration.digitalInChannels;
        return true;
    case DECI_DIGITAL_OUT_CHANNELS:
        *value = configuration.digitalOutChannels;
        return true;
    case DECI_DIGITAL_IO_CHANNELS:
        *value = configuration.digitalIOChannels;
        return true;
    case DECI_ANALOG_IN_BUFFER:
        // The default configuration's buffer is the one tests set with dwfsimSetMaxBuffer.
        *value = &configuration == &configurations[0] ? simulator.maxBuffer
                                                      : configuration.analogInBuffer;
        return true;
    case DECI_ANALOG_OUT_BUFFER:
        *value = configuration.analogOutBuffer;
        return true;
    case DECI_DIGITAL_IN_BUFFER:
        *value = configuration.digitalInBuffer;
        return true;
    case DECI_DIGITAL_OUT_BUFFER:
        *value = configuration.digitalOutBuffer;
        return true;
    default:
        return false;
    }
}

namespace {

// A buffer's size as the text shows it: "8k" for whole kibisamples, else the count.
void sizeText(int samples, char* text, size_t size) {
    if (samples >= 1024 && samples % 1024 == 0) {
        if (snprintf(text, size, "%dk", samples / 1024) < 0) {
            text[0] = '\0';
        }
    } else if (snprintf(text, size, "%d", samples) < 0) {
        text[0] = '\0';
    }
}

} // namespace

void configurationText(const DeviceConfiguration& configuration,
                       char text[kConfigurationTextSize]) {
    int scopeBuffer = 0;
    configurationItem(configuration, DECI_ANALOG_IN_BUFFER, &scopeBuffer);
    char scope[12], wave[12], logic[12];
    sizeText(scopeBuffer, scope, sizeof scope);
    sizeText(configuration.analogOutBuffer, wave, sizeof wave);
    sizeText(configuration.digitalInBuffer, logic, sizeof logic);
    // Cut to the room, should a size ever be long.
    if (snprintf(text, kConfigurationTextSize, "Scope %s Wave %s Logic %s", scope, wave, logic) <
        0) {
        text[0] = '\0';
    }
}

int largestBufferOf(const Device& device) {
    int value = simulator.maxBuffer;
    configurationItem(configurationAt(device.configuration), DECI_ANALOG_IN_BUFFER, &value);
    return value;
}

int smallestBufferOf(const Device& device) {
    int largest = largestBufferOf(device);
    return largest < kMinBuffer ? largest : kMinBuffer;
}

int generatorBufferOf(const Device& device) {
    int value = kGeneratorBuffer;
    configurationItem(configurationAt(device.configuration), DECI_ANALOG_OUT_BUFFER, &value);
    return value;
}

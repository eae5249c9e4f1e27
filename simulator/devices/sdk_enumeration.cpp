// The enumeration calls beyond scopegate's: the enumeration's start and stop, each device's
// type and revision, its user name, and the older per-device queries of the scope.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/devices/configurations.h"
#include "simulator/devices/enumerated_device.h"

namespace {

// The common two-channel model's identity, as the library numbers it: Analog Discovery 2
// (device id 3), revision C (3).
constexpr int kDeviceIdDiscovery2 = 3;
constexpr int kDeviceRevisionC = 3;
constexpr int kScopeBits = 14;
const char userName[] = "Discovery2";

// The default configuration's item for the device at index, or 0 after setting the failure.
int defaultConfigurationItem(int deviceIndex, int item, int* value) {
    if (!enumeratedDevice(deviceIndex)) {
        return 0;
    }
    if (!value) {
        return fail(ERROR_PARAMETER);
    }
    configurationItem(configurationAt(0), item, value);
    return succeed();
}

} // namespace

// The enumeration runs at once: its start lists the devices that its stop counts.
int FDwfEnumStart(int enumFilter) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumStart, "%d", enumFilter)) {
        return 0;
    }
    return succeed();
}

int FDwfEnumStop(int* deviceCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumStop, "%s", pointerArgument(deviceCount))) {
        return 0;
    }
    if (deviceCount) {
        *deviceCount = pluggedCount();
    }
    return succeed();
}

// Options are for devices on a network, which the model has none of.
int FDwfEnumInfo(int deviceIndex, const char* options) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumInfo, "%d, %s", deviceIndex, options ? options : "null")) {
        return 0;
    }
    if (!enumeratedDevice(deviceIndex)) {
        return 0;
    }
    if (options && options[0] != '\0') {
        return fail(ERROR_NOT_SUPPORTED);
    }
    return succeed();
}

int FDwfEnumDeviceType(int deviceIndex, int* deviceId, int* deviceRevision) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumDeviceType, "%d, %s, %s", deviceIndex, pointerArgument(deviceId),
                   pointerArgument(deviceRevision))) {
        return 0;
    }
    if (!enumeratedDevice(deviceIndex)) {
        return 0;
    }
    if (deviceId) {
        *deviceId = kDeviceIdDiscovery2;
    }
    if (deviceRevision) {
        *deviceRevision = kDeviceRevisionC;
    }
    return succeed();
}

int FDwfEnumUserName(int deviceIndex, char name[32]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumUserName, "%d, %s", deviceIndex, pointerArgument(name))) {
        return 0;
    }
    if (!enumeratedDevice(deviceIndex)) {
        return 0;
    }
    if (!name) {
        return fail(ERROR_PARAMETER);
    }
    writeLibraryText(name, 32, userName);
    return succeed();
}

int FDwfEnumAnalogInChannels(int deviceIndex, int* channels) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumAnalogInChannels, "%d, %s", deviceIndex, pointerArgument(channels))) {
        return 0;
    }
    return defaultConfigurationItem(deviceIndex, 1, channels);
}

int FDwfEnumAnalogInBufferSize(int deviceIndex, int* bufferSize) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumAnalogInBufferSize, "%d, %s", deviceIndex, pointerArgument(bufferSize))) {
        return 0;
    }
    return defaultConfigurationItem(deviceIndex, 7, bufferSize);
}

int FDwfEnumAnalogInBits(int deviceIndex, int* bits) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumAnalogInBits, "%d, %s", deviceIndex, pointerArgument(bits))) {
        return 0;
    }
    if (!enumeratedDevice(deviceIndex)) {
        return 0;
    }
    if (!bits) {
        return fail(ERROR_PARAMETER);
    }
    *bits = kScopeBits;
    return succeed();
}

int FDwfEnumAnalogInFrequency(int deviceIndex, double* hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumAnalogInFrequency, "%d, %s", deviceIndex, pointerArgument(hertz))) {
        return 0;
    }
    if (!enumeratedDevice(deviceIndex)) {
        return 0;
    }
    if (!hertz) {
        return fail(ERROR_PARAMETER);
    }
    *hertz = kConverterHz;
    return succeed();
}

// Enumeration: the attached devices by index in slot order, their names, serial numbers,
// whether they are open, and their device configurations, as numbers and as text.
#include "simulator/exported.h"
#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/devices/configuration_overrides.h"
#include "simulator/devices/configurations.h"
#include "simulator/devices/enumerated_device.h"

// Answers what is attached without opening anything. The calls that take a device index find the
// device through enumeratedDevice, which sets the error for a bad index, and only then check the
// output pointer, so a bad index is reported ahead of a null pointer. The configuration calls go
// in order: FDwfEnumConfig records a slot and gives the count, and FDwfEnumConfigInfo is refused
// while the recorded slot is negative. Indexes count plugged-in devices only, so one can name
// another device after an unplug.
int FDwfEnum(int enumFilter, int* deviceCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_Enum, "%d, %s", enumFilter, pointerArgument(deviceCount))) {
        return 0;
    }
    if (!deviceCount) {
        return fail(ERROR_PARAMETER);
    }
    // Every simulated device is of the one family, so every filter lists them all.
    *deviceCount = pluggedCount();
    return succeed();
}

// A device held by another program reads as opened, the same as one open here.
int FDwfEnumDeviceIsOpened(int deviceIndex, int* isOpened) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumDeviceIsOpened, "%d, %s", deviceIndex, pointerArgument(isOpened))) {
        return 0;
    }
    Device* device = enumeratedDevice(deviceIndex);
    if (!device) {
        return 0;
    }
    if (!isOpened) {
        return fail(ERROR_PARAMETER);
    }
    *isOpened = device->handle != 0 || device->busy ? 1 : 0;
    return succeed();
}

int FDwfEnumDeviceName(int deviceIndex, char deviceName[32]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumDeviceName, "%d, %s", deviceIndex, pointerArgument(deviceName))) {
        return 0;
    }
    Device* device = enumeratedDevice(deviceIndex);
    if (!device) {
        return 0;
    }
    if (!deviceName) {
        return fail(ERROR_PARAMETER);
    }
    // The language does not enforce the 32 in the signature, so the caller has to supply that
    // room.
    writeLibraryText(deviceName, 32, device->name);
    return succeed();
}

int FDwfEnumSN(int deviceIndex, char serialNumber[32]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumSN, "%d, %s", deviceIndex, pointerArgument(serialNumber))) {
        return 0;
    }
    Device* device = enumeratedDevice(deviceIndex);
    if (!device) {
        return 0;
    }
    if (!serialNumber) {
        return fail(ERROR_PARAMETER);
    }
    writeLibraryText(serialNumber, 32, device->serial);
    return succeed();
}

int FDwfEnumConfig(int deviceIndex, int* configurationCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumConfig, "%d, %s", deviceIndex, pointerArgument(configurationCount))) {
        return 0;
    }
    Device* device = enumeratedDevice(deviceIndex);
    if (!device) {
        return 0;
    }
    if (!configurationCount) {
        return fail(ERROR_PARAMETER);
    }
    // The slot is kept, not the index: with slot 0 unplugged, index 0 records slot 1.
    simulator.enumeratedConfigSlot = static_cast<int>(device - simulator.devices);
    *configurationCount = listedConfigurationCount();
    return succeed();
}

int FDwfEnumConfigInfo(int configurationIndex, int info, int* value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_EnumConfigInfo, "%d, %d, %s", configurationIndex, info,
                   pointerArgument(value))) {
        return 0;
    }
    // Like the library, it describes the device of the last FDwfEnumConfig.
    if (!value || simulator.enumeratedConfigSlot < 0 || configurationIndex < 0 ||
        configurationIndex >= listedConfigurationCount()) {
        return fail(ERROR_PARAMETER);
    }
    const DeviceConfiguration& configuration = configurationAt(configurationIndex);
    // Tested before configurationItem, which knows only items 1 to 10 and would refuse -1. Here
    // value must point to room for 32 bytes, not one int. Configuration 3 gives "Scope 512 Wave
    // 256 Logic 16k".
    if (info == kConfigurationText) {
        // The text item writes the configuration's description where value points.
        char text[kConfigurationTextSize];
        configurationText(configuration, text);
        writeLibraryText(reinterpret_cast<char*>(value), sizeof text, text);
        return succeed();
    }
    // An unknown item leaves the caller's value untouched.
    if (!configurationItem(configuration, info, value)) {
        return fail(ERROR_PARAMETER);
    }
    return succeed();
}

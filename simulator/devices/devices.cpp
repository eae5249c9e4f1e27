// Devices and handles: opening, closing, the handle check, and plugging devices in and out.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/devices/configuration_overrides.h"
#include "simulator/devices/configurations.h"

namespace {

bool isPluggedIn(int slot) {
    return slot < simulator.deviceCount && !simulator.devices[slot].unplugged;
}

// A closed device stops its acquisition and its outputs, as the library resets it.
void closeDevice(Device& device) {
    device.handle = 0;
    device.acquisition.phase = PHASE_IDLE;
    powerOnOutputs(device);
    ++simulator.outputRevision;
}

// Opens the device of slot in configuration, which the caller has checked.
int openSlot(int slot, int configuration, HDWF* handle) {
    Device& device = simulator.devices[slot];
    if (device.handle != 0) {
        return fail(ERROR_ALREADY_OPEN);
    }
    if (device.busy) {
        return fail(ERROR_BUSY);
    }
    device.configuration = configuration;
    powerOnDevice(device, largestBufferOf(device));
    // The outputs start at 0 V, and so do the low-passes that see them.
    for (FilterMemory& filter : device.filters) {
        filter.tick = simulator.clock;
    }
    ++simulator.outputRevision;
    device.handle = simulator.nextHandle++;
    *handle = device.handle;
    return succeed();
}

} // namespace

int slotOfPluggedIndex(int index) {
    int seen = 0;
    for (int slot = 0; slot < simulator.deviceCount; ++slot) {
        if (isPluggedIn(slot) && seen++ == index) {
            return slot;
        }
    }
    return -1;
}

int pluggedCount() {
    int count = 0;
    for (int slot = 0; slot < simulator.deviceCount; ++slot) {
        count += isPluggedIn(slot) ? 1 : 0;
    }
    return count;
}

Device* answeringDevice(int handle) {
    if (handle > 0) {
        for (int slot = 0; slot < simulator.deviceCount; ++slot) {
            if (isPluggedIn(slot) && simulator.devices[slot].handle == handle) {
                return &simulator.devices[slot];
            }
        }
    }
    fail(ERROR_HANDLE);
    return nullptr;
}

Device* describedDevice() {
    for (int slot = 0; slot < simulator.deviceCount; ++slot) {
        if (isPluggedIn(slot) && simulator.devices[slot].handle != 0) {
            return &simulator.devices[slot];
        }
    }
    int first = slotOfPluggedIndex(0);
    return first < 0 ? nullptr : &simulator.devices[first];
}

int FDwfDeviceOpen(int deviceIndex, HDWF* handle) {
    SIMULATOR_LOCKED;
    // Like the library, a failed open still writes "no device" to the handle.
    if (handle) {
        *handle = 0;
    }
    if (!beginCall(OP_DeviceOpen, "%d, %s", deviceIndex, pointerArgument(handle))) {
        return 0;
    }
    if (!handle) {
        return fail(ERROR_PARAMETER);
    }
    int slot = -1;
    if (deviceIndex == -1) {
        // The first available: neither open here nor held by another program.
        for (int index = 0; slot < 0 && index < pluggedCount(); ++index) {
            int candidate = slotOfPluggedIndex(index);
            if (simulator.devices[candidate].handle == 0 && !simulator.devices[candidate].busy) {
                slot = candidate;
            }
        }
        if (slot < 0) {
            return fail(ERROR_NO_DEVICE);
        }
    } else {
        slot = deviceIndex >= 0 ? slotOfPluggedIndex(deviceIndex) : -1;
        if (slot < 0) {
            return fail(ERROR_DEVICE_INDEX);
        }
    }
    return openSlot(slot, 0, handle);
}

int FDwfDeviceConfigOpen(int deviceIndex, int configurationIndex, HDWF* handle) {
    SIMULATOR_LOCKED;
    if (handle) {
        *handle = 0;
    }
    if (!beginCall(OP_DeviceConfigOpen, "%d, %d, %s", deviceIndex, configurationIndex,
                   pointerArgument(handle))) {
        return 0;
    }
    if (!handle) {
        return fail(ERROR_PARAMETER);
    }
    int slot = deviceIndex >= 0 ? slotOfPluggedIndex(deviceIndex) : -1;
    if (slot < 0) {
        return fail(ERROR_DEVICE_INDEX);
    }
    if (configurationIndex < 0 || configurationIndex >= listedConfigurationCount()) {
        return fail(ERROR_PARAMETER);
    }
    return openSlot(slot, configurationIndex, handle);
}

int FDwfDeviceClose(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceClose, "%d", handle)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    closeDevice(*device);
    return succeed();
}

int FDwfDeviceCloseAll(void) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceCloseAll, "%s", "")) {
        return 0;
    }
    for (Device& device : simulator.devices) {
        closeDevice(device);
    }
    if (simulator.reuseHandles) {
        simulator.nextHandle = 1;
    }
    return succeed();
}

int FDwfDeviceAutoConfigureSet(HDWF handle, int autoConfigure) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceAutoConfigureSet, "%d, %d", handle, autoConfigure)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    device->autoConfigure = autoConfigure;
    return succeed();
}

void dwfsimSetDeviceCount(int count) {
    SIMULATOR_LOCKED;
    count = count < 0 ? 0 : count > kMaxDevices ? kMaxDevices : count;
    // Slots removed lose their handle; slots added come plugged in and closed.
    for (int slot = count; slot < kMaxDevices; ++slot) {
        simulator.devices[slot].handle = 0;
        simulator.devices[slot].unplugged = false;
        simulator.devices[slot].busy = false;
    }
    simulator.deviceCount = count;
}

void dwfsimUnplug(void) {
    SIMULATOR_LOCKED;
    Device* device = describedDevice();
    if (device) {
        device->unplugged = true;
        device->handle = 0;
        device->acquisition.phase = PHASE_IDLE;
    }
}

void unplugWhenDue() {
    if (simulator.armedUnplug.due) {
        simulator.armedUnplug.due = false;
        dwfsimUnplug();
    }
}

void dwfsimPlug(void) {
    SIMULATOR_LOCKED;
    unplugWhenDue();
    for (Device& device : simulator.devices) {
        device.unplugged = false;
    }
}

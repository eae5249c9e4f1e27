// Devices and handles: opening, closing, the handle check, and plugging devices in and out.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/devices/configuration_overrides.h"
#include "simulator/devices/configurations.h"
#include "simulator/devices/enumerated_device.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns enumeration indexes, serial numbers and handles into slots of simulator.devices, and moves
// devices between unplugged, closed and open. The three open calls pick a slot and a
// configuration, then share openSlot, which resets the device and gives it the next handle; later
// calls find it again through answeringDevice. An index counts only plugged-in devices, so it
// shifts when one is unplugged, while a slot stays put. A handle of 0 means closed. The helpers
// without SIMULATOR_LOCKED rely on the caller holding the lock.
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
    // Set before powerOnDevice, because largestBufferOf reads device.configuration: opening in
    // configuration 1 must pass 16384, not the size of the configuration used last.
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

// The && keeps seen from counting unplugged slots. With slots 0 and 2 plugged in and slot 1 not,
// index 1 gives slot 2. An index at or past the plugged count gives -1, and so does a negative
// one.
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

// Handle 0 is refused up front, since closed devices hold 0 and would match. An unplugged device
// does not answer either. On null the last error is already set, so callers just return 0.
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

Device* enumeratedDevice(int deviceIndex) {
    int slot = deviceIndex >= 0 ? slotOfPluggedIndex(deviceIndex) : -1;
    if (slot < 0) {
        fail(ERROR_DEVICE_INDEX);
        return nullptr;
    }
    return &simulator.devices[slot];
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
            // pluggedCount() bounds the index, so candidate is never -1. With the first device
            // open and the second busy, the third is taken; naming the first by its index would
            // instead fail in openSlot with ERROR_ALREADY_OPEN.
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

namespace {

// The slot whose serial number is serial, with or without its "SN:", or -1.
int slotOfSerial(const std::string& serial) {
    for (int index = 0; index < pluggedCount(); ++index) {
        int slot = slotOfPluggedIndex(index);
        std::string own = simulator.devices[slot].serial;
        if (own == serial || own == "SN:" + serial) {
            return slot;
        }
    }
    return -1;
}

} // namespace

// Options are words "key:value" apart by spaces or commas: index (of the enumeration), sn (the
// serial number) and config (the device configuration); a network device's ip is not
// supported, since the model has none.
int FDwfDeviceOpenEx(const char* options, HDWF* handle) {
    SIMULATOR_LOCKED;
    if (handle) {
        *handle = 0;
    }
    if (!beginCall(OP_DeviceOpenEx, "%s, %s", options ? options : "null",
                   pointerArgument(handle))) {
        return 0;
    }
    if (!handle || !options) {
        return fail(ERROR_PARAMETER);
    }
    // With neither index nor sn given, the first plugged-in device is taken even when it is open
    // or busy, and openSlot then refuses it.
    int slot = slotOfPluggedIndex(0);
    int configuration = 0;
    std::string text = options;
    size_t at = 0;
    while (at < text.size()) {
        // In "index:1, config:2" the first word ends at the comma; the space after it gives an
        // empty word, which is skipped, and config:2 runs to the end of the text.
        size_t end = text.find_first_of(" ,\n", at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (word.empty()) {
            continue;
        }
        // Only the first colon splits, so sn:SN:210321A01E01 keeps its inner prefix in the value.
        // A word with no colon becomes a key with an empty value.
        size_t colon = word.find(':');
        std::string key = word.substr(0, colon);
        std::string value = colon == std::string::npos ? "" : word.substr(colon + 1);
        char* rest = nullptr;
        long number = strtol(value.c_str(), &rest, 10);
        bool whole = !value.empty() && rest && *rest == '\0';
        if (key == "index" && whole) {
            slot = slotOfPluggedIndex(static_cast<int>(number));
        } else if (key == "sn") {
            slot = slotOfSerial(value);
        } else if (key == "config" && whole && number >= 0 && number < kConfigurationCount) {
            configuration = static_cast<int>(number);
        } else if (key == "ip") {
            return fail(ERROR_NOT_SUPPORTED);
        } else {
            return fail(ERROR_PARAMETER);
        }
    }
    // A device not found is reported only after all words are read, so a later index or sn can
    // replace it, and a bad word's error comes first.
    if (slot < 0) {
        return fail(ERROR_DEVICE_INDEX);
    }
    return openSlot(slot, configuration, handle);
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
    // Goes over the whole array, closed and unplugged slots included, so that no handle is left
    // when the count restarts at 1 below; otherwise a new handle could equal one still open.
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
        // Plugging the device back in does not restore the handle; the program has to open it
        // again.
        device->handle = 0;
        device->acquisition.phase = PHASE_IDLE;
    }
}

// Clears the flag first, so one armed unplug acts once. dwfsimUnplug takes the lock again under
// callers such as dwfsimPlug that already hold it, so the lock has to allow nesting.
void unplugWhenDue() {
    if (simulator.armedUnplug.due) {
        simulator.armedUnplug.due = false;
        dwfsimUnplug();
    }
}

void dwfsimPlug(void) {
    SIMULATOR_LOCKED;
    // A due unplug is carried out first; left armed, it could pull a device out after this call
    // had plugged them all in.
    unplugWhenDue();
    for (Device& device : simulator.devices) {
        device.unplugged = false;
    }
}

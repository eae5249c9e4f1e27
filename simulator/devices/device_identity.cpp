// Each device's identity (name and serial number) and the control of one device by its
// number k from 1: unplugging and plugging it alone, another program holding it, and what it
// holds now.
#include "simulator/exported.h"
#include "simulator/simulator_lock.h"

#include "simulator/calls.h"

#include <cstdio>

namespace {

// The slot of device k (from 1), plugged in or not, or -1.
int slotOfDevice(int k) {
    return k >= 1 && k <= simulator.deviceCount ? k - 1 : -1;
}

} // namespace

void assignIdentity(Device& device, int slot) {
    snprintf(device.name, sizeof device.name, "%s", "Analog Discovery 2");
    // Serial numbers of this model's form: "SN:" and twelve hexadecimal digits.
    snprintf(device.serial, sizeof device.serial, "SN:210321A%05X", 0x1E01 + slot);
}

int dwfsimUnplugDevice(int k) {
    SIMULATOR_LOCKED;
    unplugWhenDue();
    int slot = slotOfDevice(k);
    if (slot < 0) {
        return 0;
    }
    Device& device = simulator.devices[slot];
    device.unplugged = true;
    device.handle = 0;
    device.acquisition.phase = PHASE_IDLE;
    return 1;
}

int dwfsimPlugDevice(int k) {
    SIMULATOR_LOCKED;
    unplugWhenDue();
    int slot = slotOfDevice(k);
    if (slot < 0) {
        return 0;
    }
    simulator.devices[slot].unplugged = false;
    return 1;
}

int dwfsimSetBusy(int k, int busy) {
    SIMULATOR_LOCKED;
    int slot = slotOfDevice(k);
    if (slot < 0) {
        return 0;
    }
    simulator.devices[slot].busy = busy != 0;
    return 1;
}

int dwfsimGetDeviceInfo(int k, DwfsimDeviceInfo* info) {
    SIMULATOR_LOCKED;
    unplugWhenDue();
    int slot = slotOfDevice(k);
    if (slot < 0 || !info) {
        return 0;
    }
    const Device& device = simulator.devices[slot];
    *info = DwfsimDeviceInfo{};
    snprintf(info->name, sizeof info->name, "%s", device.name);
    snprintf(info->serial, sizeof info->serial, "%s", device.serial);
    info->plugged = device.unplugged ? 0 : 1;
    info->busy = device.busy ? 1 : 0;
    info->handle = device.handle;
    info->configuration = device.handle != 0 ? device.configuration : -1;
    return 1;
}

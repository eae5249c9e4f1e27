// The static I/O (FDwfDigitalIO...): 16 pins that can each be an output at a level or an
// input. With auto-configure on (the library's default) a setter takes effect at once; with it
// off, at the next FDwfDigitalIOConfigure. FDwfDigitalIOStatus reads every pin, whatever
// drives it, and FDwfDigitalIOInputStatus returns what it read.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/digital_io/pin_sampler.h"
#include "simulator/digital_io/pins.h"

namespace {

// Reports the mask of every pin through mask.
int reportAllPins(Operation operation, HDWF hdwf, unsigned int* mask) {
    // Shared body of the three Info calls. It takes no lock itself, so every caller takes
    // SIMULATOR_LOCKED first.
    if (!beginCall(operation, "%d, %s", hdwf, pointerArgument(mask))) {
        return 0;
    }
    if (!answeringDevice(hdwf)) {
        return 0;
    }
    // The pointer is looked at only once the device has answered, so with no answering device the
    // call ends above whatever the pointer is.
    if (!mask) {
        return fail(ERROR_PARAMETER);
    }
    *mask = kAllPins;
    return succeed();
}

// Sets one of the static I/O's masks, taking effect now with auto-configure.
int setMask(Operation operation, HDWF hdwf, unsigned int value, uint32_t DigitalDevice::*field) {
    // The member pointer picks which mask is written, so the enable and the output setter share
    // one set of checks.
    if (!beginCall(operation, "%d, %u", hdwf, value)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // A bit above pin 15 refuses the whole call: 0xFFFF passes, 0x10000 does not, and the old mask
    // stays in place.
    if (value & ~kAllPins) {
        return fail(ERROR_PARAMETER);
    }
    // The field takes the value even without auto-configure, so the Get calls return it at once
    // while the pins keep following the last recorded snapshot.
    device->digital.*field = value;
    if (device->autoConfigure) {
        recordPinChange(*device);
    }
    return succeed();
}

// Reads the field as the setters or the last status left it, not the snapshot the pins play from.
// With auto-configure off, the two can differ until the next Configure.
int getMask(Operation operation, HDWF hdwf, unsigned int* value, uint32_t DigitalDevice::*field) {
    if (!beginCall(operation, "%d, %s", hdwf, pointerArgument(value))) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    if (!value) {
        return fail(ERROR_PARAMETER);
    }
    *value = device->digital.*field;
    return succeed();
}

} // namespace

int FDwfDigitalIOReset(HDWF hdwf) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalIOReset, "%d", hdwf)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // Both masks are cleared before the one recordPinChange, so the history gets a single change
    // with no output enabled. It is recorded whatever auto-configure says; dioInput keeps the
    // levels of the last status.
    device->digital.dioEnable = 0;
    device->digital.dioOutput = 0;
    recordPinChange(*device);
    return succeed();
}

int FDwfDigitalIOConfigure(HDWF hdwf) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalIOConfigure, "%d", hdwf)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // Setters made with auto-configure off have only changed the fields. Recording here makes them
    // count from the current tick, all together.
    recordPinChange(*device);
    return succeed();
}

int FDwfDigitalIOStatus(HDWF hdwf) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalIOStatus, "%d", hdwf)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // The levels are sampled once, at the current virtual time, and kept. FDwfDigitalIOInputStatus
    // reads only this copy, so a later pin change stays unseen until the next status.
    device->digital.dioInput = pinWordAt(*device, simulator.clock);
    return succeed();
}

int FDwfDigitalIOOutputEnableInfo(HDWF hdwf, unsigned int* mask) {
    SIMULATOR_LOCKED;
    return reportAllPins(OP_DigitalIOOutputEnableInfo, hdwf, mask);
}

int FDwfDigitalIOOutputEnableSet(HDWF hdwf, unsigned int mask) {
    SIMULATOR_LOCKED;
    return setMask(OP_DigitalIOOutputEnableSet, hdwf, mask, &DigitalDevice::dioEnable);
}

int FDwfDigitalIOOutputEnableGet(HDWF hdwf, unsigned int* mask) {
    SIMULATOR_LOCKED;
    return getMask(OP_DigitalIOOutputEnableGet, hdwf, mask, &DigitalDevice::dioEnable);
}

int FDwfDigitalIOOutputInfo(HDWF hdwf, unsigned int* mask) {
    SIMULATOR_LOCKED;
    return reportAllPins(OP_DigitalIOOutputInfo, hdwf, mask);
}

int FDwfDigitalIOOutputSet(HDWF hdwf, unsigned int levels) {
    SIMULATOR_LOCKED;
    return setMask(OP_DigitalIOOutputSet, hdwf, levels, &DigitalDevice::dioOutput);
}

int FDwfDigitalIOOutputGet(HDWF hdwf, unsigned int* levels) {
    SIMULATOR_LOCKED;
    return getMask(OP_DigitalIOOutputGet, hdwf, levels, &DigitalDevice::dioOutput);
}

int FDwfDigitalIOInputInfo(HDWF hdwf, unsigned int* mask) {
    SIMULATOR_LOCKED;
    return reportAllPins(OP_DigitalIOInputInfo, hdwf, mask);
}

int FDwfDigitalIOInputStatus(HDWF hdwf, unsigned int* levels) {
    SIMULATOR_LOCKED;
    // Samples nothing itself: without a status since power-on it returns the 0 that powerOnDigital
    // stored.
    return getMask(OP_DigitalIOInputStatus, hdwf, levels, &DigitalDevice::dioInput);
}

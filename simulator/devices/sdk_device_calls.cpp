// The device calls beyond open and close: the library's and each device's parameters,
// auto-configure, reset, enable, and the trigger pins with the PC's trigger.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_out/held_configuration.h"
#include "simulator/calls.h"
#include "simulator/devices/configurations.h"

namespace {

// Reads and writes the settings of the library and of each open device, and fires the PC's
// trigger. The calls share one path: lock, beginCall, answeringDevice where a handle is given,
// argument checks, then the read or write, so a failure returns 0 before a setting is changed.
// Parameters live in two places, libraryParams for the library and sdk.params for each device,
// both indexed by a number that isParam must accept first. FDwfDeviceTriggerSet just stores a
// pin's source, while FDwfDeviceTriggerPC acts at once on the acquisition and the outputs.
constexpr int kParamFrequency = 8; // the converter clock, which the model keeps at 100 MHz
constexpr unsigned char kTriggerSourcePc = 1;
// Sources 0 to 17 are valid numbers; those without a bit in kRoutedSources are known but not
// supported.
constexpr unsigned char kLastTriggerSource = 17;
// The sources the model can route: none, the PC, the scope's detector, the two outputs.
constexpr int kRoutedSources = (1 << 0) | (1 << 1) | (1 << 2) | (1 << 7) | (1 << 8);
// Bits 0, 1 and 2, one for each slope.
constexpr int kSlopesRisingFallingEither = 7;

// The library numbers its parameters from 1 to 14.
bool isParam(int param) {
    return param >= 1 && param <= 14;
}

// Checks a parameter's number and value; returns 1, or 0 after setting the failure.
int checkParam(int param, int value) {
    if (!isParam(param)) {
        return fail(ERROR_PARAMETER);
    }
    // Only the clock's own value is accepted, so setting the frequency succeeds without changing
    // the model; the other parameters take any int.
    if (param == kParamFrequency && value != static_cast<int>(kConverterHz)) {
        return fail(ERROR_NOT_SUPPORTED);
    }
    return 1;
}

} // namespace

int FDwfParamSet(int param, int value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_ParamSet, "%d, %d", param, value)) {
        return 0;
    }
    if (!checkParam(param, value)) {
        return 0;
    }
    // The devices' own params are not touched here; FDwfDeviceParamSet changes those, one device
    // at a time.
    libraryParams[param] = value;
    return succeed();
}

int FDwfParamGet(int param, int* value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_ParamGet, "%d, %s", param, pointerArgument(value))) {
        return 0;
    }
    if (!value || !isParam(param)) {
        return fail(ERROR_PARAMETER);
    }
    *value = libraryParams[param];
    return succeed();
}

int FDwfDeviceParamSet(HDWF handle, int param, int value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceParamSet, "%d, %d, %d", handle, param, value)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    // The || stops at a null device, so the handle's error stays the last error even when the
    // parameter is bad too.
    if (!device || !checkParam(param, value)) {
        return 0;
    }
    device->sdk.params[param] = value;
    return succeed();
}

int FDwfDeviceParamGet(HDWF handle, int param, int* value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceParamGet, "%d, %d, %s", handle, param, pointerArgument(value))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (!value || !isParam(param)) {
        return fail(ERROR_PARAMETER);
    }
    *value = device->sdk.params[param];
    return succeed();
}

// Gives back the int as FDwfDeviceAutoConfigureSet stored it, not reduced to 0 or 1.
int FDwfDeviceAutoConfigureGet(HDWF handle, int* autoConfigure) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceAutoConfigureGet, "%d, %s", handle, pointerArgument(autoConfigure))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (!autoConfigure) {
        return fail(ERROR_PARAMETER);
    }
    *autoConfigure = device->autoConfigure;
    return succeed();
}

// Every instrument of the device back at its power-on settings, the outputs stopped.
int FDwfDeviceReset(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceReset, "%d", handle)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    for (int channel = 0; channel < kOutputChannels; ++channel) {
        stopOutput(*device, channel);
    }
    // The buffer size comes from the device's current configuration, so one opened in
    // configuration 1 gets 16384, not the default's size.
    powerOnDevice(*device, largestBufferOf(*device));
    // Each low-pass restarts at 0 V from the present clock, so no level from before the reset
    // lingers in it.
    for (FilterMemory& filter : device->filters) {
        filter = FilterMemory{simulator.clock, 0.0};
    }
    ++simulator.outputRevision;
    return succeed();
}

int FDwfDeviceEnableSet(HDWF handle, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceEnableSet, "%d, %d", handle, enable)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    device->sdk.enabled = enable != 0;
    return succeed();
}

int FDwfDeviceTriggerInfo(HDWF handle, int* sources) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceTriggerInfo, "%d, %s", handle, pointerArgument(sources))) {
        return 0;
    }
    // The device itself is not needed, as the answer is the same for all; the handle still has to
    // belong to an open, plugged-in device.
    if (!answeringDevice(handle)) {
        return 0;
    }
    if (!sources) {
        return fail(ERROR_PARAMETER);
    }
    *sources = kRoutedSources;
    return succeed();
}

int FDwfDeviceTriggerSet(HDWF handle, int pin, unsigned char source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceTriggerSet, "%d, %d, %d", handle, pin, source)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (pin < 0 || pin >= kTriggerPins || source > kLastTriggerSource) {
        return fail(ERROR_PARAMETER);
    }
    // The range test above must come first: an unsigned char source can reach 255, and shifting a
    // 32-bit int by 32 or more is undefined. Source 5 is in range but has no bit in the mask, so
    // it gives ERROR_NOT_SUPPORTED, while 18 gives ERROR_PARAMETER.
    if ((kRoutedSources & (1 << source)) == 0) {
        return fail(ERROR_NOT_SUPPORTED);
    }
    device->sdk.triggerPins[pin] = source;
    return succeed();
}

int FDwfDeviceTriggerGet(HDWF handle, int pin, unsigned char* source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceTriggerGet, "%d, %d, %s", handle, pin, pointerArgument(source))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (pin < 0 || pin >= kTriggerPins || !source) {
        return fail(ERROR_PARAMETER);
    }
    *source = device->sdk.triggerPins[pin];
    return succeed();
}

// The PC's trigger: outputs armed for it start, and an acquisition whose source it is
// triggers at its next eligible sample.
int FDwfDeviceTriggerPC(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceTriggerPC, "%d", handle)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // With another trigger source the acquisition gets no forced trigger, yet triggerOutputsFromPc
    // still runs and the call succeeds.
    if (device->acquisition.settings.triggerSource == kTriggerSourcePc) {
        device->sdk.forcedTriggerTick = startTickAfterNow(*device);
    }
    triggerOutputsFromPc(*device);
    return succeed();
}

int FDwfDeviceTriggerSlopeInfo(HDWF handle, int* slopes) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DeviceTriggerSlopeInfo, "%d, %s", handle, pointerArgument(slopes))) {
        return 0;
    }
    if (!answeringDevice(handle)) {
        return 0;
    }
    if (!slopes) {
        return fail(ERROR_PARAMETER);
    }
    *slopes = kSlopesRisingFallingEither;
    return succeed();
}

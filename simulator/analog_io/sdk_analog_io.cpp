// The analog I/O calls beyond scopegate's: configure, the master enable's info, setting and
// status, and a node's value as set.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/call_answers.h"

// Node settings take effect as they are set, so configuring has nothing left to do.
int FDwfAnalogIOConfigure(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOConfigure, "%d", handle)) {
        return 0;
    }
    return answeringDevice(handle) ? succeed() : 0;
}

// The master enable can be set and read back.
int FDwfAnalogIOEnableInfo(HDWF handle, int* settable, int* readable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOEnableInfo, "%d, %s, %s", handle, pointerArgument(settable),
                   pointerArgument(readable))) {
        return 0;
    }
    return answerRange<int>(handle, settable, readable, nullptr, 1, 1, 0);
}

int FDwfAnalogIOEnableGet(HDWF handle, int* masterEnable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOEnableGet, "%d, %s", handle, pointerArgument(masterEnable))) {
        return 0;
    }
    return answerValue(handle, masterEnable,
                       [](const Device& d) { return d.analogIO.masterEnable; });
}

// The master enable as the last FDwfAnalogIOStatus read it: on while set, since the model's
// supplies never trip.
int FDwfAnalogIOEnableStatus(HDWF handle, int* masterEnable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOEnableStatus, "%d, %s", handle, pointerArgument(masterEnable))) {
        return 0;
    }
    return answerValue(handle, masterEnable,
                       [](const Device& d) { return d.analogIO.statusEnable; });
}

int FDwfAnalogIOChannelNodeGet(HDWF handle, int channel, int node, double* value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelNodeGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(value))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (channel < 0 || channel >= simulator.aioChannelCount) {
        return fail(ERROR_CHANNEL);
    }
    if (node < 0 || node >= simulator.aioNodeCount[channel]) {
        return fail(ERROR_NODE);
    }
    if (!value) {
        return fail(ERROR_PARAMETER);
    }
    *value = device->analogIO.nodeValue[channel][node];
    return succeed();
}

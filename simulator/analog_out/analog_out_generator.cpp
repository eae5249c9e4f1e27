// The generator's analog-out operations beyond play mode: symmetry, phase, the run and idle
// level of a burst, and the limits each node reports.
//
// The limits are those of the common two-channel model (see the generator's constants in
// state.h): frequency 0 to 12 MHz, amplitude 0 to 5 V, offset -5 to 5 V, custom periods of 1
// to the analog-out buffer of the device configuration (4096 in the default one). The simulator
// refuses settings beyond them, as an instrument would.
#include "simulator/exported.h"
#include "simulator/simulator_lock.h"

#include "simulator/analog_out/held_configuration.h"
#include "simulator/analog_out/node_settings.h"
#include "simulator/calls.h"

#include <cmath>

int FDwfAnalogOutNodeSymmetrySet(HDWF handle, int channel, int node, double percent) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeSymmetrySet, "%d, %d, %d, %.10g", handle, channel, node,
                   percent)) {
        return 0;
    }
    return setNodeLimited(handle, channel, node, percent, 100, &OutputChannel::symmetry);
}

int FDwfAnalogOutNodePhaseSet(HDWF handle, int channel, int node, double degrees) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodePhaseSet, "%d, %d, %d, %.10g", handle, channel, node, degrees)) {
        return 0;
    }
    return setNodeLimited(handle, channel, node, degrees, 360, &OutputChannel::phase);
}

int FDwfAnalogOutRunSet(HDWF handle, int channel, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRunSet, "%d, %d, %.10g", handle, channel, seconds)) {
        return 0;
    }
    return setHeldWithin(handle, channel, 0, seconds, 0, HUGE_VAL,
                         [&](OutputChannel& output) { output.runSeconds = seconds; });
}

int FDwfAnalogOutIdleSet(HDWF handle, int channel, int idle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutIdleSet, "%d, %d, %d", handle, channel, idle)) {
        return 0;
    }
    return setHeldWithin(handle, channel, 0, idle, 0, 2,
                         [&](OutputChannel& output) { output.idle = idle; });
}

int FDwfAnalogOutNodeFrequencyInfo(HDWF handle, int channel, int node, double* minimum,
                                   double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeFrequencyInfo, "%d, %d, %d, %s, %s", handle, channel, node,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    return reportNodeLimits(handle, channel, node, minimum, maximum, 0.0, kGeneratorMaxFrequency);
}

int FDwfAnalogOutNodeAmplitudeInfo(HDWF handle, int channel, int node, double* minimum,
                                   double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeAmplitudeInfo, "%d, %d, %d, %s, %s", handle, channel, node,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    return reportNodeLimits(handle, channel, node, minimum, maximum, 0.0, kGeneratorMaxAmplitude);
}

int FDwfAnalogOutNodeOffsetInfo(HDWF handle, int channel, int node, double* minimum,
                                double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeOffsetInfo, "%d, %d, %d, %s, %s", handle, channel, node,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    return reportNodeLimits(handle, channel, node, minimum, maximum, -kGeneratorOffsetLimit,
                            kGeneratorOffsetLimit);
}

int FDwfAnalogOutNodeDataInfo(HDWF handle, int channel, int node, int* minimum, int* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeDataInfo, "%d, %d, %d, %s, %s", handle, channel, node,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    return reportDataLimits(handle, channel, node, minimum, maximum);
}

// The generator's node getters and info queries beyond scopegate's, and the library's older
// carrier-only forms, which act on node 0 (the carrier) as the node calls do.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_out/held_configuration.h"
#include "simulator/analog_out/node_settings.h"
#include "simulator/calls.h"

#include <cmath>

namespace {

// Node index that the channel-only calls pass to the shared helpers. The waveform code reads the
// same element (frequency[0], amplitude[0] and so on), so another value here would leave those
// calls working on settings that outputVoltage does not use.
constexpr int kCarrier = 0;

// Serves both the node and the carrier form of the function query. The device check acts only as a
// gate: knownFunctions takes no arguments, so the mask written does not depend on the channel or
// node asked about.
int functionsOf(HDWF handle, int channel, int node, unsigned int* functions) {
    // The write below has no null test of its own, so it depends on this check, which is handed
    // the functions pointer together with the handle, channel and node.
    if (!oneChannelDevice(handle, channel, node, functions)) {
        return 0;
    }
    *functions = knownFunctions();
    return succeed();
}

} // namespace

// Sets the pattern the other entry points follow: take the lock, announce the call to beginCall
// with its arguments as text, then let a shared helper do the work and return its result
// unchanged. The waveform code goes by an output's started flag and reads no enable setting.
int FDwfAnalogOutNodeEnableGet(HDWF handle, int channel, int node, int* enable) {
    // Comes before beginCall so that announcing the call and reading the state happen under one
    // hold of the lock.
    SIMULATOR_LOCKED;
    // A false result ends the call with 0 before the helper runs, so the caller's variable is left
    // as it was. The arguments are matched to the format only by position, so the two must change
    // together.
    if (!beginCall(OP_AnalogOutNodeEnableGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(enable))) {
        return 0;
    }
    return getNodeEnable(handle, channel, node, enable);
}

int FDwfAnalogOutNodeFunctionInfo(HDWF handle, int channel, int node, unsigned int* functions) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeFunctionInfo, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(functions))) {
        return 0;
    }
    return functionsOf(handle, channel, node, functions);
}

int FDwfAnalogOutNodeFunctionGet(HDWF handle, int channel, int node, unsigned char* function) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeFunctionGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(function))) {
        return 0;
    }
    return getNodeFunction(handle, channel, node, function);
}

// The member pointer selects which setting the shared getter reads. wavePhase passes the stored
// frequency through faultedOutputFrequency without writing it back, so the value played can differ
// from the one stored.
int FDwfAnalogOutNodeFrequencyGet(HDWF handle, int channel, int node, double* hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeFrequencyGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(hertz))) {
        return 0;
    }
    return getNodeDouble(handle, channel, node, hertz, &OutputChannel::frequency);
}

int FDwfAnalogOutNodeAmplitudeGet(HDWF handle, int channel, int node, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeAmplitudeGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(volts))) {
        return 0;
    }
    return getNodeDouble(handle, channel, node, volts, &OutputChannel::amplitude);
}

int FDwfAnalogOutNodeOffsetGet(HDWF handle, int channel, int node, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeOffsetGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(volts))) {
        return 0;
    }
    return getNodeDouble(handle, channel, node, volts, &OutputChannel::offset);
}

int FDwfAnalogOutNodeSymmetryInfo(HDWF handle, int channel, int node, double* minimum,
                                  double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeSymmetryInfo, "%d, %d, %d, %s, %s", handle, channel, node,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // The limits are in percent, the unit that symmetryShare divides by 100. They must stay in
    // step with the 100 that FDwfAnalogOutSymmetrySet passes.
    return reportNodeLimits(handle, channel, node, minimum, maximum, 0.0, 100.0);
}

int FDwfAnalogOutNodeSymmetryGet(HDWF handle, int channel, int node, double* percent) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeSymmetryGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(percent))) {
        return 0;
    }
    return getNodeDouble(handle, channel, node, percent, &OutputChannel::symmetry);
}

int FDwfAnalogOutNodePhaseInfo(HDWF handle, int channel, int node, double* minimum,
                               double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodePhaseInfo, "%d, %d, %d, %s, %s", handle, channel, node,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // The limits are in degrees. wavePhase adds phase / 360 and drops whole cycles, so 360 plays
    // the same as 0.
    return reportNodeLimits(handle, channel, node, minimum, maximum, 0.0, 360.0);
}

int FDwfAnalogOutNodePhaseGet(HDWF handle, int channel, int node, double* degrees) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodePhaseGet, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(degrees))) {
        return 0;
    }
    return getNodeDouble(handle, channel, node, degrees, &OutputChannel::phase);
}

// The older forms: the carrier of the channel.

int FDwfAnalogOutEnableSet(HDWF handle, int channel, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutEnableSet, "%d, %d, %d", handle, channel, enable)) {
        return 0;
    }
    return setNodeEnable(handle, channel, kCarrier, enable);
}

int FDwfAnalogOutEnableGet(HDWF handle, int channel, int* enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutEnableGet, "%d, %d, %s", handle, channel, pointerArgument(enable))) {
        return 0;
    }
    return getNodeEnable(handle, channel, kCarrier, enable);
}

int FDwfAnalogOutFunctionInfo(HDWF handle, int channel, unsigned int* functions) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutFunctionInfo, "%d, %d, %s", handle, channel,
                   pointerArgument(functions))) {
        return 0;
    }
    return functionsOf(handle, channel, kCarrier, functions);
}

// The code picks the shape that unitWave and analyticPieces build, for example 2 for a square, 30
// for custom samples and 31 for play mode.
int FDwfAnalogOutFunctionSet(HDWF handle, int channel, unsigned char function) {
    SIMULATOR_LOCKED;
    // The unsigned char is promoted to int in the variadic call, so %d shows the code as a number:
    // 30 appears as 30, not as a character.
    if (!beginCall(OP_AnalogOutFunctionSet, "%d, %d, %d", handle, channel, function)) {
        return 0;
    }
    return setNodeFunction(handle, channel, kCarrier, function);
}

int FDwfAnalogOutFunctionGet(HDWF handle, int channel, unsigned char* function) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutFunctionGet, "%d, %d, %s", handle, channel,
                   pointerArgument(function))) {
        return 0;
    }
    return getNodeFunction(handle, channel, kCarrier, function);
}

int FDwfAnalogOutFrequencyInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutFrequencyInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // Zero is a usable frequency: playsPeriodic is then false and constantVoltage holds the value
    // at the set phase. A sine with phase 90, amplitude 2 and offset 1 rests at 1 + 2 * 1 = 3 V.
    return reportNodeLimits(handle, channel, kCarrier, minimum, maximum, 0.0,
                            kGeneratorMaxFrequency);
}

int FDwfAnalogOutFrequencySet(HDWF handle, int channel, double hertz) {
    SIMULATOR_LOCKED;
    // Ten significant digits go into the call's text only; the helper below gets the full double.
    // 1234.56789012 is shown as 1234.56789.
    if (!beginCall(OP_AnalogOutFrequencySet, "%d, %d, %.10g", handle, channel, hertz)) {
        return 0;
    }
    return setNodeDouble(handle, channel, kCarrier, hertz, 0, &OutputChannel::frequency);
}

int FDwfAnalogOutFrequencyGet(HDWF handle, int channel, double* hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutFrequencyGet, "%d, %d, %s", handle, channel,
                   pointerArgument(hertz))) {
        return 0;
    }
    return getNodeDouble(handle, channel, kCarrier, hertz, &OutputChannel::frequency);
}

int FDwfAnalogOutAmplitudeInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutAmplitudeInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    return reportNodeLimits(handle, channel, kCarrier, minimum, maximum, 0.0,
                            kGeneratorMaxAmplitude);
}

int FDwfAnalogOutAmplitudeSet(HDWF handle, int channel, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutAmplitudeSet, "%d, %d, %.10g", handle, channel, volts)) {
        return 0;
    }
    // Passes -HUGE_VAL where the frequency setter passes 0. The waveform code can handle a
    // negative amplitude: it turns the shape over, and outputBounds takes the absolute value so
    // that its lowest stays below its highest.
    return setNodeDouble(handle, channel, kCarrier, volts, -HUGE_VAL, &OutputChannel::amplitude);
}

int FDwfAnalogOutAmplitudeGet(HDWF handle, int channel, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutAmplitudeGet, "%d, %d, %s", handle, channel,
                   pointerArgument(volts))) {
        return 0;
    }
    // The same setting scales play mode, where the output is lastSample * amplitude + offset: a
    // sample of 0.5 with amplitude 2 and offset 1 gives 2 V.
    return getNodeDouble(handle, channel, kCarrier, volts, &OutputChannel::amplitude);
}

int FDwfAnalogOutOffsetInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutOffsetInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // The range is symmetric about 0 V, so both ends come from one constant, and changing it moves
    // both.
    return reportNodeLimits(handle, channel, kCarrier, minimum, maximum, -kGeneratorOffsetLimit,
                            kGeneratorOffsetLimit);
}

int FDwfAnalogOutOffsetSet(HDWF handle, int channel, double volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutOffsetSet, "%d, %d, %.10g", handle, channel, volts)) {
        return 0;
    }
    // The offset matters beyond a running waveform: it is the whole output for dc and the default
    // idle level, so a change here can also move an output that is at rest.
    return setNodeDouble(handle, channel, kCarrier, volts, -HUGE_VAL, &OutputChannel::offset);
}

int FDwfAnalogOutOffsetGet(HDWF handle, int channel, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutOffsetGet, "%d, %d, %s", handle, channel, pointerArgument(volts))) {
        return 0;
    }
    return getNodeDouble(handle, channel, kCarrier, volts, &OutputChannel::offset);
}

int FDwfAnalogOutSymmetryInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutSymmetryInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    return reportNodeLimits(handle, channel, kCarrier, minimum, maximum, 0.0, 100.0);
}

int FDwfAnalogOutSymmetrySet(HDWF handle, int channel, double percent) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutSymmetrySet, "%d, %d, %.10g", handle, channel, percent)) {
        return 0;
    }
    // Uses setNodeLimited with the upper limit 100 rather than setNodeDouble. At 25 a square is
    // high for the first quarter of its period and a triangle peaks at phase 0.125. At 0 or 100
    // the square's zero-width piece is dropped and the level stays at -1 or 1.
    return setNodeLimited(handle, channel, kCarrier, percent, 100, &OutputChannel::symmetry);
}

int FDwfAnalogOutSymmetryGet(HDWF handle, int channel, double* percent) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutSymmetryGet, "%d, %d, %s", handle, channel,
                   pointerArgument(percent))) {
        return 0;
    }
    return getNodeDouble(handle, channel, kCarrier, percent, &OutputChannel::symmetry);
}

int FDwfAnalogOutPhaseInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutPhaseInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // Minimum and maximum are both double pointers, so the compiler would not notice if they were
    // swapped here.
    return reportNodeLimits(handle, channel, kCarrier, minimum, maximum, 0.0, 360.0);
}

int FDwfAnalogOutPhaseSet(HDWF handle, int channel, double degrees) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutPhaseSet, "%d, %d, %.10g", handle, channel, degrees)) {
        return 0;
    }
    // The limit 360 matches the maximum that FDwfAnalogOutPhaseInfo reports. A phase of 90 shifts
    // the wave by 90 / 360 = 0.25 of a period, so a sine starts at its peak.
    return setNodeLimited(handle, channel, kCarrier, degrees, 360, &OutputChannel::phase);
}

int FDwfAnalogOutPhaseGet(HDWF handle, int channel, double* degrees) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutPhaseGet, "%d, %d, %s", handle, channel, pointerArgument(degrees))) {
        return 0;
    }
    return getNodeDouble(handle, channel, kCarrier, degrees, &OutputChannel::phase);
}

int FDwfAnalogOutDataInfo(HDWF handle, int channel, int* minimum, int* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutDataInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // These limits are ints, unlike the double ranges above, and so go through a helper of their
    // own.
    return reportDataLimits(handle, channel, kCarrier, minimum, maximum);
}

int FDwfAnalogOutDataSet(HDWF handle, int channel, double* samples, int count) {
    SIMULATOR_LOCKED;
    // The temporary from arrayArgument lives until the end of the whole condition, which covers
    // beginCall's use of its text. Keep both in one expression, since a pointer saved from it
    // beforehand could dangle.
    if (!beginCall(OP_AnalogOutDataSet, "%d, %d, %s, %d", handle, channel,
                   arrayArgument(samples, count).text, count)) {
        return 0;
    }
    // The final true is all that sets this apart from FDwfAnalogOutPlayData, which hands the same
    // helper false. In the custom shape each of n samples is held for 1 / n of the period: with 4
    // samples, phase 0.6 falls in index 2.
    return takeSamples(handle, channel, kCarrier, samples, count, true);
}

int FDwfAnalogOutPlayStatus(HDWF handle, int channel, int* free, int* lost, int* corrupted) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutPlayStatus, "%d, %d, %s, %s, %s", handle, channel,
                   pointerArgument(free), pointerArgument(lost), pointerArgument(corrupted))) {
        return 0;
    }
    // The three pointers share one type, so their order free, lost, corrupted has to be kept by
    // hand, both here and in the beginCall arguments.
    return reportPlayStatus(handle, channel, kCarrier, free, lost, corrupted);
}

int FDwfAnalogOutPlayData(HDWF handle, int channel, double* samples, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutPlayData, "%d, %d, %s, %d", handle, channel,
                   arrayArgument(samples, count).text, count)) {
        return 0;
    }
    // In play mode the waveform code reads lastSample, not customSamples, and a stopped output in
    // that mode gives 0 V whatever its idle setting.
    return takeSamples(handle, channel, kCarrier, samples, count, false);
}

// The analog I/O operations: master enable, node settings, the channel listing and readings.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_io/aio_channels.h"
#include "simulator/analog_io/aio_steps.h"
#include "simulator/calls.h"

#include <cstring>

namespace {

// These sizes repeat the 32 and 16 in the signatures below. An array parameter is only a pointer
// inside the function, so sizeof cannot give the size there, and these constants are the one bound
// copyText gets. Change them together with the signatures.
constexpr size_t kNameBuffer = 32;
constexpr size_t kLabelBuffer = 16;

// Copies text into a buffer of size bytes, cut to fit, NUL-terminated (or filling the buffer
// without a terminator, when the texts are set to be unterminated); nothing for null.
void copyText(char* buffer, size_t size, const char* text) {
    if (!buffer) {
        return;
    }
    writeLibraryText(buffer, size, text);
}

// The device for an operation on an analog I/O channel, or null after the failure was set.
Device* aioChannelDevice(HDWF handle, int channel) {
    // The handle is judged before the channel, so a call wrong in both reports the handle's
    // failure.
    Device* device = answeringDevice(handle);
    if (!device) {
        return nullptr;
    }
    // The bound is the count the simulator is set to, not the size of the aioChannels table: with
    // a count of 4, channel 4 is refused although the table describes "Supply 5" there. Callers
    // index the table and the device's node arrays with channel unchecked after this.
    if (channel < 0 || channel >= simulator.aioChannelCount) {
        fail(ERROR_CHANNEL);
        return nullptr;
    }
    return device;
}

// The device for an operation on an analog I/O node, or null after the failure was set.
Device* aioNodeDevice(HDWF handle, int channel, int node) {
    Device* device = aioChannelDevice(handle, channel);
    // The channel has to pass first, because it indexes aioNodeCount here. When it did not, device
    // is null, the test is skipped and the null returned below keeps the failure already set.
    if (device && (node < 0 || node >= simulator.aioNodeCount[channel])) {
        fail(ERROR_NODE);
        return nullptr;
    }
    return device;
}

// Each output may be null on its own, so a caller can ask for the step count alone.
void writeLimits(double minimum, double maximum, int steps, double* minimumOut, double* maximumOut,
                 int* stepsOut) {
    if (minimumOut) {
        *minimumOut = minimum;
    }
    if (maximumOut) {
        *maximumOut = maximum;
    }
    if (stepsOut) {
        *stepsOut = steps;
    }
}

} // namespace

int FDwfAnalogIOReset(HDWF handle) {
    SIMULATOR_LOCKED;
    // The call is announced before its arguments are checked, and a false answer ends it with the
    // device untouched. The other operations follow the same order, under the lock taken first.
    if (!beginCall(OP_AnalogIOReset, "%d", handle)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    powerOnAnalogIO(device->analogIO);
    return succeed();
}

int FDwfAnalogIOStatus(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOStatus, "%d", handle)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // This is where readings are taken. FDwfAnalogIOChannelNodeStatus hands out the stored ones,
    // so a supply newly set to 3.3 V keeps its old reading until the next call of this function.
    refreshAioReadings(device->analogIO);
    return succeed();
}

int FDwfAnalogIOEnableSet(HDWF handle, int masterEnable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOEnableSet, "%d, %d", handle, masterEnable)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // Any nonzero argument is kept as 1, so 2 or -1 reads back as 1. Supply voltages and currents
    // read 0 from the next status on while this is off, unless a reading is forced.
    device->analogIO.masterEnable = masterEnable != 0;
    return succeed();
}

int FDwfAnalogIOChannelCount(HDWF handle, int* channelCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelCount, "%d, %s", handle, pointerArgument(channelCount))) {
        return 0;
    }
    // The count is the same for every device; the lookup is only there to refuse a handle that
    // does not answer.
    if (!answeringDevice(handle)) {
        return 0;
    }
    if (!channelCount) {
        return fail(ERROR_PARAMETER);
    }
    *channelCount = simulator.aioChannelCount;
    return succeed();
}

int FDwfAnalogIOChannelName(HDWF handle, int channel, char name[32], char label[16]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelName, "%d, %d, %s, %s", handle, channel, pointerArgument(name),
                   pointerArgument(label))) {
        return 0;
    }
    if (!aioChannelDevice(handle, channel)) {
        return 0;
    }
    // Either buffer may be null and is then skipped, so the call succeeds even with both null,
    // unlike the calls that return a number and refuse a null pointer.
    copyText(name, kNameBuffer, aioChannels[channel].name);
    copyText(label, kLabelBuffer, aioChannels[channel].label);
    return succeed();
}

int FDwfAnalogIOChannelInfo(HDWF handle, int channel, int* nodeCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelInfo, "%d, %d, %s", handle, channel,
                   pointerArgument(nodeCount))) {
        return 0;
    }
    if (!aioChannelDevice(handle, channel)) {
        return 0;
    }
    // The count given below is the same one aioNodeDevice checks against, so every node from 0 up
    // to it, exclusive, is accepted by the node calls.
    if (!nodeCount) {
        return fail(ERROR_PARAMETER);
    }
    *nodeCount = simulator.aioNodeCount[channel];
    return succeed();
}

int FDwfAnalogIOChannelNodeName(HDWF handle, int channel, int node, char name[32], char units[16]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelNodeName, "%d, %d, %d, %s, %s", handle, channel, node,
                   pointerArgument(name), pointerArgument(units))) {
        return 0;
    }
    if (!aioNodeDevice(handle, channel, node)) {
        return 0;
    }
    copyText(name, kNameBuffer, aioChannels[channel].nodes[node].name);
    copyText(units, kLabelBuffer, aioChannels[channel].nodes[node].units);
    return succeed();
}

int FDwfAnalogIOChannelNodeInfo(HDWF handle, int channel, int node, unsigned char* nodeType) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelNodeInfo, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(nodeType))) {
        return 0;
    }
    if (!aioNodeDevice(handle, channel, node)) {
        return 0;
    }
    if (!nodeType) {
        return fail(ERROR_PARAMETER);
    }
    *nodeType = aioChannels[channel].nodes[node].type;
    return succeed();
}

int FDwfAnalogIOChannelNodeSetInfo(HDWF handle, int channel, int node, double* minimum,
                                   double* maximum, int* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelNodeSetInfo, "%d, %d, %d, %s, %s, %s", handle, channel, node,
                   pointerArgument(minimum), pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    if (!aioNodeDevice(handle, channel, node)) {
        return 0;
    }
    // A node that only reads reports 0 steps, which tells a caller it cannot be set. The steps
    // count the points, not the gaps: 0 to 5 V in 1001 steps is 1000 intervals of 5 mV.
    const AioNodeDescription& description = aioChannels[channel].nodes[node];
    writeLimits(description.setMinimum, description.setMaximum, description.setSteps, minimum,
                maximum, steps);
    return succeed();
}

int FDwfAnalogIOChannelNodeStatusInfo(HDWF handle, int channel, int node, double* minimum,
                                      double* maximum, int* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelNodeStatusInfo, "%d, %d, %d, %s, %s, %s", handle, channel,
                   node, pointerArgument(minimum), pointerArgument(maximum),
                   pointerArgument(steps))) {
        return 0;
    }
    if (!aioNodeDevice(handle, channel, node)) {
        return 0;
    }
    // These limits are only reported; refreshAioReadings neither clips nor rounds a reading to
    // them.
    const AioNodeDescription& description = aioChannels[channel].nodes[node];
    writeLimits(description.readMinimum, description.readMaximum, description.readSteps, minimum,
                maximum, steps);
    return succeed();
}

// A value for a settable node is clipped to its set limits and lands on its nearest step; a node
// that only reads keeps the value without effect, as the hardware ignores it.
int FDwfAnalogIOChannelNodeSet(HDWF handle, int channel, int node, double value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelNodeSet, "%d, %d, %d, %.10g", handle, channel, node, value)) {
        return 0;
    }
    Device* device = aioNodeDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    // This has to come before the clipping: NaN fails both comparisons there and would be stored
    // as it is, and an infinity would silently become a limit.
    if (!isFiniteNumber(value)) {
        return fail(ERROR_PARAMETER);
    }
    const AioNodeDescription& description = aioChannels[channel].nodes[node];
    // Clipping comes first because nearestSetStep expects a value within the range. On the
    // positive supply's voltage, 7 becomes 5, and 3.3021 gives 660.42 intervals, rounded to 660,
    // so 3.3. An enable has two steps from 0 to 1, so 0.4 lands on 0 and 2 on 1.
    if (description.setSteps > 0) {
        value = value < description.setMinimum   ? description.setMinimum
                : value > description.setMaximum ? description.setMaximum
                                                 : value;
        value = nearestSetStep(value, description);
    }
    // Only the setting changes here, which FDwfAnalogIOChannelNodeGet returns at once; the reading
    // is a separate array.
    device->analogIO.nodeValue[channel][node] = value;
    return succeed();
}

int FDwfAnalogIOChannelNodeStatus(HDWF handle, int channel, int node, double* value) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogIOChannelNodeStatus, "%d, %d, %d, %s", handle, channel, node,
                   pointerArgument(value))) {
        return 0;
    }
    Device* device = aioNodeDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    // Checked last, so a bad handle, channel or node is reported ahead of a null pointer.
    if (!value) {
        return fail(ERROR_PARAMETER);
    }
    *value = device->analogIO.reading[channel][node];
    return succeed();
}

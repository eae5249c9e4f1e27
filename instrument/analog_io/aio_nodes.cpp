// One analog I/O node: its reading, and its setting within the range the instrument reports.
// Every check that needs the instrument's own numbers runs before anything is set.
#include "instrument/analog_io/aio_nodes.h"

#include "errors/errors.h"
#include "instrument/analog_io/aio_node_replay.h"
#include "instrument/instrument_state.h"

#include <cstdio>

namespace {

// Descriptions name what is valid; they are formatted on the stack, as the host copies them.
constexpr size_t descriptionSize = 160;

// Raises a value error naming the valid channels or nodes unless the node exists.
void requireNodeExists(HDWF handle, int channel, int node) {
    char description[descriptionSize];
    int channelCount = 0;
    requireSuccess(FDwfAnalogIOChannelCount(handle, &channelCount), 912);
    if (channel >= channelCount) {
        if (channelCount <= 0) {
            std::snprintf(description, sizeof description,
                          "The instrument has no analog I/O channels");
        } else {
            std::snprintf(description, sizeof description, "Channel must lie within 0 and %d",
                          channelCount - 1);
        }
        raiseValueError(description, 913);
    }
    int nodeCount = 0;
    requireSuccess(FDwfAnalogIOChannelInfo(handle, channel, &nodeCount), 914);
    if (node >= nodeCount) {
        if (nodeCount <= 0) {
            std::snprintf(description, sizeof description, "Channel %d has no nodes", channel);
        } else {
            std::snprintf(description, sizeof description,
                          "Node must lie within 0 and %d for channel %d", nodeCount - 1, channel);
        }
        raiseValueError(description, 915);
    }
}

mxArray* number(double value) {
    mxArray* array = mxCreateDoubleMatrix(1, 1, mxREAL);
    *mxGetPr(array) = value;
    return array;
}

} // namespace

void readAnalogIONode(int channel, int node, mxArray* plhs[]) {
    HDWF handle = instrument.deviceHandle;
    requireNodeExists(handle, channel, node);
    requireSuccess(FDwfAnalogIOStatus(handle), 911);
    double reading = 0.0;
    requireSuccess(FDwfAnalogIOChannelNodeStatus(handle, channel, node, &reading), 916);
    plhs[0] = number(reading);
}

void setAnalogIONode(int channel, int node, double value) {
    HDWF handle = instrument.deviceHandle;
    requireNodeExists(handle, channel, node);
    double minimum = 0.0;
    double maximum = 0.0;
    int steps = 0;
    requireSuccess(
        FDwfAnalogIOChannelNodeSetInfo(handle, channel, node, &minimum, &maximum, &steps), 925);
    char description[descriptionSize];
    // A node that only reads reports no steps and no span to set (the monitors: 0, 0, 0).
    bool settable = steps >= 1 && maximum > minimum;
    if (!settable || !(value >= minimum && value <= maximum)) {
        // The name and units make the message plain; without them it still names the range.
        char name[32] = {};
        char units[16] = {};
        FDwfAnalogIOChannelNodeName(handle, channel, node, name, units);
        name[sizeof name - 1] = '\0';
        units[sizeof units - 1] = '\0';
        if (!settable) {
            std::snprintf(description, sizeof description,
                          "Node %d (%s) of channel %d only reads: its set range is empty", node,
                          name, channel);
            raiseValueError(description, 926);
        }
        const char* space = units[0] == '\0' ? "" : " ";
        std::snprintf(description, sizeof description,
                      "Value for node %d (%s) of channel %d must lie within %.6g%s%s and %.6g%s%s",
                      node, name, channel, minimum, space, units, maximum, space, units);
        raiseValueError(description, 928);
    }
    if (!canRememberAioNode(channel, node)) {
        raiseFunctionError("No room to remember one more analog I/O node for a reconnect", 927);
    }
    requireSuccess(FDwfAnalogIOChannelNodeSet(handle, channel, node, value), 929);
    rememberAioNode(channel, node, value);
}

// "aio" asked for a result: the listing's channels and nodes as a struct array, read with the
// same queries in the same order as the printed listing.
#include "errors/errors.h"
#include "instrument/analog_io/aio_nodes.h"
#include "instrument/analog_io/aio_queries_private.h"
#include "instrument/instrument_state.h"

namespace {

// The instrument family has at most a few dozen nodes; the records of one call live on the
// stack, so the struct array is made only once every query has succeeded.
constexpr int nodeLimit = 64;

struct ListedNode {
    int channel;
    int node;
    AioChannelInfo channelInfo;
    AioNodeInfo info;
};

// The fields in the order of their names in the struct array.
enum Field { Channel, Node, ChannelName, Label, NodeName, Units, Value, SetRange, ReadRange };

mxArray* numbers(const double* values, int count) {
    mxArray* array = mxCreateDoubleMatrix(1, static_cast<mwSize>(count), mxREAL);
    double* data = mxGetPr(array);
    for (int index = 0; index < count; ++index) {
        data[index] = values[index];
    }
    return array;
}

mxArray* number(double value) {
    return numbers(&value, 1);
}

mxArray* range(const AioLimits& limits) {
    const double values[] = {limits.minimum, limits.maximum, static_cast<double>(limits.steps)};
    return numbers(values, 3);
}

} // namespace

void listAnalogIONodes(mxArray* plhs[]) {
    HDWF handle = instrument.deviceHandle;
    ListedNode listed[nodeLimit];
    int listedCount = 0;
    int channelCount = fetchAioReadingsAndChannelCount(handle);
    for (int channel = 0; channel < channelCount; ++channel) {
        AioChannelInfo channelInfo;
        describeAioChannel(handle, channel, &channelInfo);
        for (int node = 0; node < channelInfo.nodeCount; ++node) {
            if (listedCount == nodeLimit) {
                raiseFunctionError("The instrument has more than 64 analog I/O nodes, more than "
                                   "aio returns; aio without a result prints them all",
                                   488);
            }
            ListedNode& entry = listed[listedCount++];
            entry.channel = channel;
            entry.node = node;
            entry.channelInfo = channelInfo;
            describeAioNode(handle, channel, node, &entry.info);
        }
    }

    // The hosts take the names as char**, not as constant texts.
    const char* fieldNames[] = {"channel", "node",  "channelName", "label",    "nodeName",
                                "units",   "value", "setRange",    "readRange"};
    mxArray* table = mxCreateStructMatrix(1, static_cast<mwSize>(listedCount),
                                          sizeof fieldNames / sizeof fieldNames[0], fieldNames);
    for (int index = 0; index < listedCount; ++index) {
        const ListedNode& entry = listed[index];
        mwIndex element = static_cast<mwIndex>(index);
        mxSetFieldByNumber(table, element, Channel, number(entry.channel));
        mxSetFieldByNumber(table, element, Node, number(entry.node));
        mxSetFieldByNumber(table, element, ChannelName, mxCreateString(entry.channelInfo.name));
        mxSetFieldByNumber(table, element, Label, mxCreateString(entry.channelInfo.label));
        mxSetFieldByNumber(table, element, NodeName, mxCreateString(entry.info.name));
        mxSetFieldByNumber(table, element, Units, mxCreateString(entry.info.units));
        mxSetFieldByNumber(table, element, Value, number(entry.info.reading));
        mxSetFieldByNumber(table, element, SetRange, range(entry.info.set));
        mxSetFieldByNumber(table, element, ReadRange, range(entry.info.read));
    }
    plhs[0] = table;
}

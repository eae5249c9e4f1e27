// The analog I/O listing: every channel and node with its reading and limits, as console text.
#include "instrument/analog_io/aio_listing.h"
#include "instrument/analog_io/aio_queries_private.h"
#include "instrument/instrument_state.h"
#include "platform/host.h"

// Prints straight from the queries, channel by channel and node by node, and keeps no records. The
// status fetch must come first, since the node readings printed later come from it. A query that
// raises part-way ends the listing with the earlier lines already printed.
void listAnalogIO() {
    HDWF handle = instrument.deviceHandle;
    int channelCount = fetchAioReadingsAndChannelCount(handle);
    mexPrintf("AIO Channel Count: %d\n", channelCount);
    for (int channel = 0; channel < channelCount; ++channel) {
        AioChannelInfo channelInfo;
        describeAioChannel(handle, channel, &channelInfo);
        mexPrintf("\nAIO %d: %s\t(%s)\n", channel, channelInfo.name, channelInfo.label);
        for (int node = 0; node < channelInfo.nodeCount; ++node) {
            AioNodeInfo info;
            describeAioNode(handle, channel, node, &info);
            // The steps are integers, so %.2d pads them to two digits: 5 prints as 05.
            mexPrintf("\tNode %d: %s\t(%s)\t\tMode:%d\tStatus: %.4f"
                      "\tMin/Max/Step(set):[%.2f,%.2f,%.2d]\tMin/Max/Step(get):[%.2f,%.2f,%.2d]\n",
                      node, info.name, info.units, static_cast<int>(info.type), info.reading,
                      info.set.minimum, info.set.maximum, info.set.steps, info.read.minimum,
                      info.read.maximum, info.read.steps);
        }
    }
}

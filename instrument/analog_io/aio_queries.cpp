// The queries behind the listing of "aio": every buffer and number is cleared before its
// query, and texts are cut at the end of their buffers.
#include "instrument/analog_io/aio_queries_private.h"

#include "errors/errors.h"

int fetchAioReadingsAndChannelCount(HDWF handle) {
    // Without fresh readings the listing would show stale ones, and a failed count would list
    // an unplugged instrument as one without channels: both raise instead.
    requireSuccess(FDwfAnalogIOStatus(handle), 481);
    int channelCount = 0;
    requireSuccess(FDwfAnalogIOChannelCount(handle, &channelCount), 484);
    return channelCount;
}

void describeAioChannel(HDWF handle, int channel, AioChannelInfo* info) {
    *info = AioChannelInfo{};
    FDwfAnalogIOChannelName(handle, channel, info->name, info->label);
    info->name[sizeof info->name - 1] = '\0';
    info->label[sizeof info->label - 1] = '\0';
    requireSuccess(FDwfAnalogIOChannelInfo(handle, channel, &info->nodeCount), 486);
}

void describeAioNode(HDWF handle, int channel, int node, AioNodeInfo* info) {
    *info = AioNodeInfo{};
    FDwfAnalogIOChannelNodeName(handle, channel, node, info->name, info->units);
    info->name[sizeof info->name - 1] = '\0';
    info->units[sizeof info->units - 1] = '\0';
    FDwfAnalogIOChannelNodeInfo(handle, channel, node, &info->type);
    FDwfAnalogIOChannelNodeSetInfo(handle, channel, node, &info->set.minimum, &info->set.maximum,
                                   &info->set.steps);
    FDwfAnalogIOChannelNodeStatusInfo(handle, channel, node, &info->read.minimum,
                                      &info->read.maximum, &info->read.steps);
    requireSuccess(FDwfAnalogIOChannelNodeStatus(handle, channel, node, &info->reading), 487);
}

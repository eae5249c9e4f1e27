// What the listing of "aio" reads of each analog I/O channel and node, shared by the printed
// listing and the struct array.
#pragma once

#include "platform/dwf.h"

// The limits of one node, for setting or for reading it.
struct AioLimits {
    double minimum;
    double maximum;
    int steps;
};

struct AioChannelInfo {
    char name[32];
    char label[16];
    int nodeCount;
};

struct AioNodeInfo {
    char name[32];
    char units[16];
    unsigned char type;
    AioLimits set;
    AioLimits read;
    double reading;
};

// Fetches fresh readings (API error 481) and returns the channel count (484).
int fetchAioReadingsAndChannelCount(HDWF handle);

// The channel's name and label (empty when they cannot be read) and its node count: a failed
// count raises the API error 486 rather than show the channel without nodes.
void describeAioChannel(HDWF handle, int channel, AioChannelInfo* info);

// The node's name, units, type and limits (empty or 0 when they cannot be read) and its present
// reading: a failed reading raises the API error 487 rather than show a value never read.
void describeAioNode(HDWF handle, int channel, int node, AioNodeInfo* info);

// A call on one analog-in channel: the channel checked, and the part of its last fetch that a
// status call reads.
#pragma once

#include "platform/dwf.h"
#include "simulator/state.h"

#include <vector>

// The answering device for a call on channel, or null after the failure was set.
Device* inputChannelDevice(HDWF handle, int channel);
// Samples [first, first + count) of the last fetch of channel for out (null only with a count
// of 0), or null after the failure was set.
const std::vector<double>* fetchedRange(HDWF handle, int channel, const void* out, int first,
                                        int count);

// The floor of a readout: the library calls of a two-channel "in", made by a plain loop.
#pragma once

#include "platform/dwf.h"

// Runs one acquisition on the configured instrument and reads device channel 1 into
// channelOne and device channel 0 into channelTwo, sampleCount samples each, with the calls
// and in the order of the module's read mode 12, but without checks or warnings. Both arrays
// must hold sampleCount doubles.
void plainReadout(HDWF handle, double* channelOne, double* channelTwo, int sampleCount);

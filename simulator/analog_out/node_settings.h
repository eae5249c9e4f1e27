// The work of the generator's node setters and getters, shared by the node calls and by the
// library's older carrier-only forms (FDwfAnalogOutFrequencySet ...). Each returns the call's
// result with the last error set.
#pragma once

#include "platform/dwf.h"
#include "simulator/analog_out/held_configuration.h"
#include "simulator/calls.h"
#include "simulator/state.h"

int setNodeEnable(HDWF handle, int channel, int node, int enable);
int setNodeFunction(HDWF handle, int channel, int node, unsigned char function);
// A finite double setting of at least minimum on the channels named; the frequency, amplitude
// and offset play on (see HeldChange).
int setNodeDouble(HDWF handle, int channel, int node, double value, double minimum,
                  double (OutputChannel::*field)[kOutputNodes]);
// A data block: the last sample is the channels' newest (play mode); a custom period too.
int takeSamples(HDWF handle, int channel, int node, const double* samples, int count,
                bool customPeriod);
int reportPlayStatus(HDWF handle, int channel, int node, int* free, int* lost, int* corrupted);

// Sets one setting on the channels named, within [minimum, maximum], in the configuration held;
// apply writes it into one channel's, and the change stops a playing channel.
template <typename Apply>
int setHeldWithin(HDWF handle, int channel, int node, double value, double minimum, double maximum,
                  Apply apply) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (!isFiniteNumber(value) || value < minimum || value > maximum) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        apply(heldOutput(*device, c));
        heldChanged(*device, c, CHANGE_STOPS);
    }
    return succeed();
}

// Writes a node's limits, low to high, through the pointers given (each may be null); one
// channel only.
template <typename T>
int reportNodeLimits(HDWF handle, int channel, int node, T* minimum, T* maximum, T low, T high) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (channel < 0) {
        return fail(ERROR_CHANNEL);
    }
    if (minimum) {
        *minimum = low;
    }
    if (maximum) {
        *maximum = high;
    }
    return succeed();
}

// The sizes of a node's data block: 1 to the most samples of a custom period; one channel only.
int reportDataLimits(HDWF handle, int channel, int node, int* minimum, int* maximum);

// Symmetry or phase, from 0 to high, on the channels named; a change stops a playing channel.
int setNodeLimited(HDWF handle, int channel, int node, double value, double high,
                   double (OutputChannel::*field)[kOutputNodes]);
// The device for a call on one channel's node (not -1) with out checked, or null after the
// failure was set.
Device* oneChannelDevice(HDWF handle, int channel, int node, const void* out);

int getNodeEnable(HDWF handle, int channel, int node, int* enable);
int getNodeFunction(HDWF handle, int channel, int node, unsigned char* function);
int getNodeDouble(HDWF handle, int channel, int node, double* value,
                  double (OutputChannel::*field)[kOutputNodes]);
// The functions the generator knows, one bit each (1 << function).
unsigned int knownFunctions();

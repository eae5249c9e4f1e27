// The generator's node settings: checks, the configuration held they write, and getters that
// read it back.
#include "simulator/exported.h"

#include "simulator/analog_in/wiring.h"
#include "simulator/analog_out/held_configuration.h"
#include "simulator/analog_out/node_settings.h"
#include "simulator/analog_out/waveform.h"
#include "simulator/calls.h"

namespace {

// Functions the generator knows: dc, sine, square, triangle, ramp up, ramp down, noise,
// custom, play.
bool isKnownFunction(unsigned char function) {
    // The numbers up to kFunctionNoise are taken as one unbroken range, while custom and play are
    // tested by value. setNodeFunction and knownFunctions both ask here, so a function added here
    // is accepted and reported together.
    return function <= kFunctionNoise || function == kFunctionCustom || function == kFunctionPlay;
}

} // namespace

Device* oneChannelDevice(HDWF handle, int channel, int node, const void* out) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return nullptr;
    }
    // A channel of -1 can pass outputDevice, since setters use it for both channels, but a getter
    // has one value to write and heldOutput would index with -1. The device is looked up first, so
    // its failure is the one reported when several arguments are bad.
    if (channel < 0) {
        fail(ERROR_CHANNEL);
        return nullptr;
    }
    if (!out) {
        fail(ERROR_PARAMETER);
        return nullptr;
    }
    return device;
}

int setNodeLimited(HDWF handle, int channel, int node, double value, double high,
                   double (OutputChannel::*field)[kOutputNodes]) {
    // Zero and high are both accepted. The lambda holds references to this call's arguments, which
    // is enough because setHeldWithin runs it before returning.
    return setHeldWithin(handle, channel, node, value, 0, high,
                         [&](OutputChannel& held) { (held.*field)[node] = value; });
}

int reportDataLimits(HDWF handle, int channel, int node, int* minimum, int* maximum) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    // The lookup above serves only to size the buffer of this device; reportNodeLimits looks the
    // device up again and refuses channel -1.
    return reportNodeLimits(handle, channel, node, minimum, maximum, 1, generatorBufferOf(*device));
}

unsigned int knownFunctions() {
    unsigned int bits = 0;
    // Stopping at 32 keeps the shift inside the mask, and 1u keeps bit 31 well defined. Function
    // 1, for example, gives bit 1, the value 2.
    for (unsigned int function = 0; function < 32; ++function) {
        bits |= isKnownFunction(static_cast<unsigned char>(function)) ? 1u << function : 0u;
    }
    return bits;
}

int setNodeEnable(HDWF handle, int channel, int node, int enable) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    // The model plays the carrier alone: a modulation node cannot be switched on.
    if (node != 0 && enable != 0) {
        return fail(ERROR_NOT_SUPPORTED);
    }
    int first, last;
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        heldOutput(*device, c).nodeEnabled[node] = enable != 0;
        // This runs even when the node already had that setting, so with auto-configure on,
        // switching off a modulation node that is off still stops a playing channel.
        heldChanged(*device, c, CHANGE_STOPS);
    }
    return succeed();
}

int setNodeFunction(HDWF handle, int channel, int node, unsigned char function) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (!isKnownFunction(function)) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        OutputChannel& held = heldOutput(*device, c);
        held.function[node] = function;
        if (function == kFunctionNoise) {
            // The counter is shared by the whole simulator and steps once per channel, so two
            // channels never share a draw: from 4, a call on both gives 5 and 6. Setting noise
            // again draws anew. The seed must be written before heldChanged, which may copy the
            // held configuration to the playing channel.
            held.noiseSeed = ++simulator.noiseDraws;
        }
        heldChanged(*device, c, CHANGE_STOPS);
    }
    return succeed();
}

int setNodeDouble(HDWF handle, int channel, int node, double value, double minimum,
                  double (OutputChannel::*field)[kOutputNodes]) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    // NaN compares false with everything, so the minimum alone would let it through. There is no
    // upper bound here.
    if (!isFiniteNumber(value) || value < minimum) {
        return fail(ERROR_PARAMETER);
    }
    int first, last;
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        (heldOutput(*device, c).*field)[node] = value;
        heldChanged(*device, c, CHANGE_PLAYS_ON);
    }
    return succeed();
}

int takeSamples(HDWF handle, int channel, int node, const double* samples, int count,
                bool customPeriod) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    // Only a custom period has to fit the generator's buffer; a played block may be longer. A
    // count of at least 1 is also what makes samples[count - 1] valid below.
    if (!samples || count <= 0 || (customPeriod && count > generatorBufferOf(*device))) {
        return fail(ERROR_PARAMETER);
    }
    // The whole block is checked before a channel is touched, so one bad sample leaves both
    // channels as they were.
    for (int i = 0; i < count; ++i) {
        if (!isFiniteNumber(samples[i])) {
            return fail(ERROR_PARAMETER);
        }
    }
    int first, last;
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        OutputChannel& held = heldOutput(*device, c);
        held.lastSample = samples[count - 1];
        if (customPeriod && node == 0) {
            held.customSamples.assign(samples, samples + count);
            heldChanged(*device, c, CHANGE_PLAYS_ON);
        }
        // Played blocks stream to the channel as it plays, whatever auto-configure says.
        noteOutputChange(*device, c);
        // Written directly because applyHeld keeps the playing channel's own last sample and would
        // not bring the held one over. The change is noted first, so that the low-passes start
        // from the old output.
        device->outputs[c].lastSample = samples[count - 1];
    }
    return succeed();
}

int reportPlayStatus(HDWF handle, int channel, int node, int* free, int* lost, int* corrupted) {
    Device* device = outputDevice(handle, channel, node);
    if (!device) {
        return 0;
    }
    if (channel < 0) {
        return fail(ERROR_CHANNEL);
    }
    // Played blocks are taken at once, so the whole room is always free.
    if (free) {
        *free = kPlayRoom;
    }
    if (lost) {
        *lost = 0;
    }
    if (corrupted) {
        *corrupted = 0;
    }
    return succeed();
}

// This and the getters below read the held configuration: with auto-configure off, a new value
// reads back before the channel plays it.
int getNodeEnable(HDWF handle, int channel, int node, int* enable) {
    Device* device = oneChannelDevice(handle, channel, node, enable);
    if (!device) {
        return 0;
    }
    *enable = heldOutput(*device, channel).nodeEnabled[node];
    return succeed();
}

int getNodeFunction(HDWF handle, int channel, int node, unsigned char* function) {
    Device* device = oneChannelDevice(handle, channel, node, function);
    if (!device) {
        return 0;
    }
    *function = heldOutput(*device, channel).function[node];
    return succeed();
}

int getNodeDouble(HDWF handle, int channel, int node, double* value,
                  double (OutputChannel::*field)[kOutputNodes]) {
    Device* device = oneChannelDevice(handle, channel, node, value);
    if (!device) {
        return 0;
    }
    *value = (heldOutput(*device, channel).*field)[node];
    return succeed();
}

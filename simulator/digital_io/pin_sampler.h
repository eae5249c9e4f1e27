// Reading the pins at a run of ticks in increasing order, as the logic analyzer and the trigger
// detectors do, with a cursor into each history so that each sample costs the same.
#pragma once

#include "simulator/state.h"

struct PinSampler {
    const Device* device;
    size_t snapshot;                   // index of the snapshot in effect
    size_t protocolNext[kDigitalPins]; // edges of the protocol engine at or before the tick
    size_t peerNext[kDigitalPins];     // edges of the peers at or before the tick
};

// A sampler of device's pins, placed at tick.
PinSampler samplerAt(const Device& device, int64_t tick);
// The 16 levels at tick, bit k being DIO k; tick never less than the last one asked.
uint32_t sampleWord(PinSampler& sampler, int64_t tick);
// The snapshot in effect at tick.
const PinSnapshot& snapshotAt(const Device& device, int64_t tick);

// Records the settings the device holds now (static I/O, patterns, outside world) as what the
// pins show from the current tick on.
void recordPinChange(Device& device);

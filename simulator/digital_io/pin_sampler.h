// Reading the pins at a run of ticks in increasing order, as the logic analyzer and the trigger
// detectors do, with a cursor into each history so that each sample costs the same.
#pragma once

#include "simulator/state.h"

struct PinSampler {
    const Device* device;
    size_t snapshot;                   // index of the snapshot in effect
    size_t protocolNext[kDigitalPins]; // edges of the protocol engine at or before the tick
    size_t peerNext[kDigitalPins];     // edges of the peers at or before the tick
    // Under the snapshot in effect: the pins whose level may change from tick to tick, and the
    // drives of the others, worked out once.
    uint32_t changing;
    uint32_t steadyLow;
    uint32_t steadyHigh;
    bool jumpered;
    int64_t quietUntil; // with no pin changing: the tick of the next snapshot, else -1
};

// A sampler of device's pins, placed at tick.
PinSampler samplerAt(const Device& device, int64_t tick);
// The 16 levels at tick, bit k being DIO k; tick never less than the last one asked.
uint32_t sampleWord(PinSampler& sampler, int64_t tick);
// The snapshot in effect at tick.
const PinSnapshot& snapshotAt(const Device& device, int64_t tick);

// With every pin steady from tick on, the first index of a grid (sample k at origin + k * step)
// past the steady span, at most limit; else index + 1. For the trigger searches, which have
// nothing to look at while no pin can change.
int64_t nextIndexToLook(const PinSampler& sampler, int64_t index, int64_t origin, int64_t step,
                        int64_t limit);

// Records the settings the device holds now (static I/O, patterns, outside world) as what the
// pins show from the current tick on.
void recordPinChange(Device& device);

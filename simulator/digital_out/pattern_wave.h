// What one pattern generator channel drives at a tick, from the settings and the start in
// effect then.
#pragma once

#include "simulator/state.h"

// The channel's drive (PinDrive) at tick under snapshot; only for an enabled channel.
uint8_t patternDrive(const PinSnapshot& snapshot, int channel, int64_t tick);
// Whether the pattern generator has runs left at tick (started and not past its last run).
bool patternRunning(const PinSnapshot& snapshot, int64_t tick);

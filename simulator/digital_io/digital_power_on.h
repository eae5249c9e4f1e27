// The digital half's power-on, at every open of a device and at the simulator's reset.
#pragma once

#include "simulator/state.h"

// The static I/O, the pattern generator and the logic analyzer at power-on; the outside world
// (signals, jumpers, pull-ups) and the pins' history stay.
void powerOnDigital(Device& device);
// The logic analyzer's settings at power-on, with the device's largest digital buffer.
LogicSettings poweredOnLogic(const Device& device);
// A pattern generator channel at power-on.
PatternChannel poweredOnPatternChannel();
// The largest logic analyzer buffer of the device in the configuration it is open in.
int largestDigitalBuffer(const Device& device);
// The most custom bits of one pattern channel in that configuration.
int largestPatternBits(const Device& device);

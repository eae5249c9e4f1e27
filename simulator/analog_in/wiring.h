// What each input sees of the outputs: an output directly, through a first-order low-pass (an
// RC network), or none.
#pragma once

#include "simulator/state.h"

#include <cstdint>

// Volts of the generator at input channel at tick, before the input's own signal and noise.
double seenVoltage(const Device& device, int input, int64_t tick);
// The lowest and highest of seenVoltage from now on, while the outputs keep their settings.
void seenBounds(const Device& device, int input, double* lowest, double* highest);
// Called before anything the output plays changes (at the present tick): the low-passes that
// see it take their present value as their new starting point.
void noteOutputChange(Device& device, int output);
// The same for a change that takes effect at tick, from now on.
void noteOutputChangeAt(Device& device, int output, int64_t tick);

// The digital runs that callgrind counts: each a function of its own name, which run_bench.sh
// hands to callgrind's --toggle-collect, so that setup and warm-up stay out of the count.
#pragma once

#include "bench/digital_scenario.h"

extern "C" {
void benchCountedDigitalModule(ModuleRun* module);
void benchCountedDigitalPlain(const DigitalCase* digitalCase, HDWF handle);
}

// The runs that callgrind counts: each a function of its own name, which run_bench.sh hands
// to callgrind's --toggle-collect, so that setup and warm-up stay out of the count.
#pragma once

#include "bench/readout_scenario.h"

extern "C" {
void benchCountedModuleReadout();
void benchCountedBareModuleReadout(BareModuleReadout* bare);
void benchCountedPlainReadout(PlainReadout* plain);
void benchCountedPlainReadoutIntoHostArrays(PlainReadoutIntoHostArrays* plain);
}

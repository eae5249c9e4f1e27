// The counted digital runs, in a file of their own so that the compiler cannot inline or clone
// them into their callers and callgrind finds each under its name.
#include "bench/digital_instruction_targets.h"

extern "C" {

void benchCountedDigitalModule(ModuleRun* module) {
    module->run();
}

void benchCountedDigitalPlain(const DigitalCase* digitalCase, HDWF handle) {
    digitalCase->plain(handle);
}
}

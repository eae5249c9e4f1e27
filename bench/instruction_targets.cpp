// The counted runs, in a file of their own so that the compiler cannot inline or clone them
// into their callers and callgrind finds each under its name.
#include "bench/instruction_targets.h"

extern "C" {

void benchCountedModuleReadout() {
    moduleReadout();
}

void benchCountedBareModuleReadout(BareModuleReadout* bare) {
    bare->run();
}

void benchCountedPlainReadout(PlainReadout* plain) {
    plain->run();
}

void benchCountedPlainReadoutIntoHostArrays(PlainReadoutIntoHostArrays* plain) {
    plain->run();
}
}

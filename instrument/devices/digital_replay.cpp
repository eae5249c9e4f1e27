// The digital settings set again after a reopen, in the order a circuit needs them: the static
// levels, then the patterns that clock it, then the logic analyzer that watches it.
#include "instrument/devices/digital_replay.h"

#include "instrument/digital_in/logic_setup.h"
#include "instrument/digital_io/dio_pins.h"
#include "instrument/digital_out/pattern_program.h"

void markDigitalForReplay() {
    markDioForReplay();
    markPatternsForReplay();
    markLogicForReplay();
}

void replayDigital(const CallTargets& targets) {
    replayDioPins(targets);
    replayPatterns(targets);
    replayLogic();
}

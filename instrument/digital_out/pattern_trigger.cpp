// The acquisition triggered by the pattern generator: "in" and "start" arm the scope, then
// start the patterns, so that the patterns' first tick is the trigger's sample.
#include "instrument/digital_out/pattern_trigger.h"

#include "errors/errors.h"
#include "instrument/analog_in/arm_wait.h"
#include "instrument/digital_out/pattern_program.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_digital_codes.h"

bool triggeredByPattern() {
    return instrument.storedSettings.triggerSource == triggerSourcePatternStart;
}

void preparePatternTrigger(HDWF handle) {
    if (patternPins() == 0) {
        raiseFunctionError("The trigger 'pattern' needs a pattern: set one with "
                           "scopegate('pattern', pin, ...) first",
                           1391);
    }
    stopPatterns(handle, 1393);
    holdStoppedPatterns();
}

bool startPatternsOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle)) {
    if (!waitUntilArmed(handle, stoppedOnInterrupt, 1395,
                        "The acquisition triggered before the patterns started", 1397)) {
        resumeHeldPatterns();
        return false;
    }
    startPatterns(handle, 1399);
    releaseStoppedPatterns();
    return true;
}

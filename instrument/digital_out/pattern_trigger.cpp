// The acquisition triggered by the pattern generator: "in" and "start" arm the scope, then
// start the patterns, so that the patterns' first tick is the trigger's sample.
#include "instrument/digital_out/pattern_trigger.h"

#include "errors/errors.h"
#include "errors/undo_on_raise.h"
#include "instrument/digital_out/pattern_program.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"
#include "platform/dwf_digital_codes.h"

namespace {

// Every way out between the stop for the trigger and the start once armed: the patterns
// without end play again, so that the circuit they clock never sees them silently stopped. A
// burst stays at its idle levels, as after it played, until a call plays it. Should the start
// fail, the patterns count as taken away, and the next call plays them again as after a
// reconnect.
void resumePatternsStoppedForTrigger() {
    if (instrument.patterns.runSeconds != 0.0) {
        return;
    }
    if (FDwfDigitalOutConfigure(instrument.deviceHandle, 1) == 1) {
        return;
    }
    markPatternsForReplay();
}

} // namespace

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
    undoOnRaise(resumePatternsStoppedForTrigger);
}

bool startPatternsOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle)) {
    DwfState state = stateReady;
    do {
        if (stoppedOnInterrupt(handle)) {
            keepOnRaise(resumePatternsStoppedForTrigger);
            resumePatternsStoppedForTrigger();
            return false;
        }
        state = stateReady;
        requireSuccess(FDwfAnalogInStatus(handle, 1, &state), 1395);
    } while (state == stateReady || state == stateConfiguring || state == statePrefilling ||
             state == stateWaiting);
    if (state != stateArmed) {
        // Only the auto-timeout can trigger it before the patterns start.
        FDwfAnalogInConfigure(handle, 0, 0);
        raiseFunctionError("The acquisition triggered before the patterns started", 1397);
    }
    startPatterns(handle, 1399);
    keepOnRaise(resumePatternsStoppedForTrigger);
    return true;
}

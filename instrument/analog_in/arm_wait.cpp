// Waiting for the acquisition to be armed: the trigger source that starts it must not start
// before, or the acquisition would miss its first sample.
#include "instrument/analog_in/arm_wait.h"

#include "errors/errors.h"
#include "platform/dwf_codes.h"

bool waitUntilArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle), int statusPosition,
                    const char* triggeredText, int triggeredPosition) {
    DwfState state = stateReady;
    do {
        if (stoppedOnInterrupt(handle)) {
            return false;
        }
        state = stateReady;
        requireSuccess(FDwfAnalogInStatus(handle, 1, &state), statusPosition);
    } while (state == stateReady || state == stateConfiguring || state == statePrefilling ||
             state == stateWaiting);
    if (state != stateArmed) {
        FDwfAnalogInConfigure(handle, 0, 0);
        raiseFunctionError(triggeredText, triggeredPosition);
    }
    return true;
}

// The acquisition triggered by the generator: "in" arms the acquisition, then starts the
// waveforms, so that the trigger output's first sample is the trigger's sample.
#include "instrument/analog_in/generator_trigger.h"

#include "errors/errors.h"
#include "instrument/analog_out/waveform.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"

namespace {

// The library's trigger sources of its first and second analog output.
constexpr unsigned char sourceFirstOutput = 7;
constexpr unsigned char sourceSecondOutput = 8;

int triggerOutputChannel() {
    return instrument.storedSettings.triggerSource == sourceSecondOutput ? 1 : 0;
}

} // namespace

bool triggeredByGenerator() {
    unsigned char source = instrument.storedSettings.triggerSource;
    return source == sourceFirstOutput || source == sourceSecondOutput;
}

void prepareGeneratorTrigger(HDWF handle) {
    if (!playsWaveform(triggerOutputChannel())) {
        raiseFunctionError(triggerOutputChannel() == 1
                               ? "The trigger output 'out1' plays no waveform: set one with "
                                 "scopegate('wave', 1, ...) first"
                               : "The trigger output 'out2' plays no waveform: set one with "
                                 "scopegate('wave', 2, ...) first",
                           891);
    }
    stopWaveforms(handle, 892);
}

bool startWaveformsOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle)) {
    DwfState state = stateReady;
    do {
        if (stoppedOnInterrupt(handle)) {
            return false;
        }
        state = stateReady;
        requireSuccess(FDwfAnalogInStatus(handle, 1, &state), 893);
    } while (state == stateReady || state == stateConfiguring || state == statePrefilling ||
             state == stateWaiting);
    if (state != stateArmed) {
        // Only the auto-timeout can trigger it before the waveform starts.
        FDwfAnalogInConfigure(handle, 0, 0);
        raiseFunctionError("The acquisition triggered before the generator started", 895);
    }
    startWaveforms(handle, 897, -1);
    return true;
}

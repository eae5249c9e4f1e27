// The acquisition triggered by the generator: "in" arms the acquisition, then starts the
// waveforms, so that the trigger output's first sample is the trigger's sample.
#include "instrument/analog_in/generator_trigger.h"

#include "errors/errors.h"
#include "errors/undo_on_raise.h"
#include "instrument/analog_in/arm_wait.h"
#include "instrument/analog_out/waveform.h"
#include "instrument/instrument_state.h"

namespace {

// The library's trigger sources of its first and second analog output.
constexpr unsigned char sourceFirstOutput = 7;
constexpr unsigned char sourceSecondOutput = 8;

int triggerOutputChannel() {
    return instrument.storedSettings.triggerSource == sourceSecondOutput ? 1 : 0;
}

// Every way out between the stop for the trigger and the start once armed: the waveforms
// without end play again, so that the circuit never sees a silently stopped generator. A
// burst stays at its offset, as after it played, until a call plays it. Should the start
// fail, they count as stopped, and the next call plays them again as after a reconnect.
void resumeWaveformsStoppedForTrigger() {
    bool first = playsContinuousWaveform(0);
    bool second = playsContinuousWaveform(1);
    if (startOutputs(instrument.deviceHandle, first, second) == 1) {
        return;
    }
    for (int outputChannel = 0; outputChannel < 2; ++outputChannel) {
        if (outputChannel == 0 ? first : second) {
            instrument.outputs[outputChannel].replayPending = true;
        }
    }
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
    undoOnRaise(resumeWaveformsStoppedForTrigger);
}

bool startWaveformsOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle)) {
    if (!waitUntilArmed(handle, stoppedOnInterrupt, 893,
                        "The acquisition triggered before the generator started", 895)) {
        keepOnRaise(resumeWaveformsStoppedForTrigger);
        resumeWaveformsStoppedForTrigger();
        return false;
    }
    startWaveforms(handle, 897, -1);
    keepOnRaise(resumeWaveformsStoppedForTrigger);
    return true;
}

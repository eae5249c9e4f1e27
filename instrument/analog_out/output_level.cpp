// The output level: one block of equal samples streamed to an output in play mode, after
// putting back play mode where a waveform played.
#include "instrument/analog_out/output_level.h"
#include "errors/errors.h"
#include "errors/undo_on_raise.h"
#include "instrument/analog_out/output_replay.h"
#include "instrument/analog_out/play_mode.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"

namespace {
constexpr int blockSize = 4096; // 4.096 ms at the outputs' 1 MHz

// Puts the output back into the bring-up's play mode, which a waveform left, and starts it.
void restorePlayMode(HDWF handle, int outputChannel) {
    requireSuccess(FDwfAnalogOutNodeFunctionSet(handle, outputChannel, carrierNode, playFunction),
                   881);
    requireSuccess(
        FDwfAnalogOutNodeFrequencySet(handle, outputChannel, carrierNode, outputSampleRate), 882);
    requireSuccess(
        FDwfAnalogOutNodeAmplitudeSet(handle, outputChannel, carrierNode, outputAmplitude), 883);
    requireSuccess(FDwfAnalogOutNodeOffsetSet(handle, outputChannel, carrierNode, 0.0), 884);
    requireSuccess(FDwfAnalogOutRunSet(handle, outputChannel, 0.0), 885);
    requireSuccess(FDwfAnalogOutRepeatSet(handle, outputChannel, 0), 886);
    requireSuccess(FDwfAnalogOutConfigure(handle, outputChannel, 1), 887);
    instrument.waveformOnDevice[outputChannel] = false;
}

// The output whose play mode is being put back, for the undo of a failure part-way.
int outputLeavingWaveform = -1;

// A failure part-way has left the waveform stopped or half-changed: it counts as not played,
// so that the next call plays it again, as after a reconnect, and never as silently playing.
void replayWaveformLeftPartSet() {
    instrument.outputs[outputLeavingWaveform].replayPending = true;
}

} // namespace

void playLevel(HDWF handle, int outputChannel, double outputVoltage) {
    DwfState state = 0;
    int free = 0;
    int lost = 0;
    int corrupted = 0;
    FDwfAnalogOutStatus(handle, outputChannel, &state);
    FDwfAnalogOutNodePlayStatus(handle, outputChannel, carrierNode, &free, &lost, &corrupted);

    double block[blockSize];
    for (double& sample : block) {
        sample = outputVoltage / outputAmplitude;
    }
    requireSuccess(FDwfAnalogOutNodePlayData(handle, outputChannel, carrierNode, block, blockSize),
                   472);
}

void setOutputLevel(int outputChannel, double outputVoltage) {
    HDWF handle = instrument.deviceHandle;
    if (instrument.waveformOnDevice[outputChannel]) {
        outputLeavingWaveform = outputChannel;
        undoOnRaise(replayWaveformLeftPartSet);
        restorePlayMode(handle, outputChannel);
        keepOnRaise(replayWaveformLeftPartSet);
    }
    playLevel(handle, outputChannel, outputVoltage);
    // The level counts only once it is played: after a refused play the last setting stays
    // the one a reopen restores.
    instrument.outputs[outputChannel] =
        OutputSetting{OutputKind::Level, false, 0, outputVoltage, {}};
}

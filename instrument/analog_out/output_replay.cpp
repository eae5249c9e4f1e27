// The output settings played again after a reopen: each output's last level or waveform.
#include "instrument/analog_out/output_replay.h"

#include "instrument/analog_out/waveform.h"
#include "instrument/instrument_state.h"

namespace {
constexpr int outputCount = 2;
} // namespace

void replayOutputs(int skippedChannel) {
    HDWF handle = instrument.deviceHandle;
    for (int outputChannel = 0; outputChannel < outputCount; ++outputChannel) {
        OutputSetting& setting = instrument.outputs[outputChannel];
        if (outputChannel == skippedChannel || !setting.replayPending) {
            continue;
        }
        // A replay that already failed once gets this one more try: should it fail again, the
        // output is forgotten before the error ends the call, so that no later call is refused
        // for it.
        OutputSetting kept = setting;
        kept.failedReplays += 1;
        setting = kept.failedReplays >= 2 ? OutputSetting{} : kept;
        kept.replayPending = false;
        kept.failedReplays = 0;
        if (kept.kind == OutputKind::Level) {
            playLevel(handle, outputChannel, kept.volts);
        } else {
            programWaveform(handle, outputChannel, kept.waveform,
                            instrument.customSamples[outputChannel]);
            // Both waveforms start together, so that their phases hold as they were set.
            startWaveforms(handle, 875, outputChannel);
        }
        setting = kept;
    }
}

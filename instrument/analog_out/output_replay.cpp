// The output settings played again after a reopen: each output's last level or waveform.
#include "instrument/analog_out/output_replay.h"

#include "errors/errors.h"
#include "instrument/analog_out/waveform.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"

#include <cstdio>

namespace {

constexpr int outputCount = 2;
constexpr unsigned char customFunction = 30;

// A custom period is sent again only when the instrument now held takes that many samples: one
// opened in another configuration may take fewer. Raises the function error 900 otherwise,
// before any sample is sent.
void requireCustomPeriodFits(HDWF handle, int outputChannel, const Waveform& waveform) {
    int fewest = 0;
    int most = 0;
    requireSuccess(FDwfAnalogOutNodeDataInfo(handle, outputChannel, carrierNode, &fewest, &most),
                   899);
    if (waveform.sampleCount >= fewest && waveform.sampleCount <= most) {
        return;
    }
    int userChannel = outputChannel == 1 ? 1 : 2;
    char description[300];
    std::snprintf(description, sizeof description,
                  "The custom waveform of output %d has %d samples; the instrument in this "
                  "configuration takes %d to %d: set another with scopegate('wave', %d, ...) or "
                  "a level with scopegate('out', %d, ...) first",
                  userChannel, waveform.sampleCount, fewest, most, userChannel, userChannel);
    raiseFunctionError(description, 900);
}

} // namespace

void replayOutputs(int skippedChannel) {
    // Most calls have nothing to play again: they return before the records below are made.
    if (!instrument.outputs[0].replayPending && !instrument.outputs[1].replayPending) {
        return;
    }
    HDWF handle = instrument.deviceHandle;
    // The waveforms without end set up again, started together once all are set up.
    bool startsAfter[outputCount] = {false, false};
    OutputSetting played[outputCount];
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
            setting = kept;
            continue;
        }
        if (kept.waveform.function == customFunction) {
            requireCustomPeriodFits(handle, outputChannel, kept.waveform);
        }
        programWaveform(handle, outputChannel, kept.waveform,
                        instrument.customSamples[outputChannel]);
        if (kept.waveform.cycles > 0) {
            // A burst is set up, not fired: it plays when a call plays it ("wave", or an "in"
            // triggered by its output).
            setting = kept;
        } else {
            startsAfter[outputChannel] = true;
            played[outputChannel] = kept;
        }
    }
    if (!startsAfter[0] && !startsAfter[1]) {
        return;
    }
    // One start of every waveform without end, the one not replayed too, so that their phases
    // hold as they were set. Until it succeeds, the replayed ones stay pending.
    bool first = startsAfter[0] || playsContinuousWaveform(0);
    bool second = startsAfter[1] || playsContinuousWaveform(1);
    requireSuccess(startOutputs(handle, first, second), 875);
    for (int outputChannel = 0; outputChannel < outputCount; ++outputChannel) {
        if (startsAfter[outputChannel]) {
            instrument.outputs[outputChannel] = played[outputChannel];
        }
    }
}

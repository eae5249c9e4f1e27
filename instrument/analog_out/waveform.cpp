// The generator's work: reading an output's limits, programming a waveform, and starting the
// waveforms of both outputs together.
#include "instrument/analog_out/waveform.h"

#include "errors/errors.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"

#include <cstring>

namespace {

constexpr unsigned char customFunction = 30;
constexpr int idleAtOffset = 1; // after a burst the output rests at its offset

} // namespace

GeneratorLimits readGeneratorLimits(int outputChannel) {
    HDWF handle = instrument.deviceHandle;
    GeneratorLimits limits = {};
    requireSuccess(FDwfAnalogOutNodeFrequencyInfo(handle, outputChannel, carrierNode,
                                                  &limits.frequencyMinimum,
                                                  &limits.frequencyMaximum),
                   851);
    requireSuccess(FDwfAnalogOutNodeAmplitudeInfo(handle, outputChannel, carrierNode,
                                                  &limits.amplitudeMinimum,
                                                  &limits.amplitudeMaximum),
                   852);
    requireSuccess(FDwfAnalogOutNodeOffsetInfo(handle, outputChannel, carrierNode,
                                               &limits.offsetMinimum, &limits.offsetMaximum),
                   853);
    requireSuccess(FDwfAnalogOutNodeDataInfo(handle, outputChannel, carrierNode,
                                             &limits.samplesMinimum, &limits.samplesMaximum),
                   854);
    return limits;
}

void programWaveform(HDWF handle, int outputChannel, const Waveform& waveform,
                     const double* samples) {
    // From the first call on, the output is no longer in play mode: "out" must set it again.
    instrument.waveformOnDevice[outputChannel] = true;
    requireSuccess(FDwfAnalogOutNodeEnableSet(handle, outputChannel, carrierNode, 1), 861);
    requireSuccess(
        FDwfAnalogOutNodeFunctionSet(handle, outputChannel, carrierNode, waveform.function), 862);
    requireSuccess(
        FDwfAnalogOutNodeFrequencySet(handle, outputChannel, carrierNode, waveform.frequency), 863);
    requireSuccess(
        FDwfAnalogOutNodeAmplitudeSet(handle, outputChannel, carrierNode, waveform.amplitude), 864);
    requireSuccess(FDwfAnalogOutNodeOffsetSet(handle, outputChannel, carrierNode, waveform.offset),
                   865);
    requireSuccess(
        FDwfAnalogOutNodeSymmetrySet(handle, outputChannel, carrierNode, waveform.symmetry), 866);
    requireSuccess(FDwfAnalogOutNodePhaseSet(handle, outputChannel, carrierNode, waveform.phase),
                   867);
    if (waveform.function == customFunction) {
        // The library takes the samples as non-const; it only reads them.
        requireSuccess(FDwfAnalogOutNodeDataSet(handle, outputChannel, carrierNode,
                                                const_cast<double*>(samples), waveform.sampleCount),
                       868);
    }
    // A burst is one run of its periods, played once; without one the run has no end.
    double runSeconds = waveform.cycles > 0 ? waveform.cycles / waveform.frequency : 0.0;
    requireSuccess(FDwfAnalogOutRunSet(handle, outputChannel, runSeconds), 869);
    requireSuccess(FDwfAnalogOutRepeatSet(handle, outputChannel, waveform.cycles > 0 ? 1 : 0), 870);
    requireSuccess(FDwfAnalogOutIdleSet(handle, outputChannel, idleAtOffset), 871);
}

bool playsWaveform(int outputChannel) {
    const OutputSetting& setting = instrument.outputs[outputChannel];
    return instrument.waveformOnDevice[outputChannel] && setting.kind == OutputKind::Waveform &&
           !setting.replayPending;
}

void stopWaveforms(HDWF handle, int position) {
    bool first = playsWaveform(0);
    bool second = playsWaveform(1);
    if (first && second) {
        requireSuccess(FDwfAnalogOutConfigure(handle, allChannels, 0), position);
    } else if (first || second) {
        requireSuccess(FDwfAnalogOutConfigure(handle, first ? 0 : 1, 0), position);
    }
}

bool playsContinuousWaveform(int outputChannel) {
    return playsWaveform(outputChannel) && instrument.outputs[outputChannel].waveform.cycles == 0;
}

int startOutputs(HDWF handle, bool first, bool second) {
    if (first && second) {
        return FDwfAnalogOutConfigure(handle, allChannels, 1);
    }
    if (first || second) {
        return FDwfAnalogOutConfigure(handle, first ? 0 : 1, 1);
    }
    return 1;
}

void startWaveforms(HDWF handle, int position, int startingChannel) {
    bool first = startingChannel == 0 || playsWaveform(0);
    bool second = startingChannel == 1 || playsWaveform(1);
    requireSuccess(startOutputs(handle, first, second), position);
}

void playWaveform(int outputChannel, const Waveform& waveform, const double* samples) {
    HDWF handle = instrument.deviceHandle;
    programWaveform(handle, outputChannel, waveform, samples);
    startWaveforms(handle, 873, outputChannel);
    // The waveform counts only once it plays: after a refused call the last setting stays the
    // one a reopen restores.
    instrument.outputs[outputChannel] =
        OutputSetting{OutputKind::Waveform, false, 0, 0.0, waveform};
    double* kept = instrument.customSamples[outputChannel];
    if (waveform.function == customFunction && samples != kept) {
        std::memcpy(kept, samples, sizeof(double) * static_cast<size_t>(waveform.sampleCount));
    }
}

// The checks of "wave": its arguments, then its values against the limits the instrument
// reports, all before the output is set.
#pragma once

#include "instrument/analog_out/waveform.h"
#include "instrument/instrument_state.h"
#include "platform/host.h"

// The tested arguments of a "wave" call.
struct WaveRequest {
    int outputChannel;     // device channel index 0 or 1
    Waveform waveform;     // frequency, amplitude and offset still to be held to the limits
    const double* samples; // custom: the host's samples, one period; otherwise null
    double lowestSample;   // custom: the samples' span, for the output's swing
    double highestSample;
};

// Tests the arguments of "wave" in their fixed order and raises the error of the first check
// that fails; nothing here calls the instrument library.
WaveRequest checkWaveArguments(int nlhs, int nrhs, const mxArray* prhs[]);

// Holds the numbers to the limits the instrument reports for the output, before it is set.
void checkWaveLimits(const WaveRequest& request, const GeneratorLimits& limits);

struct Request;

// The table's forms of the above: the arguments into request->wave; the output the call sets,
// which a reconnect's replay leaves to it; the limits, then the waveform played.
void checkWave(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
CallTargets waveTargets(const Request& request);
void runWave(int nlhs, const Request& request, mxArray* plhs[]);

// The generator: a waveform on one output, its limits as the instrument reports them, and the
// start that plays every waveform together.
#pragma once

#include "platform/dwf.h"

// Most custom samples one output remembers for its replay after a reconnect.
constexpr int customSampleCapacity = 65536;

// One output's waveform, as "wave" sets it.
struct Waveform {
    unsigned char function; // the library's code: dc 0 ... noise 6, custom 30
    double frequency;       // Hz
    double amplitude;       // volts, peak
    double offset;          // volts
    double symmetry;        // percent
    double phase;           // degrees
    int cycles;             // periods of a burst; 0 to run until the output is changed
    int sampleCount;        // custom: samples of one period
};

// What the generator of one output accepts, as read from the library.
struct GeneratorLimits {
    double frequencyMinimum;
    double frequencyMaximum;
    double amplitudeMinimum;
    double amplitudeMaximum;
    double offsetMinimum;
    double offsetMaximum;
    int samplesMinimum;
    int samplesMaximum;
};

// The limits of the output at device channel index outputChannel; raises the API error of a
// query that fails.
GeneratorLimits readGeneratorLimits(int outputChannel);

// The work of "wave": programs the waveform on the output and starts every output that plays
// one, together, so that their phases hold. samples holds the custom period (or nothing).
void playWaveform(int outputChannel, const Waveform& waveform, const double* samples);

// Writes the waveform's settings to the output, without starting it.
void programWaveform(HDWF handle, int outputChannel, const Waveform& waveform,
                     const double* samples);

// Starts, from their beginning, the waveforms the outputs play, and the one just programmed on
// startingChannel (-1 for none): both together when both play one. Raises the API error at
// position when the start fails.
void startWaveforms(HDWF handle, int position, int startingChannel);

// Stops the waveforms the outputs play, both together; each rests at its offset until started
// again. Raises the API error at position when the stop fails.
void stopWaveforms(HDWF handle, int position);

// Whether the output at device channel index plays a waveform on the instrument now.
bool playsWaveform(int outputChannel);
// Whether it plays one without end: not a burst, which plays only when a call plays it.
bool playsContinuousWaveform(int outputChannel);

// Starts the outputs chosen from their beginning, both together when both are; the library's
// result (1 when nothing is chosen).
int startOutputs(HDWF handle, bool first, bool second);

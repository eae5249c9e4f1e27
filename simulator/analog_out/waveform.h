// What one analog output plays in virtual time: the generator's shapes with symmetry and
// phase, custom and noise periods, bursts that rest after their run, and play mode's level.
#pragma once

#include "simulator/state.h"

#include <cstdint>

// The generator's function codes.
constexpr unsigned char kFunctionDc = 0;
constexpr unsigned char kFunctionSine = 1;
constexpr unsigned char kFunctionSquare = 2;
constexpr unsigned char kFunctionTriangle = 3;
constexpr unsigned char kFunctionRampUp = 4;
constexpr unsigned char kFunctionRampDown = 5;
constexpr unsigned char kFunctionNoise = 6;
constexpr unsigned char kFunctionCustom = 30;
constexpr unsigned char kFunctionPlay = 31;

// One straight piece of a unit waveform over phases [start, end) of its period: value at start,
// slope per whole period.
struct WavePiece {
    double start;
    double end;
    double value;
    double slope;
};

// Volts at the output at tick: its idle level unless started (play mode: 0); play mode's last
// sample * amplitude + offset; dc's offset; offset + amplitude * the unit waveform for the periodic
// shapes; after a burst's run, its idle level.
double outputVoltage(const OutputChannel& output, int64_t tick);
// The output's level as the state reports it: as outputVoltage, but the mean (the offset) for
// a periodic shape while it runs.
double outputLevel(const OutputChannel& output, int64_t tick);

// Whether the output runs a periodic shape at a frequency above 0 (until its run ends).
bool playsPeriodic(const OutputChannel& output);
// The constant volts of an output that plays nothing periodic.
double constantVoltage(const OutputChannel& output);
// The tick a started burst's run ends, or INT64_MAX when it runs without end.
int64_t runEndTick(const OutputChannel& output);
// Volts after the run.
double idleVoltage(const OutputChannel& output);
// The tick the run that holds tick began at (the start, without a wait); resting is set when
// tick falls in a wait before a run.
int64_t runOrigin(const OutputChannel& output, int64_t tick, bool* resting);
// The phase within the period, 0 to 1, at tick.
double wavePhase(const OutputChannel& output, int64_t tick);
// The straight pieces of a periodic shape other than the sine; 0 for the sine.
int pieceCount(const OutputChannel& output);
WavePiece pieceAt(const OutputChannel& output, int index);
// The index of the piece that holds phase.
int pieceIndexAt(const OutputChannel& output, double phase);
// The lowest and highest volts the output can play with its present settings.
void outputBounds(const OutputChannel& output, double* lowest, double* highest);

// What the analog outputs drive and the analog inputs see: levels, waveforms, noise, filters,
// clipping and quantisation.
#pragma once

#include "simulator/state.h"

#include <cstdint>

// Volts at an output at tick: 0 unless started; last sample * amplitude + offset for play and
// custom data; the offset for dc; offset + amplitude * wave for sine, square and triangle.
double outputVoltage(const OutputChannel& output, int64_t tick);
// The output's level as the state reports it: as outputVoltage, but the mean (the offset) for
// the periodic functions.
double outputLevel(const OutputChannel& output);
// The lowest and highest sample an input channel can deliver with these settings until the
// outputs change: waveform peaks, noise cut at 6 sigma, clipped and quantised.
void inputSampleBounds(const Device& device, const AnalogInSettings& settings, int channel,
                       double* lowest, double* highest);
// Sample sampleIndex of input channel, taken at tick with the acquisition's settings: the
// filtered volts plus noise, clipped to the range and quantised to 14 bits.
double inputSample(const Device& device, const AnalogInSettings& settings, int channel,
                   int64_t sampleIndex, int64_t tick);
// Clips volts to the range (peak to peak, centred on the offset) and rounds them to one of
// the 16384 codes.
double quantise(double volts, double range, double offset);

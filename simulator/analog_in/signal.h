// What the analog outputs drive and the analog inputs see: levels, waveforms, noise, filters,
// clipping and quantisation.
#pragma once

#include "simulator/analog_out/waveform.h"
#include "simulator/state.h"

#include <cstdint>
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

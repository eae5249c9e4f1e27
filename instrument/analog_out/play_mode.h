// The outputs' play mode: blocks of samples played at 1 MHz, each sample a fraction of 5 V, as
// the bring-up sets it and "out" puts it back after a waveform.
#pragma once

#include "platform/dwf.h"

constexpr unsigned char playFunction = 31;
constexpr double outputSampleRate = 1000000.0;
constexpr double outputAmplitude = 5.0;

// Puts every analog output into play mode at 1 MHz and 5 V amplitude, and starts them; raises
// the API error of the first tested call that fails.
void setOutputDefaults(HDWF handle);

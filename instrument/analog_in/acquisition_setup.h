// The fixed sequence of library calls that programs the acquisition and its trigger. Each raises
// the API error of the first tested call that fails.
#pragma once

#include "instrument/analog_in/acquisition_settings.h"
#include "platform/dwf.h"

// Channels, rate, and single or record mode by the instrument's largest buffer.
void programAnalogIn(HDWF handle, AcquisitionSettings settings);
// The edge trigger with its fixed auto-timeout, hold-off and hysteresis.
void programTrigger(HDWF handle, AcquisitionSettings settings);
// programAnalogIn, then programTrigger, with the same record.
void applySettings(HDWF handle, AcquisitionSettings settings);

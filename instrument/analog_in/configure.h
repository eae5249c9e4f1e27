// The work of "configure": the settings stored and applied.
#pragma once

#include "instrument/analog_in/acquisition_settings.h"
#include "platform/dwf.h"

// Applies the stored settings in full and lets the inputs settle (3000 ms); the instrument
// counts as configured once both are done.
void applyStoredSettingsAndSettle();

// Writes the stored settings to handle and waits for the inputs to settle, without counting the
// instrument as configured: the bring-up of an instrument that is not held yet.
void applyStoredSettingsTo(HDWF handle);

// The work of "configure": store and apply the settings the first time, afterwards only when
// they differ from the stored ones.
void configureCommand(AcquisitionSettings settings);

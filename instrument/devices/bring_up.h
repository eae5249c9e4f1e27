// The probe of every call, the reopen of the instrument held, and the bring-up of a newly opened
// instrument.
#pragma once

#include "instrument/instrument_state.h"
#include "platform/dwf.h"

// Probes the instrument; when it does not answer, closes all, opens the instrument held (the
// first free one when none is held yet) in its configuration, brings it up and, when it was
// configured, applies the stored settings again and waits. Then sets again the analog I/O
// nodes and the outputs that a reopen took away, except what the call sets itself: that stays
// pending until the call has set it. When the instrument held is not attached, raises the
// failed open's API error 290 naming it and those attached.
void ensureDevice(const CallTargets& targets);

// Opens the instrument at enumeration index in configuration (defaultConfiguration for the
// library's default); returns the library's result, with handle written.
int openDeviceAt(int index, int configuration, HDWF* handle);

// Brings up a newly opened instrument: analog I/O, output defaults and, when configured, the
// stored settings and their settling wait.
void bringUp(HDWF handle);

// Marks every output and analog I/O node set so far to be set again: the instrument held was
// closed, or another one is to take its place.
void markSettingsForReplay();

// Closes the instrument left by an "open" whose bring-up failed, if any; when that "open" was
// taking over from another instrument, the one held before is driven again, as it was.
void closeAbandonedDevice();

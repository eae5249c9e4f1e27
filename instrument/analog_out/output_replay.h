// The output settings played again on an instrument that was reopened.
#pragma once

#include "platform/dwf.h"

// Plays every remembered level or waveform whose replay is pending (set by a reopen, or left by
// a replay that failed): sets every output up, then starts the waveforms without end once,
// together; a burst is set up but not played until a call plays it. Raises the API error of the
// first call that fails. The output at device channel index skippedChannel (-1 for
// none) is about to be set by the call: its replay is left pending, so that the old setting is
// never played for a moment before the new one, and is played by a later call should this one
// fail before setting it. A replay that failed on two calls in a row is given up: that output
// stays at the bring-up's 0 V and is forgotten, so that the other commands work again.
void replayOutputs(int skippedChannel);

// Streams the block of outputVoltage to the output in play mode; raises 472 when the library
// refuses it.
void playLevel(HDWF handle, int outputChannel, double outputVoltage);

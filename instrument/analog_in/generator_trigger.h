// The acquisition triggered by the generator: an output's waveform start as the trigger.
#pragma once

#include "platform/dwf.h"

// Whether the stored settings take an analog output's start as the trigger.
bool triggeredByGenerator();

// Before the acquisition is started: raises the function error 891 when the trigger output
// plays no waveform; otherwise stops the waveforms, so that they rest at their offsets until
// the trigger and a burst plays from it. Until startWaveformsOnceArmed starts them, any error
// raised starts the waveforms without end again first.
void prepareGeneratorTrigger(HDWF handle);

// After the acquisition was started: waits until it is armed, asking stoppedOnInterrupt before
// each status, then starts the waveforms from their beginning, so that the trigger output's
// start triggers the acquisition. False when the user interrupted the wait: the waveforms
// without end play again, a burst stays unplayed. Raises the function error 895 when the
// acquisition began without the generator.
bool startWaveformsOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle));

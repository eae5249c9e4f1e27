// The trigger sources the module starts itself: the generator's output and the pattern
// generator, which "in" and "start" hold stopped until the acquisition is armed.
#pragma once

#include "platform/dwf.h"

// Before the acquisition is started: with the generator or the pattern generator as the
// trigger, checks that it plays and holds it stopped (prepareGeneratorTrigger,
// preparePatternTrigger); nothing for any other trigger.
void prepareStartedTrigger(HDWF handle);

// After the acquisition was started: with the generator or the pattern generator as the
// trigger, waits until the acquisition is armed and starts it (startWaveformsOnceArmed,
// startPatternsOnceArmed). False when the user interrupted the wait; true at once for any other
// trigger.
bool startTriggerOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle));

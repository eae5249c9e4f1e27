// The scope triggered by the pattern generator: configure's 'pattern', with which every "in"
// and "start" starts the patterns once the scope is armed.
#pragma once

#include "platform/dwf.h"

// Whether the stored settings take the pattern generator's start as the trigger.
bool triggeredByPattern();

// Before the acquisition is started: raises the function error 1391 when no pin plays a
// pattern; otherwise stops the patterns, so that they start again at the trigger. Until
// startPatternsOnceArmed starts them, any error raised starts the patterns without end again
// first.
void preparePatternTrigger(HDWF handle);

// After the acquisition was started: waits until it is armed, asking stoppedOnInterrupt before
// each status, then starts every pattern together. False when the user interrupted the wait:
// the patterns without end play again, a burst stays unplayed. Raises the function error 1397
// when the acquisition began before the patterns started.
bool startPatternsOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle));

// The wait for a started acquisition to be armed, before the generator or the pattern generator
// that triggers it starts.
#pragma once

#include "platform/dwf.h"

// After the acquisition was started: polls its status until it is armed, asking
// stoppedOnInterrupt before each status; a failing status raises the library's error at
// statusPosition. False when the user interrupted the wait. When the acquisition has already
// triggered (only its auto-timeout can), it is stopped and the function error triggeredText is
// raised at triggeredPosition.
bool waitUntilArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle), int statusPosition,
                    const char* triggeredText, int triggeredPosition);

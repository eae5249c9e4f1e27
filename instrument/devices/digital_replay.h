// The digital pins' settings set again on an instrument that was reopened: the pins "dio"
// drives, the patterns, and the logic analyzer's capture.
#pragma once

#include "instrument/instrument_state.h"

// Marks every digital setting to be set again: the instrument held was closed, or another one
// is to take its place.
void markDigitalForReplay();

// Sets again what a reopen took away, except the pins the call sets itself (targets.digitalPins),
// which stay pending until it has set them: the dio pins first, then the patterns, then the
// capture's settings. Raises the API error of the first call that fails.
void replayDigital(const CallTargets& targets);

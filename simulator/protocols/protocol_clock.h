// Virtual time for the protocol engines: bit times in ticks of the 100 MHz clock, and the end of
// a transfer.
#pragma once

#include <cstdint>

// The ticks of seconds, rounded to the nearest tick.
int64_t protocolTicks(double seconds);

// Moves the virtual clock on to tick (never back): the call returns once its transfer is over.
void finishTransferAt(int64_t tick);

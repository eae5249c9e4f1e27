// Pacing of the virtual clock to the wall clock, for acquisitions that take real time.
#pragma once

// Called after each move of the clock: waits until the wall clock has caught up with it at
// the pace set, or does nothing when the clock runs free.
void paceClock();

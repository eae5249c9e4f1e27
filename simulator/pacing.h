// Pacing of the virtual clock to the wall clock, for acquisitions that take real time.
#pragma once

#include <cstdint>

// Called after each move of the clock: waits until the wall clock has caught up with it at
// the pace set, or does nothing when the clock runs free.
void paceClock();

// The tick the wall clock has reached at the pace set, so that a status call after a pause of
// its caller catches the clock up; 0 when the clock runs free.
int64_t wallClockTick();

// A status call's wait on the instrument: the clock moves on by a USB round trip (1 ms), to at
// least tick atLeast and to the wall clock's tick, then is paced.
void advanceClockForStatus(int64_t atLeast);

// What a generator channel's state machine shows: ready, armed, waiting, running and done, and
// the run time and repeats left.
#pragma once

#include "simulator/state.h"

// The channel's DwfState now: ready 0 (not started), armed 1 (waiting for its trigger or its
// master), wait 7, running 3, done 2 (its burst is over).
unsigned char outputStateCode(const Device& device, int channel);
// FDwfAnalogOutStatus: the state, after moving the clock by the poll interval while the channel
// waits or plays a burst, so that a program polling for its end sees it come.
unsigned char pollOutputState(Device& device, int channel);
// Seconds left of the run in progress (0 outside a run; the run's length while waiting).
double runSecondsLeft(const Device& device, int channel);
// Runs left to play, the one in progress included.
int repeatsLeft(const Device& device, int channel);

// The work of "dio": the pins' levels, read or listed, and the pins it drives or releases.
#pragma once

#include "instrument/instrument_state.h"
#include "platform/host.h"

// Prints one line per pin: its number, what drives it (input, dio or pattern) and its level.
void listDioPins();

// The level of every pin, driven or not, as a 1-by-16 logical row (element k+1 is DIO k).
mxArray* readDioLevels();

// Drives pins (bit k DIO k) at levels, once every pin is one the instrument can drive and none
// plays a pattern; every other pin keeps its state.
void driveDioPins(unsigned int pins, unsigned int levels);

// Stops driving pins, which become inputs, with the same checks as driveDioPins.
void releaseDioPins(unsigned int pins);

// Marks the driven pins to be driven again: the instrument was reopened.
void markDioForReplay();

// Drives again the pins a reopen took away, except the pins the call sets itself, which stay
// pending until it has set them; raises the API error of a call that fails, leaving them pending.
void replayDioPins(const CallTargets& targets);

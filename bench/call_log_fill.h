// Bringing the simulator's call log to its bound before anything is measured.
#pragma once

#include "platform/dwf.h"

// Makes probe calls until the log holds its most lines, so that every later call overwrites
// the oldest line, as in a long session: then the module and its floors pay alike for each
// line, and the log neither grows nor allocates while they are measured.
void fillCallLog(HDWF handle);

// The work of "devices" and "open": the instruments attached, and the choice of the one driven.
#pragma once

#include "platform/host.h"

// Lists the attached instruments: as an n-by-1 struct array in plhs[0] when a result is asked
// for (nlhs 1), else printed as a table. Opens, closes and changes nothing of the instrument
// held, and needs none.
void listDevices(int nlhs, mxArray* plhs[]);

// Makes the instrument with serial, in configuration (-1 for the library's default), the one
// every command drives: opens it, brings it up with the settings and output levels held, then
// closes the one held before. On any failure the instrument held before stays held.
void openChosenDevice(const char* serial, int configuration);

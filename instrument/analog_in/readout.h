// The work of "in": one acquisition read straight into the results.
#pragma once

#include "platform/host.h"

// Runs one acquisition with the settings on the instrument and places the samples of read mode
// 1, 2 or 12 in plhs as column vectors of volts. On the user's interrupt the acquisition is
// stopped, the results are empty and the interrupt goes back to the host.
void readSamples(int readMode, mxArray* plhs[]);

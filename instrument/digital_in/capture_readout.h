// The work of "capture": one capture of the logic analyzer read straight into the results, or
// armed for the next "capture" to read.
#pragma once

#include "platform/host.h"

// Takes the capture programmed by "logic" (or waits for the end of the one armed) and places the
// samples in plhs: with pins null a uint16 column, bit k DIO k; otherwise a double column of 0
// and 1 per pin, in their order, NaN where a sample was lost. With wantsLost, plhs[1] is a
// logical column of the samples lost. On the user's interrupt the capture is stopped, the
// results are empty and the interrupt goes back to the host.
void takeCapture(const int* pins, int pinCount, bool wantsLost, mxArray* plhs[]);

// Starts the capture programmed by "logic" and returns once it is armed (its samples before the
// trigger taken); the next "capture" reads it.
void armCapture();

// The floor of a capture: the library calls of a recorded "capture", made by a plain loop.
#pragma once

#include "platform/dwf.h"

// Starts the logic analyzer as programmed (a record: more samples than its buffer holds) and
// reads sampleCount samples of 16 bits into words, with the calls and in the order of the
// module's record readout, but without checks, interrupts or warnings. Lost samples are skipped
// and read as 0, as the module marks them; the benchmarks choose a rate at which none are lost.
void plainCaptureRecord(HDWF handle, unsigned short* words, int sampleCount);

// The words as one double column per pin, 1.0 where bit pins[k] is set, into columns (sampleCount
// rows, pinCount columns).
void plainPinColumns(const unsigned short* words, int sampleCount, const int* pins, int pinCount,
                     double* columns);

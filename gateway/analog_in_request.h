// The scope's commands: "configure" programs the acquisition, "in" runs one.
#pragma once

#include "gateway/request.h"
#include "instrument/instrument_state.h"

// "configure": 4 arguments, 5 with an output as trigger source, or 7 with an edge trigger
// (Argument error 162, 165 when a result is asked for; Value and Function errors 132 to 203).
void checkConfigure(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
// "in": the read mode 1, 2 or 12 and one result for each channel read (211 to 225).
void checkIn(int nlhs, int nrhs, const mxArray* prhs[], Request* request);

// After a stream, the stored settings go back on the instrument before the work.
void runConfigure(int nlhs, const Request& request, mxArray* plhs[]);
void runIn(int nlhs, const Request& request, mxArray* plhs[]);

// "out": one output held at a constant level.
#pragma once

#include "gateway/request.h"
#include "instrument/instrument_state.h"

// The user channel 1 or 2 and a level from -5 V to 5 V (Argument errors 233 and 237, Function
// error 253, Value error 258).
void checkOut(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
// The output the call sets, which a reconnect's replay leaves to it.
CallTargets outputLevelTargets(const Request& request);
void runOut(int nlhs, const Request& request, mxArray* plhs[]);

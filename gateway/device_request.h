// The checks of the instruments' commands, "devices" and "open".
#pragma once

#include "gateway/request.h"
#include "platform/host.h"

// "devices": no argument after the word (Argument error 1010), at most one result (1012).
void checkDevices(int nlhs, int nrhs, const mxArray* prhs[], Request* request);

// "open": a serial number and, optionally, a device configuration (Argument error 1030 for
// another count, 1032 when a result is asked for; Value error 1034 for a serial number that is
// not one row of text, 1036 for a configuration that is not a whole number from 0).
void checkOpen(int nlhs, int nrhs, const mxArray* prhs[], Request* request);

// The list, and the choice of the instrument driven.
void runDevices(int nlhs, const Request& request, mxArray* plhs[]);
void runOpen(int nlhs, const Request& request, mxArray* plhs[]);

// The "version" command: the module's and the library's versions, without the instrument.
#pragma once

#include "gateway/request.h"
#include "platform/host.h"

// The module's version, the CMake project's.
const char* moduleVersion();

// "version" takes no argument after the word (Argument error 106) and at most three results
// (Argument error 108).
void checkVersion(int nlhs, int nrhs, const mxArray* prhs[], Request* request);

// The work of "version": the module's version as the first result, when a second is asked for
// the library's (FDwfGetVersion, API error 107 when it fails), and when a third is asked for the
// host interface and build the module was made for (hostBuild).
void reportVersions(int nlhs, const Request& request, mxArray* plhs[]);

// The checks of "dio": the pins' levels read or listed, pins driven at levels, or released.
#pragma once

#include "instrument/instrument_state.h"
#include "platform/host.h"

enum class DioForm {
    List,    // scopegate('dio'): one line per pin
    Read,    // levels = scopegate('dio'): a 1-by-16 logical row
    Drive,   // scopegate('dio', pins, levels)
    Release, // scopegate('dio', pins, 'z')
};

struct DioRequest {
    DioForm form;
    unsigned int pins;   // Drive, Release: bit k for DIO k
    unsigned int levels; // Drive: the level of each pin in pins
};

struct Request;

// The table's forms of "dio": the arguments into request->dio; the pins the call drives or
// releases, which a reconnect's replay leaves to it; the work.
void checkDio(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
CallTargets dioTargets(const Request& request);
void runDio(int nlhs, const Request& request, mxArray* plhs[]);

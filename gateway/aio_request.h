// The checks of "aio": the listing, one node's reading, and one node's setting.
#pragma once

#include "instrument/instrument_state.h"
#include "platform/host.h"

enum class AioForm {
    List, // scopegate('aio'): print the listing, or return it as a struct array
    Read, // scopegate('aio', channel, node)
    Set,  // scopegate('aio', channel, node, value)
};

struct AioRequest {
    AioForm form;
    bool listAsResult; // List: one result asked for, so nothing is printed
    int channel;       // Read, Set: analog I/O channel, counted from 0 as the listing prints it
    int node;          // Read, Set: node of that channel, counted from 0
    double value;      // Set: the value for the node
};

constexpr AioRequest noAioRequest = {AioForm::List, false, -1, -1, 0.0};

// Tests the arguments of "aio" and the results asked for; nothing here calls the instrument
// library, so whether the channel and node exist and the value lies in the node's range is
// checked by the work itself, before it sets anything.
AioRequest checkAioRequest(int nlhs, int nrhs, const mxArray* prhs[]);

struct Request;

// The table's forms of "aio": the arguments into request->aio; the node a setting sets, which a
// reconnect's replay leaves to it; the listing, the reading or the setting.
void checkAio(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
CallTargets aioTargets(const Request& request);
void runAio(int nlhs, const Request& request, mxArray* plhs[]);

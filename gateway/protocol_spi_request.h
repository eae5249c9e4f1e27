// The checks of "spi": the action, then its arguments, all before anything is sent.
#pragma once

#include "instrument/instrument_state.h"
#include "instrument/protocols/protocol_settings.h"
#include "instrument/protocols/spi.h"
#include "platform/host.h"

enum class SpiAction { Configure, Transfer, Write, Read, Command };

// The tested arguments of an "spi" call.
struct SpiRequest {
    SpiAction action;
    SpiSettings settings; // Configure
    SpiTransfer transfer; // the others: the words, in the module's buffer, and the counts
};

struct Request;

// The table's forms: the arguments into request->spi; the protocol a configure sets, which a
// reconnect's replay leaves to it; the work.
void checkSpi(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
CallTargets spiTargets(const Request& request);
void runSpi(int nlhs, const Request& request, mxArray* plhs[]);

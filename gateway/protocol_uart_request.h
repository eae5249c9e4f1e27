// The checks of "uart": the action, then its arguments, all before anything is sent.
#pragma once

#include "instrument/instrument_state.h"
#include "instrument/protocols/protocol_settings.h"
#include "platform/host.h"

enum class UartAction { Configure, Write, Read };

// The tested arguments of a "uart" call.
struct UartRequest {
    UartAction action;
    UartSettings settings;      // Configure
    const unsigned char* bytes; // Write: the bytes, in the module's buffer
    int count;                  // Write: their count
    bool waits;                 // Read: for wanted bytes, at most timeout seconds
    int wanted;
    double timeout;
};

struct Request;

// The table's forms: the arguments into request->uart; the protocol a configure sets, which a
// reconnect's replay leaves to it; the work.
void checkUart(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
CallTargets uartTargets(const Request& request);
void runUart(int nlhs, const Request& request, mxArray* plhs[]);

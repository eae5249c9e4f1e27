// The checks of "i2c": the action, then its arguments, all before anything is sent.
#pragma once

#include "instrument/instrument_state.h"
#include "instrument/protocols/i2c.h"
#include "instrument/protocols/protocol_settings.h"
#include "platform/host.h"

enum class I2cAction { Configure, Write, Read, WriteRead, Scan };

// The tested arguments of an "i2c" call.
struct I2cRequest {
    I2cAction action;
    I2cSettings settings; // Configure
    I2cTransfer transfer; // Write, Read, WriteRead
    bool returnsNak;      // the NAK index is asked for as a result, in place of the error
};

struct Request;

// The table's forms: the arguments into request->i2c; the protocol a configure sets, which a
// reconnect's replay leaves to it; the work.
void checkI2c(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
CallTargets i2cTargets(const Request& request);
void runI2c(int nlhs, const Request& request, mxArray* plhs[]);

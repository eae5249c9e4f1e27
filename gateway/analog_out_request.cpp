// Request checking of "out", a constant level on one output, and its work. Arguments are
// counted from 1, the command word being argument 1, so argument k is prhs[k - 1].
#include "gateway/analog_out_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "instrument/analog_out/output_level.h"

void checkOut(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    if (nrhs != 3) {
        raiseArgumentError("", 233);
    }
    requireNoResult(nlhs, 237);
    int userChannel = 0;
    bool channelReadable = readInteger(prhs[1], &userChannel);
    double voltage = readNumber(prhs[2]);
    int outputChannel = deviceChannelOf(channelReadable, userChannel);
    if (outputChannel < 0) {
        raiseFunctionError("", 253);
    }
    if (!within(voltage, -5.0, 5.0)) {
        raiseValueError("", 258);
    }
    request->outputChannel = outputChannel;
    request->outputVoltage = voltage;
}

CallTargets outputLevelTargets(const Request& request) {
    CallTargets targets = noCallTargets;
    targets.outputChannel = request.outputChannel;
    return targets;
}

void runOut(int, const Request& request, mxArray*[]) {
    setOutputLevel(request.outputChannel, request.outputVoltage);
}

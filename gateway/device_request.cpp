// Request checking of "devices" and "open". Arguments are counted from 1, the command word
// being argument 1, so argument k is prhs[k - 1].
#include "gateway/device_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "instrument/devices/device_commands.h"

void checkDevices(int nlhs, int nrhs, const mxArray*[], Request*) {
    if (nrhs != 1) {
        raiseArgumentError("", 1010);
    }
    if (nlhs > 1) {
        raiseArgumentError("Wrong number of left hand side arguments", 1012);
    }
}

void checkOpen(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    if (nrhs != 2 && nrhs != 3) {
        raiseArgumentError("", 1030);
    }
    if (nlhs > 0) {
        raiseArgumentError("Wrong number of left hand side arguments", 1032);
    }
    if (!mxIsChar(prhs[1]) || !readText(prhs[1], request->serial, sizeof request->serial)) {
        raiseValueError("The serial number is one row of text of at most 31 characters, as "
                        "scopegate('devices') lists it",
                        1034);
    }
    request->configuration = -1;
    if (nrhs == 3) {
        int configuration = 0;
        bool readable = readInteger(prhs[2], &configuration);
        // A whole number only: 1.5 names no configuration, so it is not truncated to one.
        if (!readable || configuration < 0 || readNumber(prhs[2]) != configuration) {
            raiseValueError("The configuration is a whole number from 0, as scopegate('devices') "
                            "lists it",
                            1036);
        }
        request->configuration = configuration;
    }
}

void runDevices(int nlhs, const Request&, mxArray* plhs[]) {
    listDevices(nlhs, plhs);
}

void runOpen(int, const Request& request, mxArray*[]) {
    openChosenDevice(request.serial, request.configuration);
}

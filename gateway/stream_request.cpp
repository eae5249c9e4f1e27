// Request checking of the streaming commands, and their refusal of the commands that would
// change the instrument under a running stream.
#include "gateway/stream_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "instrument/stream/streaming.h"

void checkStart(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    if (nrhs != 2) {
        raiseArgumentError("", 1601);
    }
    if (nlhs > 0) {
        raiseArgumentError("Wrong number of left hand side arguments", 1602);
    }
    int channels = 0;
    bool readable = readInteger(prhs[1], &channels);
    if (!readable || !(channels == 1 || channels == 2 || channels == 12)) {
        raiseValueError("Valid values for channels are: 1, 2 and 12", 1603);
    }
    request->readMode = channels;
}

void checkRead(int nlhs, int nrhs, const mxArray*[], Request*) {
    if (nrhs != 1) {
        raiseArgumentError("", 1611);
    }
    int resultCount = streamResultCount();
    if (resultCount == 0) {
        raiseFunctionError("no stream is running: start one first", 1612);
    }
    if (resultCount == 2 && nlhs != 2) {
        raiseArgumentError("Wrong number of left hand side arguments", 1613);
    }
    if (resultCount == 1 && nlhs > 1) {
        raiseArgumentError("Wrong number of left hand side arguments", 1614);
    }
}

void checkStop(int nlhs, int nrhs, const mxArray*[], Request*) {
    if (nrhs != 1) {
        raiseArgumentError("", 1621);
    }
    if (nlhs > 0) {
        raiseArgumentError("Wrong number of left hand side arguments", 1622);
    }
}

void refuseWhileStreaming(int position) {
    if (streamRunning()) {
        raiseFunctionError("a stream is running: stop it first", position);
    }
}

void runStart(int, const Request& request, mxArray*[]) {
    startStream(request.readMode);
}

void runRead(int, const Request&, mxArray* plhs[]) {
    readStream(plhs);
}

void runStop(int, const Request&, mxArray*[]) {
    stopStream();
}

// The checks of "aio": which form the call takes, its results, and its channel, node and value
// as plain numbers. Argument k is prhs[k - 1], the command word being argument 1.
#include "gateway/aio_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/request.h"
#include "instrument/analog_io/aio_listing.h"
#include "instrument/analog_io/aio_nodes.h"

#include <cmath>

namespace {

const char* const lhsMessage = "Wrong number of left hand side arguments";

// A channel or node is counted from 0 as the listing prints it, so it must be a whole number;
// truncating 0.5 to 0 would set a node the user did not name.
bool readIndex(const mxArray* argument, int* index) {
    double number = readNumber(argument);
    // False for NaN as well.
    if (!(number >= 0.0 && number <= 2147483647.0) || number != std::trunc(number)) {
        return false;
    }
    *index = static_cast<int>(number);
    return true;
}

} // namespace

AioRequest checkAioRequest(int nlhs, int nrhs, const mxArray* prhs[]) {
    AioRequest request = noAioRequest;
    if (nrhs != 1 && nrhs != 3 && nrhs != 4) {
        raiseArgumentError("aio takes no further arguments (the listing), a channel and a node "
                           "(its reading), or a channel, a node and a value (its setting)",
                           244);
    }
    if (nrhs == 1) {
        if (nlhs > 1) {
            raiseArgumentError(lhsMessage, 242);
        }
        request.listAsResult = nlhs == 1;
        return request;
    }
    request.form = nrhs == 3 ? AioForm::Read : AioForm::Set;
    if (request.form == AioForm::Read && nlhs > 1) {
        raiseArgumentError(lhsMessage, 245);
    }
    if (request.form == AioForm::Set && nlhs > 0) {
        raiseArgumentError(lhsMessage, 243);
    }
    if (!readIndex(prhs[1], &request.channel)) {
        raiseValueError("Channel must be a whole number from 0, as the listing of aio numbers "
                        "the channels",
                        246);
    }
    if (!readIndex(prhs[2], &request.node)) {
        raiseValueError("Node must be a whole number from 0, as the listing of aio numbers the "
                        "nodes of a channel",
                        247);
    }
    if (request.form == AioForm::Set) {
        request.value = readNumber(prhs[3]);
        if (!std::isfinite(request.value)) {
            raiseValueError("Value must be one finite real number", 248);
        }
    }
    return request;
}

void checkAio(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    request->aio = checkAioRequest(nlhs, nrhs, prhs);
}

CallTargets aioTargets(const Request& request) {
    CallTargets targets = noCallTargets;
    if (request.aio.form == AioForm::Set) {
        targets.aioChannel = request.aio.channel;
        targets.aioNode = request.aio.node;
    }
    return targets;
}

void runAio(int, const Request& request, mxArray* plhs[]) {
    const AioRequest& aio = request.aio;
    switch (aio.form) {
    case AioForm::List:
        if (aio.listAsResult) {
            listAnalogIONodes(plhs);
        } else {
            listAnalogIO();
        }
        break;
    case AioForm::Read:
        readAnalogIONode(aio.channel, aio.node, plhs);
        break;
    case AioForm::Set:
        setAnalogIONode(aio.channel, aio.node, aio.value);
        break;
    }
}

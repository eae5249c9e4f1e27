// Request checking of "i2c": the action, the rate and pins of its configure, and the 7-bit
// address, data and counts of its transfers. Arguments are counted from 1, the command word
// being argument 1, so argument k is prhs[k - 1].
#include "gateway/protocol_i2c_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/protocol_arguments.h"
#include "gateway/request.h"

#include <cmath>

namespace {

const char* const actionWords[] = {"configure", "write", "read", "writeread", "scan"};
constexpr double largestRate = 1e6;
constexpr DataPositions dataPositions = {1814, 1815, 1816};

I2cSettings checkConfigure(int nlhs, int nrhs, const mxArray* prhs[]) {
    if (nrhs != 5) {
        raiseArgumentError("i2c configure takes rate, scl and sda", 1803);
    }
    requireNoResult(nlhs, 1804);
    I2cSettings settings = {readNumber(prhs[2]), 0, 0};
    if (!within(settings.rate, 1, largestRate)) {
        raiseValueError("Rate must lie within 1 Hz and 1 MHz", 1805);
    }
    settings.scl = checkPin(prhs[3], "SCL", false, 1806);
    settings.sda = checkPin(prhs[4], "SDA", false, 1807);
    int pins[] = {settings.scl, settings.sda};
    const char* const roles[] = {"SCL", "SDA"};
    requireDistinctPins(pins, roles, 2, 1808);
    refuseDrivenPins(pins, roles, 2, 1809);
    return settings;
}

int checkAddress(const mxArray* argument) {
    double address = readNumber(argument);
    if (!within(address, 0, 127) || address != std::floor(address)) {
        raiseValueError("Address must be the 7-bit address, a whole number from 0 to 127", 1813);
    }
    return static_cast<int>(address);
}

void checkTransfer(I2cAction action, int nlhs, int nrhs, const mxArray* prhs[],
                   I2cRequest* request) {
    static const char* const usages[] = {
        "", "i2c write takes the address and the data", "i2c read takes the address and the count",
        "i2c writeread takes the address, the data and the count", "i2c scan takes nothing more"};
    static const int argumentCounts[] = {0, 4, 4, 5, 2};
    int index = static_cast<int>(action);
    if (nrhs != argumentCounts[index]) {
        raiseArgumentError(usages[index], 1811);
    }
    // A write gives the NAK index as its one result; a read gives the bytes, then the index.
    int mostResults = action == I2cAction::Scan || action == I2cAction::Write ? 1 : 2;
    if (nlhs > mostResults) {
        raiseArgumentError("Wrong number of left hand side arguments", 1812);
    }
    request->returnsNak =
        action == I2cAction::Write ? nlhs == 1 : action != I2cAction::Scan && nlhs == 2;
    if (action == I2cAction::Scan) {
        if (!i2cHeld(instrument.protocols)) {
            raiseFunctionError("I2C is not configured: run scopegate('i2c', 'configure', rate, "
                               "scl, sda) first",
                               1817);
        }
        return;
    }
    I2cTransfer& transfer = request->transfer;
    transfer = I2cTransfer{checkAddress(prhs[2]), nullptr, 0, action != I2cAction::Write, 0};
    if (action != I2cAction::Read) {
        // A write of no data is the address alone, as a probe of the device.
        ProtocolWords data =
            readProtocolData(prhs[3], 8, action == I2cAction::Write ? 0 : 1, 0, dataPositions);
        transfer.tx = data.bytes;
        transfer.txCount = data.count;
    }
    if (action != I2cAction::Write) {
        transfer.rxCount = checkReceiveCount(prhs[nrhs - 1], 1, 1810);
    }
    if (!i2cHeld(instrument.protocols)) {
        raiseFunctionError("I2C is not configured: run scopegate('i2c', 'configure', rate, "
                           "scl, sda) first",
                           1817);
    }
}

} // namespace

void checkI2c(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    I2cRequest& i2c = request->i2c;
    i2c.action = static_cast<I2cAction>(checkAction(
        nrhs, prhs, actionWords, 5,
        "Valid actions for i2c are: configure, write, read, writeread and scan", 1801, 1802));
    if (i2c.action == I2cAction::Configure) {
        i2c.settings = checkConfigure(nlhs, nrhs, prhs);
    } else {
        checkTransfer(i2c.action, nlhs, nrhs, prhs, &i2c);
    }
}

CallTargets i2cTargets(const Request& request) {
    return protocolTargets(request.i2c.action == I2cAction::Configure, i2cProtocol);
}

void runI2c(int, const Request& request, mxArray* plhs[]) {
    const I2cRequest& i2c = request.i2c;
    if (i2c.action == I2cAction::Configure) {
        // The settings asked replace those a reopen left to replay, even when they fail.
        instrument.protocols.i2cReplayPending = false;
        requireFreeBus(configureI2c(instrument.deviceHandle, i2c.settings));
    } else if (i2c.action == I2cAction::Scan) {
        scanI2c(plhs);
    } else {
        // The NAK index is the second result of a read, the first of a write.
        mxArray** nakResult = !i2c.returnsNak                  ? nullptr
                              : i2c.action == I2cAction::Write ? &plhs[0]
                                                               : &plhs[1];
        transferI2c(i2c.transfer, plhs, nakResult);
    }
}

// Request checking of "spi": the action, the frequency, pins and names of its configure, and
// the data and counts of its transfers. Arguments are counted from 1, the command word being
// argument 1, so argument k is prhs[k - 1].
#include "gateway/protocol_spi_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/protocol_arguments.h"
#include "gateway/request.h"

#include <cmath>

namespace {

const char* const actionWords[] = {"configure", "transfer", "write", "read", "command"};
const char* const nameWords[] = {"mode", "order", "bits", "select"};
const char* const orderWords[] = {"lsb", "msb"};   // the library's order codes 0 and 1
const char* const selectWords[] = {"low", "high"}; // the active level 0 or 1
constexpr double largestFrequency = 25e6;
constexpr DataPositions dataPositions = {1770, 1771, 1772};

void checkNames(int first, int nrhs, const mxArray* prhs[], SpiSettings* settings) {
    if ((nrhs - first) % 2 != 0) {
        raiseArgumentError("Each name needs a value: mode, order, bits or select", 1761);
    }
    for (int index = first; index < nrhs; index += 2) {
        int name = mxIsChar(prhs[index]) ? matchWord(prhs[index], nameWords, 4) : -1;
        const mxArray* value = prhs[index + 1];
        if (name < 0) {
            raiseValueError("Valid names are: mode, order, bits and select", 1762);
        } else if (name == 0) {
            double mode = readNumber(value);
            if (!within(mode, 0, 3) || mode != std::floor(mode)) {
                raiseValueError("Mode must be 0, 1, 2 or 3", 1763);
            }
            settings->mode = static_cast<int>(mode);
        } else if (name == 1) {
            int order = mxIsChar(value) ? matchWord(value, orderWords, 2) : -1;
            if (order < 0) {
                raiseValueError("Valid values for order are: msb and lsb", 1764);
            }
            settings->msbFirst = order;
        } else if (name == 2) {
            double bits = readNumber(value);
            if (!within(bits, 1, 32) || bits != std::floor(bits)) {
                raiseValueError("Bits must be a whole number from 1 to 32", 1765);
            }
            settings->bits = static_cast<int>(bits);
        } else {
            int level = mxIsChar(value) ? matchWord(value, selectWords, 2) : -1;
            if (level < 0) {
                raiseValueError("Valid values for select are: low and high (the active level)",
                                1766);
            }
            settings->activeLevel = level;
        }
    }
}

SpiSettings checkConfigure(int nlhs, int nrhs, const mxArray* prhs[]) {
    if (nrhs < 7) {
        raiseArgumentError("spi configure takes frequency, clk, mosi, miso and cs", 1753);
    }
    requireNoResult(nlhs, 1754);
    SpiSettings settings = {readNumber(prhs[2]), 0, 0, 0, 0, 0, 1, 8, 0};
    if (!within(settings.frequency, 1, largestFrequency)) {
        raiseValueError("Frequency must lie within 1 Hz and 25 MHz", 1755);
    }
    settings.clock = checkPin(prhs[3], "CLK", false, 1756);
    settings.mosi = checkPin(prhs[4], "MOSI", true, 1757);
    settings.miso = checkPin(prhs[5], "MISO", true, 1758);
    settings.select = checkPin(prhs[6], "CS", false, 1759);
    int pins[] = {settings.clock, settings.mosi, settings.miso, settings.select};
    const char* const roles[] = {"CLK", "MOSI", "MISO", "CS"};
    requireDistinctPins(pins, roles, 4, 1760);
    checkNames(7, nrhs, prhs, &settings);
    refuseDrivenPins(pins, roles, 4, 1767);
    return settings;
}

// The SPI master as configured, with the data lines the transfer needs; raises otherwise.
const SpiSettings& requireConfigured(bool writes, bool reads) {
    const ProtocolState& state = instrument.protocols;
    if (!spiHeld(state)) {
        raiseFunctionError("SPI is not configured: run scopegate('spi', 'configure', frequency, "
                           "clk, mosi, miso, cs) first",
                           1774);
    }
    if (writes && state.spi.mosi < 0) {
        raiseFunctionError("SPI was configured without a MOSI pin (-1): it cannot write", 1775);
    }
    if (reads && state.spi.miso < 0) {
        raiseFunctionError("SPI was configured without a MISO pin (-1): it cannot read", 1776);
    }
    return state.spi;
}

void checkTransfer(SpiAction action, int nlhs, int nrhs, const mxArray* prhs[],
                   SpiTransfer* transfer) {
    static const char* const usages[] = {
        "", "spi transfer takes the data", "spi write takes the data", "spi read takes the count",
        "spi command takes the command, the data and the count to read"};
    int index = static_cast<int>(action);
    if (nrhs != (action == SpiAction::Command ? 5 : 3)) {
        raiseArgumentError(usages[index], 1768);
    }
    if (action == SpiAction::Write) {
        requireNoResult(nlhs, 1769);
    } else if (nlhs > 1) {
        raiseArgumentError("Wrong number of left hand side arguments", 1769);
    }
    constexpr ProtocolWords none = {nullptr, nullptr, 0};
    *transfer = SpiTransfer{none, none, false, 0};
    if (action == SpiAction::Read) {
        requireConfigured(false, true);
        transfer->receiveCount = checkReceiveCount(prhs[2], 1, 1773);
        return;
    }
    if (action == SpiAction::Command) {
        int receiveCount = checkReceiveCount(prhs[4], 0, 1773);
        const SpiSettings& settings = requireConfigured(true, receiveCount > 0);
        ProtocolWords command = readProtocolData(prhs[2], settings.bits, 1, 0, dataPositions);
        ProtocolWords data =
            readProtocolData(prhs[3], settings.bits, 0, command.count, dataPositions);
        *transfer = SpiTransfer{command, data, false, receiveCount};
        return;
    }
    bool exchanges = action == SpiAction::Transfer;
    const SpiSettings& settings = requireConfigured(true, exchanges);
    transfer->data = readProtocolData(prhs[2], settings.bits, 1, 0, dataPositions);
    transfer->fullDuplex = exchanges;
}

} // namespace

void checkSpi(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    SpiRequest& spi = request->spi;
    spi.action = static_cast<SpiAction>(checkAction(
        nrhs, prhs, actionWords, 5,
        "Valid actions for spi are: configure, transfer, write, read and command", 1751, 1752));
    if (spi.action == SpiAction::Configure) {
        spi.settings = checkConfigure(nlhs, nrhs, prhs);
    } else {
        checkTransfer(spi.action, nlhs, nrhs, prhs, &spi.transfer);
    }
}

CallTargets spiTargets(const Request& request) {
    return protocolTargets(request.spi.action == SpiAction::Configure, spiProtocol);
}

void runSpi(int, const Request& request, mxArray* plhs[]) {
    const SpiRequest& spi = request.spi;
    if (spi.action == SpiAction::Configure) {
        // The settings asked replace those a reopen left to replay, even when they fail.
        instrument.protocols.spiReplayPending = false;
        configureSpi(instrument.deviceHandle, spi.settings);
    } else {
        transferSpi(spi.transfer, plhs);
    }
}

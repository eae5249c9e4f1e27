// Request checking of "uart": the action, the baud, the pins and the names of its configure,
// the data of a write, the count and timeout of a read. Arguments are counted from 1, the
// command word being argument 1, so argument k is prhs[k - 1].
#include "gateway/protocol_uart_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/protocol_arguments.h"
#include "gateway/request.h"
#include "instrument/protocols/uart.h"

#include <cmath>

namespace {

const char* const actionWords[] = {"configure", "write", "read"};
const char* const nameWords[] = {"bits", "parity", "stop", "polarity"};
const char* const parityWords[] = {"none", "odd", "even"};
const char* const polarityWords[] = {"normal", "inverted"};
constexpr int parityCodes[] = {uartParityNone, uartParityOdd, uartParityEven};
constexpr double largestBaud = 10e6;
constexpr double longestTimeout = 86400;

void checkNames(int first, int nrhs, const mxArray* prhs[], UartSettings* settings) {
    if ((nrhs - first) % 2 != 0) {
        raiseArgumentError("Each name needs a value: bits, parity, stop or polarity", 1710);
    }
    for (int index = first; index < nrhs; index += 2) {
        int name = mxIsChar(prhs[index]) ? matchWord(prhs[index], nameWords, 4) : -1;
        const mxArray* value = prhs[index + 1];
        if (name < 0) {
            raiseValueError("Valid names are: bits, parity, stop and polarity", 1711);
        } else if (name == 0) {
            double bits = readNumber(value);
            if (!within(bits, 5, 8) || bits != std::floor(bits)) {
                raiseValueError("Bits must be a whole number from 5 to 8", 1712);
            }
            settings->bits = static_cast<int>(bits);
        } else if (name == 1) {
            int parity = mxIsChar(value) ? matchWord(value, parityWords, 3) : -1;
            if (parity < 0) {
                raiseValueError("Valid values for parity are: none, odd and even", 1713);
            }
            settings->parity = parityCodes[parity];
        } else if (name == 2) {
            double stop = readNumber(value);
            if (stop != 1 && stop != 1.5 && stop != 2) {
                raiseValueError("Stop must be 1, 1.5 or 2 bits", 1714);
            }
            settings->stop = stop;
        } else {
            int polarity = mxIsChar(value) ? matchWord(value, polarityWords, 2) : -1;
            if (polarity < 0) {
                raiseValueError("Valid values for polarity are: normal and inverted", 1715);
            }
            settings->inverted = polarity;
        }
    }
}

UartSettings checkConfigure(int nlhs, int nrhs, const mxArray* prhs[]) {
    if (nrhs < 5) {
        raiseArgumentError("uart configure takes baud, tx and rx", 1703);
    }
    requireNoResult(nlhs, 1704);
    UartSettings settings = {readNumber(prhs[2]), 0, 0, 8, uartParityNone, 1, 0};
    if (!within(settings.baud, 1, largestBaud)) {
        raiseValueError("Baud must lie within 1 and 10000000", 1705);
    }
    settings.tx = checkPin(prhs[3], "TX", true, 1706);
    settings.rx = checkPin(prhs[4], "RX", true, 1707);
    int pins[] = {settings.tx, settings.rx};
    const char* const roles[] = {"TX", "RX"};
    requireDistinctPins(pins, roles, 2, 1708);
    if (settings.tx < 0 && settings.rx < 0) {
        raiseValueError("TX and RX cannot both be -1: give at least one pin", 1709);
    }
    checkNames(5, nrhs, prhs, &settings);
    refuseDrivenPins(pins, roles, 2, 1716);
    return settings;
}

// The UART as configured; raises at position when it is not, or lacks the direction asked.
const UartSettings& requireConfigured(bool transmitting, int position) {
    const ProtocolState& state = instrument.protocols;
    if (!uartHeld(state)) {
        raiseFunctionError("The UART is not configured: run scopegate('uart', 'configure', "
                           "baud, tx, rx) first",
                           position);
    }
    if (transmitting ? state.uart.tx < 0 : state.uart.rx < 0) {
        raiseFunctionError(transmitting ? "The UART was configured without a TX pin (-1)"
                                        : "The UART was configured without an RX pin (-1)",
                           position + 1);
    }
    return state.uart;
}

} // namespace

void checkUart(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    UartRequest& uart = request->uart;
    uart.action = static_cast<UartAction>(
        checkAction(nrhs, prhs, actionWords, 3,
                    "Valid actions for uart are: configure, write and read", 1701, 1702));
    if (uart.action == UartAction::Configure) {
        uart.settings = checkConfigure(nlhs, nrhs, prhs);
    } else if (uart.action == UartAction::Write) {
        if (nrhs != 3) {
            raiseArgumentError("uart write takes the data", 1717);
        }
        requireNoResult(nlhs, 1718);
        const UartSettings& settings = requireConfigured(true, 1722);
        ProtocolWords data = readProtocolData(prhs[2], settings.bits, 1, 0, {1719, 1720, 1721});
        uart.bytes = data.bytes;
        uart.count = data.count;
    } else {
        if (nrhs != 2 && nrhs != 4) {
            raiseArgumentError("uart read takes nothing, or a count and a timeout", 1724);
        }
        if (nlhs > 2) {
            raiseArgumentError("Wrong number of left hand side arguments", 1725);
        }
        uart.waits = nrhs == 4;
        if (uart.waits) {
            uart.wanted = checkReceiveCount(prhs[2], 1, 1726);
            uart.timeout = readNumber(prhs[3]);
            if (!within(uart.timeout, 0, longestTimeout)) {
                raiseValueError("Timeout must lie within 0 and 86400 seconds", 1727);
            }
        }
        requireConfigured(false, 1728);
    }
}

CallTargets uartTargets(const Request& request) {
    return protocolTargets(request.uart.action == UartAction::Configure, uartProtocol);
}

void runUart(int nlhs, const Request& request, mxArray* plhs[]) {
    const UartRequest& uart = request.uart;
    if (uart.action == UartAction::Configure) {
        // The settings asked replace those a reopen left to replay, even when they fail.
        instrument.protocols.uartReplayPending = false;
        configureUart(instrument.deviceHandle, uart.settings);
    } else if (uart.action == UartAction::Write) {
        writeUart(uart.bytes, uart.count);
    } else if (uart.waits) {
        readUartWaiting(uart.wanted, uart.timeout, nlhs, plhs);
    } else {
        readUart(nlhs, plhs);
    }
}

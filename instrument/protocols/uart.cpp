// The UART's library calls: configuration, transmit, and receive with or without a wait.
#include "instrument/protocols/uart.h"

#include "errors/errors.h"
#include "instrument/instrument_state.h"
#include "instrument/protocols/protocol_results.h"
#include "platform/interrupt.h"
#include "platform/sleep.h"

#include <cstring>

namespace {

char transmitBuffer[protocolDataCapacity];
char receiveBuffer[protocolDataCapacity];

// The wait between two polls of the receiver while a read waits for its bytes.
constexpr int pollMilliseconds = 1;

// What the receiver gave over one or more polls.
struct Received {
    int count;
    int firstParityError; // index from 1 into the bytes, 0 for none
    bool overflowed;
};

// One poll of the receiver into receiveBuffer after what came already, at most room bytes.
void pollReceiver(int room, Received* received, int position) {
    int count = 0;
    int parity = 0;
    requireSuccess(FDwfDigitalUartRx(instrument.deviceHandle, receiveBuffer + received->count, room,
                                     &count, &parity),
                   position);
    if (parity > 0 && received->firstParityError == 0) {
        received->firstParityError = received->count + parity;
    }
    received->overflowed = received->overflowed || parity < 0;
    received->count += count < 0 ? 0 : count > room ? room : count;
}

void deliver(const Received& received, int nlhs, mxArray* plhs[]) {
    if (received.overflowed) {
        mexWarnMsgIdAndTxt("Function:Warning:UartOverflow",
                           "The UART's receiver overflowed: bytes were lost before this read");
    }
    if (nlhs < 2 && received.firstParityError > 0) {
        mexWarnMsgIdAndTxt("Function:Warning:UartParity",
                           "UART parity error in byte %d of the %d received",
                           received.firstParityError, received.count);
    }
    plhs[0] =
        createByteColumn(reinterpret_cast<const unsigned char*>(receiveBuffer), received.count);
    if (nlhs >= 2) {
        plhs[1] = mxCreateDoubleScalar(received.firstParityError);
    }
}

} // namespace

void configureUart(HDWF handle, const UartSettings& settings) {
    ProtocolState& state = instrument.protocols;
    state.uartConfigured = false;
    requireSuccess(FDwfDigitalUartReset(handle), 1731);
    requireSuccess(FDwfDigitalUartRateSet(handle, settings.baud), 1732);
    requireSuccess(FDwfDigitalUartBitsSet(handle, settings.bits), 1733);
    requireSuccess(FDwfDigitalUartParitySet(handle, settings.parity), 1734);
    requireSuccess(FDwfDigitalUartPolaritySet(handle, settings.inverted), 1735);
    requireSuccess(FDwfDigitalUartStopSet(handle, settings.stop), 1736);
    // A count of 0 readies a direction: TX idles at its stop level, RX starts listening.
    if (settings.tx >= 0) {
        requireSuccess(FDwfDigitalUartTxSet(handle, settings.tx), 1737);
        requireSuccess(FDwfDigitalUartTx(handle, nullptr, 0), 1739);
    }
    if (settings.rx >= 0) {
        requireSuccess(FDwfDigitalUartRxSet(handle, settings.rx), 1738);
        int received = 0;
        int parity = 0;
        requireSuccess(FDwfDigitalUartRx(handle, nullptr, 0, &received, &parity), 1740);
    }
    state.uart = settings;
    state.uartConfigured = true;
    state.uartReplayPending = false;
}

void writeUart(const unsigned char* bytes, int count) {
    std::memcpy(transmitBuffer, bytes, static_cast<size_t>(count));
    requireSuccess(FDwfDigitalUartTx(instrument.deviceHandle, transmitBuffer, count), 1741);
}

void readUart(int nlhs, mxArray* plhs[]) {
    Received received = {0, 0, false};
    // The receiver hands out what it holds, at most the room given: poll until it is empty.
    while (received.count < protocolDataCapacity) {
        int before = received.count;
        pollReceiver(protocolDataCapacity - received.count, &received, 1742);
        if (received.count == before) {
            break;
        }
    }
    deliver(received, nlhs, plhs);
}

void readUartWaiting(int wanted, double timeout, int nlhs, mxArray* plhs[]) {
    Received received = {0, 0, false};
    double waitedSeconds = 0;
    for (;;) {
        pollReceiver(wanted - received.count, &received, 1743);
        if (received.count >= wanted || waitedSeconds >= timeout) {
            break;
        }
        if (userInterruptPending()) {
            handInterruptToHost();
            break;
        }
        sleepMilliseconds(pollMilliseconds);
        waitedSeconds += pollMilliseconds / 1000.0;
    }
    if (received.count < wanted) {
        mexWarnMsgIdAndTxt("Function:Warning:UartTimeout",
                           "The UART received %d of %d bytes within %g s", received.count, wanted,
                           timeout);
    }
    deliver(received, nlhs, plhs);
}

// The UART engine's calls: its format, its pins, transmit and receive. A transmit puts the
// frames on TX in virtual time; what comes back on RX (the echo peer's answer) is read by the
// receiver in its own format, bit by bit, so that a format that differs shows as wrong bytes
// and parity errors, as on a real line. Both lines go onto their pins (uart_line_edges): the
// engine holds TX at its idle level from the first transmit (a count of 0 readies it) until
// the reset, and the echo drives its answer pin from the first frame it hears.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/protocols/protocol_calls.h"
#include "simulator/protocols/protocol_clock.h"
#include "simulator/protocols/uart_echo.h"
#include "simulator/protocols/uart_frames.h"
#include "simulator/protocols/uart_line_edges.h"
#include "simulator/sdk_protocols.h"

#include "simulator/digital_io/pins.h"

#include <algorithm>
#include <cmath>

namespace {

// A receive call waits this long on the instrument, as a USB round trip does.
constexpr double kReceivePollSeconds = 1e-3;

UartEngine* uartOf(HDWF handle) {
    Device* device = answeringDevice(handle);
    return device ? &device->protocols.uart : nullptr;
}

// Puts the bytes the line brings to the receiver into its FIFO.
void receive(UartEngine& uart, const std::vector<LineChange>& line, int64_t from) {
    std::vector<ReceivedByte> bytes;
    decodeUartLine(line, from, uart.format, bytes);
    for (const ReceivedByte& byte : bytes) {
        if (uart.fifo.size() >= static_cast<size_t>(kUartFifoBytes)) {
            uart.overflowed = true;
        } else {
            uart.fifo.push_back(byte);
        }
    }
}

// The echo's answer to the frames sent on TX from tick from on, on its answer pin, and what
// of it the receiver takes in. The echo drives its idle level from now on (or once the frames
// it is still sending end).
void echoFrames(Device& device, UartEngine& uart, const std::vector<LineChange>& sent,
                int64_t from) {
    const UartEcho& echo = simulator.peers.echo;
    if (!echo.present || echo.listen != uart.tx) {
        return;
    }
    int64_t idleFrom = std::max(simulator.clock, echo.answerFreeAt);
    recordUartAnswer(device, echo.answer, {{idleFrom, uartIdleLevel(echoFormat(uart.format))}});
    std::vector<LineChange> answer = echoAnswer(sent, from, uart.format);
    recordUartAnswer(device, echo.answer, answer);
    if (uart.receiving && uart.rx == echo.answer) {
        receive(uart, answer, from);
    }
}

} // namespace

int FDwfDigitalUartReset(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartReset, "%d", handle)) {
        return 0;
    }
    UartEngine* uart = uartOf(handle);
    if (!uart) {
        return 0;
    }
    Device& device = *answeringDevice(handle);
    if (uart->tx >= 0 && uartHoldsPin(device, uart->tx)) {
        releaseUartTx(device, uart->tx, simulator.clock);
    }
    resetUartEngine(*uart);
    return succeed();
}

int FDwfDigitalUartRateSet(HDWF handle, double baud) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartRateSet, "%d, %.10g", handle, baud)) {
        return 0;
    }
    return setEngine(uartOf(handle), isFiniteNumber(baud) && baud > 0,
                     [&](UartEngine& uart) { uart.format.baud = baud; });
}

int FDwfDigitalUartBitsSet(HDWF handle, int bits) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartBitsSet, "%d, %d", handle, bits)) {
        return 0;
    }
    return setEngine(uartOf(handle), bits >= 5 && bits <= 8,
                     [&](UartEngine& uart) { uart.format.bits = bits; });
}

int FDwfDigitalUartParitySet(HDWF handle, int parity) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartParitySet, "%d, %d", handle, parity)) {
        return 0;
    }
    return setEngine(uartOf(handle), parity >= 0 && parity <= 4,
                     [&](UartEngine& uart) { uart.format.parity = parity; });
}

int FDwfDigitalUartPolaritySet(HDWF handle, int polarity) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartPolaritySet, "%d, %d", handle, polarity)) {
        return 0;
    }
    return setEngine(uartOf(handle), polarity == 0 || polarity == 1,
                     [&](UartEngine& uart) { uart.format.polarity = polarity; });
}

int FDwfDigitalUartStopSet(HDWF handle, double stopBits) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartStopSet, "%d, %.10g", handle, stopBits)) {
        return 0;
    }
    return setEngine(uartOf(handle), isFiniteNumber(stopBits) && stopBits >= 0.5 && stopBits <= 4,
                     [&](UartEngine& uart) { uart.format.stop = stopBits; });
}

int FDwfDigitalUartTxSet(HDWF handle, int pin) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartTxSet, "%d, %d", handle, pin)) {
        return 0;
    }
    return setEngine(uartOf(handle), isDigitalPin(pin), [&](UartEngine& uart) {
        Device& device = *answeringDevice(handle);
        if (uart.tx >= 0 && uart.tx != pin && uartHoldsPin(device, uart.tx)) {
            releaseUartTx(device, uart.tx, simulator.clock);
        }
        uart.tx = pin;
    });
}

int FDwfDigitalUartRxSet(HDWF handle, int pin) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartRxSet, "%d, %d", handle, pin)) {
        return 0;
    }
    return setEngine(uartOf(handle), isDigitalPin(pin), [&](UartEngine& uart) { uart.rx = pin; });
}

int FDwfDigitalUartTx(HDWF handle, char* bytes, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartTx, "%d, %s, %d", handle, wordsArgument(bytes, 1, count).text,
                   count)) {
        return 0;
    }
    UartEngine* uart = uartOf(handle);
    if (!uart) {
        return 0;
    }
    if (count < 0 || (count > 0 && !bytes) || uart->tx < 0) {
        return fail(ERROR_PARAMETER);
    }
    // A count of 0 readies the transmitter: TX idles at its stop level. A transmitter not
    // readied (or readied in another polarity) goes to it first, a tick before the frames.
    Device& device = *answeringDevice(handle);
    int idle = uartIdleLevel(uart->format);
    bool ready =
        uartHoldsPin(device, uart->tx) && pinLevelAt(device, uart->tx, simulator.clock) == idle;
    recordUartTx(device, uart->tx, {{simulator.clock, idle}});
    int64_t start = ready || count == 0 ? simulator.clock : simulator.clock + 1;
    std::vector<LineChange> line;
    int64_t tick = start;
    unsigned mask = (1u << uart->format.bits) - 1;
    for (int index = 0; index < count; ++index) {
        tick = appendUartFrame(line, tick, static_cast<unsigned char>(bytes[index]) & mask,
                               uart->format, false);
    }
    recordUartTx(device, uart->tx, line);
    echoFrames(device, *uart, line, start);
    finishTransferAt(tick);
    return succeed();
}

int FDwfDigitalUartRx(HDWF handle, char* buffer, int room, int* received, int* parityError) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalUartRx, "%d, %s, %d, %s, %s", handle, pointerArgument(buffer), room,
                   pointerArgument(received), pointerArgument(parityError))) {
        return 0;
    }
    UartEngine* uart = uartOf(handle);
    if (!uart) {
        return 0;
    }
    if (room < 0 || uart->rx < 0) {
        return fail(ERROR_PARAMETER);
    }
    int count = 0;
    int parity = 0;
    if (!buffer || room == 0) {
        // No room starts the receiver afresh: what it held is dropped.
        uart->receiving = true;
        uart->fifo.clear();
        uart->overflowed = false;
    } else {
        finishTransferAt(simulator.clock + protocolTicks(kReceivePollSeconds));
        while (count < room && count < static_cast<int>(uart->fifo.size()) &&
               uart->fifo[static_cast<size_t>(count)].arrival <= simulator.clock) {
            const ReceivedByte& byte = uart->fifo[static_cast<size_t>(count)];
            buffer[count] = static_cast<char>(byte.value);
            if (byte.parityError && parity == 0) {
                parity = count + 1;
            }
            ++count;
        }
        uart->fifo.erase(uart->fifo.begin(), uart->fifo.begin() + count);
        if (uart->overflowed) {
            parity = -1;
            uart->overflowed = false;
        }
    }
    if (received) {
        *received = count;
    }
    if (parityError) {
        *parityError = parity;
    }
    return succeed();
}

// The UART's frames as edges: a line's level is driven push-pull, high for 1 and low for 0
// (the polarity is in the levels the frames already carry).
#include "simulator/protocols/uart_line_edges.h"

#include "simulator/digital_io/pins.h"

namespace {

PinDrive pushPull(int level) {
    return level ? DRIVE_HIGH : DRIVE_LOW;
}

} // namespace

bool uartHoldsPin(const Device& device, int pin) {
    return pinDriverNow(device, pin) == DRIVER_PROTOCOL;
}

void recordUartTx(Device& device, int pin, const std::vector<LineChange>& line) {
    for (const LineChange& change : line) {
        protocolEdge(device, pin, change.tick, pushPull(change.level));
    }
}

void releaseUartTx(Device& device, int pin, int64_t tick) {
    protocolRelease(device, pin, tick);
}

void recordUartAnswer(Device& device, int pin, const std::vector<LineChange>& line) {
    for (const LineChange& change : line) {
        peerEdge(device, pin, change.tick, pushPull(change.level));
    }
}

void releaseEchoAnswer() {
    const UartEcho& echo = simulator.peers.echo;
    if (!echo.present) {
        return;
    }
    for (int slot = 0; slot < simulator.deviceCount; ++slot) {
        peerEdge(simulator.devices[slot], echo.answer, simulator.clock, DRIVE_RELEASED);
    }
}

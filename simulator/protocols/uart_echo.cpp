// The UART echo peer (dwfsim('uartdevice', 'echo', listen, answer)): a board that answers each
// byte with the same byte, as a serial terminal's loopback test does.
#include "simulator/protocols/uart_echo.h"

#include "simulator/state.h"

#include <algorithm>

const UartFormat& echoFormat(const UartFormat& instrumentFormat) {
    const UartEcho& echo = simulator.peers.echo;
    return echo.ownFormat ? echo.format : instrumentFormat;
}

std::vector<LineChange> echoAnswer(const std::vector<LineChange>& heard, int64_t from,
                                   const UartFormat& instrumentFormat) {
    UartEcho& echo = simulator.peers.echo;
    const UartFormat& format = echoFormat(instrumentFormat);
    std::vector<ReceivedByte> bytes;
    decodeUartLine(heard, from, format, bytes);
    std::vector<LineChange> answer;
    ProtocolFaults& faults = simulator.peers.faults;
    for (const ReceivedByte& byte : bytes) {
        bool wrongParity = faults.parityErrorAt > 0 && --faults.parityErrorAt == 0;
        int64_t start = std::max(byte.arrival, echo.answerFreeAt);
        echo.answerFreeAt = appendUartFrame(answer, start, byte.value, format, wrongParity);
    }
    return answer;
}

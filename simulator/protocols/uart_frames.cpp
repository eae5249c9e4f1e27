// UART frames as line levels, written and read back with each side's own format.
#include "simulator/protocols/uart_frames.h"

#include "simulator/state.h"

#include <algorithm>
#include <cmath>

namespace {

double bitTicks(const UartFormat& format) {
    return kConverterHz / format.baud;
}

int64_t tickOf(int64_t start, double bits, const UartFormat& format) {
    return start + static_cast<int64_t>(std::llround(bits * bitTicks(format)));
}

// The line's level at tick: its last change at or before it, the idle level before the first.
int levelAt(const std::vector<LineChange>& line, int64_t tick, int idle) {
    auto after =
        std::upper_bound(line.begin(), line.end(), tick,
                         [](int64_t t, const LineChange& change) { return t < change.tick; });
    return after == line.begin() ? idle : (after - 1)->level;
}

} // namespace

int uartIdleLevel(const UartFormat& format) {
    return format.polarity == 0 ? 1 : 0;
}

int uartParityBit(unsigned value, const UartFormat& format) {
    int ones = 0;
    for (int bit = 0; bit < format.bits; ++bit) {
        ones += (value >> bit) & 1;
    }
    switch (format.parity) {
    case 1: // odd: the ones of data and parity make an odd count
        return (ones % 2 == 0) ? 1 : 0;
    case 2: // even
        return ones % 2;
    case 3: // mark
        return 1;
    case 4: // space
        return 0;
    default:
        return 0;
    }
}

int64_t appendUartFrame(std::vector<LineChange>& line, int64_t start, unsigned value,
                        const UartFormat& format, bool wrongParity) {
    int idle = uartIdleLevel(format);
    // In normal polarity a 1 is high; inverted, every level is the other.
    auto level = [&](int bit) { return format.polarity == 0 ? bit : 1 - bit; };
    double position = 0;
    line.push_back({tickOf(start, position, format), level(0)}); // start bit
    position += 1;
    for (int bit = 0; bit < format.bits; ++bit, position += 1) {
        line.push_back({tickOf(start, position, format), level((value >> bit) & 1)});
    }
    if (format.parity != 0) {
        int parity = uartParityBit(value, format) ^ (wrongParity ? 1 : 0);
        line.push_back({tickOf(start, position, format), level(parity)});
        position += 1;
    } else if (wrongParity) {
        // Without a parity bit the fault breaks the stop bit instead: a framing error.
        line.push_back({tickOf(start, position, format), 1 - idle});
        position += format.stop;
        line.push_back({tickOf(start, position, format), idle});
        return tickOf(start, position, format);
    }
    line.push_back({tickOf(start, position, format), idle});
    position += format.stop;
    return tickOf(start, position, format);
}

void decodeUartLine(const std::vector<LineChange>& line, int64_t from, const UartFormat& format,
                    std::vector<ReceivedByte>& received) {
    int idle = uartIdleLevel(format);
    int64_t cursor = from;
    for (size_t index = 0; index < line.size(); ++index) {
        const LineChange& change = line[index];
        // A start bit: the line leaves the idle level at or after the cursor.
        if (change.tick < cursor || change.level == idle ||
            levelAt(line, change.tick - 1, idle) != idle) {
            continue;
        }
        int64_t start = change.tick;
        auto bitAt = [&](double position) {
            int level = levelAt(line, tickOf(start, position + 0.5, format), idle);
            return format.polarity == 0 ? level : 1 - level;
        };
        unsigned value = 0;
        for (int bit = 0; bit < format.bits; ++bit) {
            value |= static_cast<unsigned>(bitAt(1 + bit)) << bit;
        }
        double position = 1 + format.bits;
        bool error = false;
        if (format.parity != 0) {
            error = bitAt(position) != uartParityBit(value, format);
            position += 1;
        }
        error = error || bitAt(position) != 1;
        int64_t arrival = tickOf(start, position + 0.5, format);
        received.push_back({static_cast<uint8_t>(value), error, arrival});
        cursor = arrival;
    }
}

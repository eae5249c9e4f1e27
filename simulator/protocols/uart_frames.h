// UART frames as levels on a line: the frames a sender puts on it, and what a receiver with its
// own format reads back, bit by bit, as a real receiver samples the middle of each bit.
#pragma once

#include "simulator/protocols/protocol_state.h"

#include <cstdint>
#include <vector>

// The line takes level from tick on, until its next change.
struct LineChange {
    int64_t tick;
    int level;
};

// Appends the frame of value (its low format.bits bits) from start on: a start bit, the data
// least significant bit first, the parity bit (inverted when wrongParity) and the stop bits.
// Returns the tick its stop bits end.
int64_t appendUartFrame(std::vector<LineChange>& line, int64_t start, unsigned value,
                        const UartFormat& format, bool wrongParity);

// The line's level between frames: high in normal polarity, low inverted.
int uartIdleLevel(const UartFormat& format);

// The parity bit of value in the format's parity (none: 0, unused).
int uartParityBit(unsigned value, const UartFormat& format);

// Reads the frames on line in format, from tick from on, into received (arrival: the middle of
// the last stop bit). A line that rests at the idle level before its first change.
void decodeUartLine(const std::vector<LineChange>& line, int64_t from, const UartFormat& format,
                    std::vector<ReceivedByte>& received);

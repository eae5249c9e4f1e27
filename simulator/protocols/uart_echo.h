// The UART echo peer: it reads the frames on the pin it listens to and sends each byte back on
// its answer pin, in its own format or in the instrument's.
#pragma once

#include "simulator/protocols/uart_frames.h"

// The format the echo hears and answers in: its own, or the instrument's when it has none.
const UartFormat& echoFormat(const UartFormat& instrumentFormat);

// The frames the echo puts on its answer pin for the frames heard (from tick from on), each sent
// once its stop bit has been heard and the answer line is free of the frames it sent before
// (in this call or an earlier one). Counts down the parity fault on each byte sent.
std::vector<LineChange> echoAnswer(const std::vector<LineChange>& heard, int64_t from,
                                   const UartFormat& instrumentFormat);

// The UART's lines on the pins, so that the logic analyzer (and the static I/O) see the frames:
// the engine holds TX at its idle level once readied and drives each frame on it; the echo
// drives its answer pin push-pull, at its idle level from the first frame it hears on.
#pragma once

#include "simulator/protocols/uart_frames.h"
#include "simulator/state.h"

// Whether the engine holds pin (TX readied and not given back since).
bool uartHoldsPin(const Device& device, int pin);
// The engine's levels of line on pin, each from its tick on.
void recordUartTx(Device& device, int pin, const std::vector<LineChange>& line);
// The engine gives TX back (to the pattern generator and the static I/O) at tick.
void releaseUartTx(Device& device, int pin, int64_t tick);
// The echo's levels of line on pin, each from its tick on.
void recordUartAnswer(Device& device, int pin, const std::vector<LineChange>& line);
// The echo lets go of its answer pin on every instrument, from now on (it is removed or moved):
// the frames it had still to send are dropped.
void releaseEchoAnswer();

// The UART's work: its configuration, a write, and the reads of what came since the last one.
#pragma once

#include "instrument/protocols/protocol_settings.h"
#include "platform/dwf.h"
#include "platform/host.h"

// Configures the UART on the instrument and keeps the settings for a reopen; the UART counts as
// not configured from the first call until the last has succeeded. Raises the API error of the
// call that fails.
void configureUart(HDWF handle, const UartSettings& settings);

// Sends the bytes (each below 2^bits) on TX.
void writeUart(const unsigned char* bytes, int count);

// Every byte received since the last read into plhs[0], a uint8 column, and, when asked, the
// index (from 1) of the first byte with a parity error, 0 for none, into plhs[1]; without it a
// parity error is a warning. A receiver that overflowed warns.
void readUart(int nlhs, mxArray* plhs[]);

// Waits for wanted bytes, at most timeout seconds, and returns what came as readUart does; a
// timeout short of wanted warns with the count. The user's interrupt ends the wait.
void readUartWaiting(int wanted, double timeout, int nlhs, mxArray* plhs[]);

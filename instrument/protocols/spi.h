// The SPI master's work: its configuration, and transfers within one assertion of the select.
#pragma once

#include "instrument/protocols/protocol_settings.h"
#include "platform/dwf.h"
#include "platform/host.h"

// Configures the SPI master on the instrument, its select resting inactive, and keeps the
// settings for a reopen; it counts as not configured from the first call until the last has
// succeeded. Raises the API error of the call that fails.
void configureSpi(HDWF handle, const SpiSettings& settings);

// One transfer within one assertion of the select: the command words, then the data words
// (exchanged full duplex when fullDuplex, else only written), then receiveCount words read. The
// words received (the exchanged ones, or else those read) go to plhs[0] as a column of the word
// width's unsigned integers, unless the transfer is a plain write. The select is released
// whatever fails.
struct SpiTransfer {
    ProtocolWords command;
    ProtocolWords data;
    bool fullDuplex;
    int receiveCount;
};
void transferSpi(const SpiTransfer& transfer, mxArray* plhs[]);

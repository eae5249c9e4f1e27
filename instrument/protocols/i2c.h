// The I2C master's work: its configuration, the transfers to one address, and the scan of the
// bus.
#pragma once

#include "instrument/protocols/protocol_settings.h"
#include "platform/dwf.h"
#include "platform/host.h"

// Configures the I2C master on the instrument (clock stretching on, the last byte read refused
// as the protocol wants) and keeps the settings for a reopen; then looks at the bus, and gives
// whether it is free (neither SCL nor SDA held low). Raises the API error of a call that fails.
bool configureI2c(HDWF handle, const I2cSettings& settings);

// Raises the Function error 1819 of a bus held low unless busFree.
void requireFreeBus(bool busFree);

// One transfer to the 7-bit address: tx written when txCount > 0 (or an address alone for a
// plain write of nothing), then, when reading, rxCount bytes read after a repeated start. The
// bytes read go to plhs[0] (a uint8 column) when reading. A refused byte raises the Function
// error 1818 naming the address and the byte, unless nakResult is given: the library's NAK
// index then goes there (0 when every byte was acknowledged).
struct I2cTransfer {
    int address;
    const unsigned char* tx;
    int txCount;
    bool reading;
    int rxCount;
};
void transferI2c(const I2cTransfer& transfer, mxArray* plhs[], mxArray** nakResult);

// The 7-bit addresses from 0x08 to 0x77 that acknowledge, as a row of doubles in plhs[0].
void scanI2c(mxArray* plhs[]);

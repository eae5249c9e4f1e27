// The floors of "dio" and of the protocols' transfers: the library calls the module makes for
// them, made straight, on the instrument scopegate opened and configured.
#pragma once

#include "platform/dwf.h"

// scopegate('dio', pins, levels) for the pins' mask and levels: the pins the instrument drives,
// then the levels and the enable of every pin driven so far.
void plainDriveDio(HDWF handle, unsigned int pins, unsigned int levels);
// levels = scopegate('dio'): the pins' levels, bit k DIO k.
unsigned int plainReadDio(HDWF handle);

// scopegate('uart', 'write', data) for count bytes.
void plainUartWrite(HDWF handle, const unsigned char* bytes, int count);
// scopegate('uart', 'read'): polls the receiver until it gives nothing more, into received (room
// for capacity bytes); returns the bytes received.
int plainUartRead(HDWF handle, unsigned char* received, int capacity);

// scopegate('spi', 'transfer', data) of count bytes with the select on pin select, active low.
void plainSpiTransfer(HDWF handle, int select, const unsigned char* sent, unsigned char* received,
                      int count);

// scopegate('i2c', 'write', address, data) and scopegate('i2c', 'read', address, count) to the
// 7-bit address.
void plainI2cWrite(HDWF handle, int address, const unsigned char* bytes, int count);
void plainI2cRead(HDWF handle, int address, unsigned char* received, int count);

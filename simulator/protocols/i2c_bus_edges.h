// The I2C engine's transfers as edges on its SCL and SDA pins, so that the logic analyzer (and
// the static I/O) see the bus: the master drives open drain (low or released), the addressed
// chip drives its acknowledges and the bytes read, and the bus's pull-ups make the 1s.
#pragma once

#include "simulator/state.h"

#include <cstdint>
#include <vector>

// One byte on the bus with its acknowledge bit.
struct I2cBusByte {
    uint8_t value;
    bool fromMaster;    // the address and the bytes written; else a byte the chip gives
    bool acknowledged;  // the ninth bit low: by the chip after a master's byte, else by the master
    bool restartBefore; // a repeated start comes before this byte
    bool stretchAfter;  // the chip holds SCL low after this byte
};

// Gives scl and sda the pull-ups of an I2C bus, from now on.
void pullUpI2cBus(Device& device, int scl, int sda);
// Records a transfer from tick start on, one bit every bitTicks, the chip stretching the clock by
// stretchTicks after the bytes that ask for it: a start, the bytes, a stop, then both pins given
// back to the other drivers. Returns the tick of the stop's last edge.
int64_t recordI2cBus(Device& device, int scl, int sda, int64_t start, int64_t bitTicks,
                     int64_t stretchTicks, const std::vector<I2cBusByte>& bytes);

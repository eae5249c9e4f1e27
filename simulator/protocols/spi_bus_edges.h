// The SPI engine's bus on its pins, so that the logic analyzer (and the static I/O) see the
// transfers: the engine drives SCK at its mode's idle level from ClockSet on, MOSI at its idle
// level from DataSet on, each select at the level Select gives, and the selected chip drives
// MISO with the bits it answers.
#pragma once

#include "simulator/digital_io/pins.h"

#include <cstdint>
#include <vector>

// One bit of a transfer: what the master puts on its data line (DRIVE_RELEASED while it only
// listens, in three-wire SISO) and what the chips drive back (DRIVE_RELEASED for nothing).
struct SpiBusBit {
    PinDrive out;
    PinDrive in;
};

// SCK at the mode's idle level (its CPOL) and MOSI at its idle level, from tick on, on the
// pins the engine has.
void holdSpiIdle(Device& device, const SpiEngine& spi, int64_t tick);
// Gives the engine's SCK and MOSI back at tick.
void releaseSpiPins(Device& device, const SpiEngine& spi, int64_t tick);
// A select pin at level (0 or 1) from tick on, or given back (-1).
void driveSpiSelectPin(Device& device, int pin, int level, int64_t tick);
// Records the bits from tick start on, one every 1/frequency, on SCK in the engine's mode, the
// master's bits on DQ0 and the chips' on the line they answer on (DQ1, or DQ0 in three-wire
// SISO, dqMode 0); MOSI goes back to its idle level and the chips let go at the end. Returns
// the tick of the last edge.
int64_t recordSpiBus(Device& device, const SpiEngine& spi, int dqMode, int64_t start,
                     const std::vector<SpiBusBit>& bits);

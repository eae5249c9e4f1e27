// The bus held low (dwfsimI2cHoldBusLow) on the pins: a device outside pulls the SDA of every
// open instrument's I2C bus low, so that the logic analyzer and the static I/O see the stuck bus.
#pragma once

#include "simulator/state.h"

// A device outside holds the SDA pin of each open instrument's I2C low from now on (held), or
// lets every pin it held go.
void holdI2cBusLow(bool held);
// While the bus is held low, the hold follows device's SDA to the pin its I2C uses now.
void followHeldSda(Device& device);

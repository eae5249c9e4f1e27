// The 24C02-type I2C EEPROM peer, byte by byte as its data sheet describes the bus.
#pragma once

#include "simulator/protocols/protocol_state.h"

// A start (or repeated start) addressed the chip: a write that was not stopped is dropped.
void i2cEepromStart(I2cEeprom& chip);
// A byte written to the chip after its address; it always acknowledges.
void i2cEepromWrite(I2cEeprom& chip, uint8_t byte, bool firstOfTransfer);
// The byte the chip gives for a read, from its pointer on.
uint8_t i2cEepromRead(I2cEeprom& chip);
// The stop: a write takes place (at once: the chip's write cycle takes no virtual time here).
void i2cEepromStop(I2cEeprom& chip);

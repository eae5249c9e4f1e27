// The 25LC020A-type SPI EEPROM peer, bit by bit as its data sheet describes the bus.
#pragma once

#include "simulator/protocols/protocol_state.h"

// The select went low: a new instruction begins.
void spiEepromSelect(SpiEeprom& chip);
// The select went high: a write or status write that was whole is done (at once: the chip's
// write cycle takes no virtual time here), and the write enable latch follows the instruction.
void spiEepromDeselect(SpiEeprom& chip);
// One clock while selected: returns the bit the chip drives on MISO for it (0 while it drives
// nothing), and takes mosi in.
int spiEepromClock(SpiEeprom& chip, int mosi);

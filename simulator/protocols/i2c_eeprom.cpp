// A 256-byte I2C EEPROM, written from the 24C02 data sheets (Atmel AT24C02, Microchip 24LC02B):
// after its address with the write bit, the first byte is the word address and sets the
// pointer; the bytes after it are written from the pointer on, within the 8-byte page (the
// pointer wraps within the page, so that a longer write overwrites the page's start). The write
// takes place at the stop; a repeated start in its place (a read that follows) writes nothing,
// as the chip starts its write cycle only on a stop. A read, with or without a word address
// first, gives the byte at the pointer and moves it on, wrapping from 0xFF to 0x00.
#include "simulator/protocols/i2c_eeprom.h"

#include <cstddef>

namespace {

constexpr int kPageBytes = 8;

} // namespace

void i2cEepromStart(I2cEeprom& chip) {
    chip.pendingAddress.clear();
    chip.pendingValue.clear();
}

void i2cEepromWrite(I2cEeprom& chip, uint8_t byte, bool firstOfTransfer) {
    if (firstOfTransfer) {
        chip.pointer = byte;
        return;
    }
    chip.pendingAddress.push_back(chip.pointer);
    chip.pendingValue.push_back(byte);
    uint8_t page = static_cast<uint8_t>(chip.pointer & ~(kPageBytes - 1));
    chip.pointer = static_cast<uint8_t>(page | ((chip.pointer + 1) & (kPageBytes - 1)));
}

uint8_t i2cEepromRead(I2cEeprom& chip) {
    uint8_t value = chip.memory[chip.pointer];
    chip.pointer = static_cast<uint8_t>(chip.pointer + 1);
    return value;
}

void i2cEepromStop(I2cEeprom& chip) {
    for (size_t index = 0; index < chip.pendingAddress.size(); ++index) {
        chip.memory[chip.pendingAddress[index]] = chip.pendingValue[index];
    }
    chip.pendingAddress.clear();
    chip.pendingValue.clear();
}

// A 256-byte SPI EEPROM with one address byte, written from Microchip's 25AA020A/25LC020A data
// sheet (DS21832): instructions READ 0x03, WRITE 0x02, WRDI 0x04, WREN 0x06, RDSR 0x05 and
// WRSR 0x01, most significant bit first, data taken on the rising clock edge and given on the
// falling one (SPI modes 0 and 3). A write needs the write enable latch (WREN), is cut to its
// 16-byte page (the address wraps within the page), and takes place when the select goes high
// after a whole byte; the latch clears after every write and status write. A read runs on
// through the memory, wrapping from 0xFF to 0x00. The status register holds WIP (bit 0, always
// 0 here: the write cycle is instant), WEL (bit 1) and the block protection BP1:BP0 (bits 3:2),
// which keeps the upper quarter, half or all of the memory from being written.
#include "simulator/protocols/spi_eeprom.h"

#include <cstddef>

namespace {

constexpr uint8_t kRead = 0x03;
constexpr uint8_t kWrite = 0x02;
constexpr uint8_t kWriteDisable = 0x04;
constexpr uint8_t kWriteEnable = 0x06;
constexpr uint8_t kReadStatus = 0x05;
constexpr uint8_t kWriteStatus = 0x01;
constexpr int kPageBytes = 16;

uint8_t status(const SpiEeprom& chip) {
    return static_cast<uint8_t>((chip.writeEnabled ? 0x02 : 0) | (chip.blockProtect << 2));
}

bool isProtected(const SpiEeprom& chip, uint8_t address) {
    switch (chip.blockProtect) {
    case 1:
        return address >= 0xC0;
    case 2:
        return address >= 0x80;
    case 3:
        return true;
    default:
        return false;
    }
}

void byteReceived(SpiEeprom& chip, uint8_t byte) {
    ++chip.byteCount;
    if (chip.byteCount == 1) {
        chip.instruction = byte;
        if (byte == kReadStatus) {
            chip.outputting = true;
            chip.outByte = status(chip);
        }
        return;
    }
    switch (chip.instruction) {
    case kRead:
        if (chip.byteCount == 2) {
            chip.address = byte;
        }
        chip.outputting = true;
        chip.outByte = chip.memory[chip.address];
        chip.address = static_cast<uint8_t>(chip.address + 1);
        break;
    case kWrite:
        if (chip.byteCount == 2) {
            chip.address = byte;
        } else {
            chip.pendingAddress.push_back(chip.address);
            chip.pendingValue.push_back(byte);
            uint8_t page = static_cast<uint8_t>(chip.address & ~(kPageBytes - 1));
            chip.address = static_cast<uint8_t>(page | ((chip.address + 1) & (kPageBytes - 1)));
        }
        break;
    case kReadStatus:
        chip.outByte = status(chip);
        break;
    case kWriteStatus:
        if (chip.byteCount == 2) {
            chip.pendingStatus = byte;
        }
        break;
    default:
        break;
    }
}

} // namespace

void spiEepromSelect(SpiEeprom& chip) {
    chip.selected = true;
    chip.bitIndex = 0;
    chip.shiftIn = 0;
    chip.byteCount = 0;
    chip.instruction = 0;
    chip.outputting = false;
    chip.pendingAddress.clear();
    chip.pendingValue.clear();
}

void spiEepromDeselect(SpiEeprom& chip) {
    chip.selected = false;
    chip.outputting = false;
    bool whole = chip.bitIndex == 0;
    if (chip.byteCount >= 1 && whole) {
        if (chip.instruction == kWriteEnable && chip.byteCount == 1) {
            chip.writeEnabled = true;
        } else if (chip.instruction == kWriteDisable && chip.byteCount == 1) {
            chip.writeEnabled = false;
        } else if (chip.instruction == kWrite && chip.writeEnabled && chip.byteCount >= 3) {
            for (size_t index = 0; index < chip.pendingAddress.size(); ++index) {
                uint8_t address = chip.pendingAddress[index];
                if (!isProtected(chip, address)) {
                    chip.memory[address] = chip.pendingValue[index];
                }
            }
            chip.writeEnabled = false;
        } else if (chip.instruction == kWriteStatus && chip.writeEnabled && chip.byteCount == 2) {
            chip.blockProtect = static_cast<uint8_t>((chip.pendingStatus >> 2) & 0x03);
            chip.writeEnabled = false;
        }
    }
    chip.pendingAddress.clear();
    chip.pendingValue.clear();
}

int spiEepromClock(SpiEeprom& chip, int mosi) {
    int miso = chip.outputting ? (chip.outByte >> (7 - chip.bitIndex)) & 1 : 0;
    chip.shiftIn = static_cast<uint8_t>((chip.shiftIn << 1) | (mosi & 1));
    if (++chip.bitIndex == 8) {
        chip.bitIndex = 0;
        byteReceived(chip, chip.shiftIn);
    }
    return miso;
}

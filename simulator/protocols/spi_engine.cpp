// The SPI engine's calls: its clock, data lines, mode, order and selects, and the transfers of
// words of 1 to 32 bits. Each word's bits go out on MOSI in the configured order while the
// selected peer's bits come in on MISO, in virtual time at the set frequency. The peer (the
// EEPROM) works in modes 0 and 3, as its data sheet gives; in modes 1 and 2 it answers nothing.
// Standard SPI (DQ mode 1) and three-wire SISO (0) are modelled; dual and quad are refused.
// The bus goes onto its pins (spi_bus_edges): SCK and MOSI idle from ClockSet and DataSet on,
// until the reset, the selects at the levels set, and each transfer's bits in the mode.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/protocols/protocol_calls.h"
#include "simulator/protocols/protocol_clock.h"
#include "simulator/protocols/spi_bus_edges.h"
#include "simulator/protocols/spi_eeprom.h"
#include "simulator/sdk_protocols.h"

#include <algorithm>
#include <cstdint>

namespace {

SpiEngine* spiOf(HDWF handle) {
    Device* device = answeringDevice(handle);
    return device ? &device->protocols.spi : nullptr;
}

// The select pin's level changes, on the pin from now on: the peers on it see their select go
// low or high.
void driveSelect(Device& device, SpiEngine& spi, int pin, int level) {
    int before = spi.selectLevel[pin];
    spi.selectLevel[pin] = level;
    if (level != before) {
        driveSpiSelectPin(device, pin, level, simulator.clock);
    }
    for (SpiEeprom& chip : simulator.peers.spi) {
        if (!chip.present || chip.select != pin) {
            continue;
        }
        if (level == 0 && before != 0) {
            spiEepromSelect(chip);
        } else if (level != 0 && before == 0) {
            spiEepromDeselect(chip);
        }
    }
}

// The select pin at level (-1 released, 0 low, 1 high): its idle level set, or driven now.
int setSelect(HDWF handle, int pin, int level) {
    return setEngine(
        spiOf(handle), isDigitalPin(pin) && level >= -1 && level <= 1,
        [&](SpiEngine& spi) { driveSelect(*answeringDevice(handle), spi, pin, level); });
}

// One word out on MOSI and one in from MISO, in the configured order; each bit onto bus (the
// master drives its line only when it has a word to send: sends, else it only listens).
uint32_t exchangeWord(const SpiEngine& spi, uint32_t out, int bits, bool sends,
                      std::vector<SpiBusBit>& bus) {
    bool answers = spi.mode == 0 || spi.mode == 3;
    uint32_t in = 0;
    for (int bit = 0; bit < bits; ++bit) {
        int position = spi.msbFirst ? bits - 1 - bit : bit;
        int mosi = static_cast<int>((out >> position) & 1u);
        int miso = 0;
        bool driven = false;
        for (SpiEeprom& chip : simulator.peers.spi) {
            if (chip.present && chip.selected && spi.selectLevel[chip.select] == 0 && answers) {
                driven = driven || chip.outputting;
                miso |= spiEepromClock(chip, mosi);
            }
        }
        in |= static_cast<uint32_t>(miso) << position;
        PinDrive outDrive = !sends ? DRIVE_RELEASED : mosi ? DRIVE_HIGH : DRIVE_LOW;
        PinDrive inDrive = !driven ? DRIVE_RELEASED : miso ? DRIVE_HIGH : DRIVE_LOW;
        bus.push_back({outDrive, inDrive});
    }
    return in;
}

// The transfer of max(txCount, rxCount) words of bits bits, at most largestBits: tx's words
// (0 after them) go out, and the first rxCount words that come in go to rx.
template <typename Word>
int transferWords(HDWF handle, int dqMode, int bits, int largestBits, const Word* tx, int txCount,
                  Word* rx, int rxCount) {
    SpiEngine* spi = spiOf(handle);
    if (!spi) {
        return 0;
    }
    bool counts = txCount >= 0 && rxCount >= 0 && (txCount == 0 || tx) && (rxCount == 0 || rx);
    if ((dqMode != 0 && dqMode != 1) || bits < 1 || bits > largestBits || !counts ||
        spi->clock < 0) {
        return fail(ERROR_PARAMETER);
    }
    int words = std::max(txCount, rxCount);
    std::vector<SpiBusBit> bus;
    bus.reserve(static_cast<size_t>(words) * static_cast<size_t>(bits));
    for (int index = 0; index < words; ++index) {
        uint32_t out = index < txCount ? static_cast<uint32_t>(tx[index]) : 0u;
        // In three-wire SISO the master lets go of DQ0 for the words it only reads.
        bool sends = dqMode == 1 || index < txCount;
        uint32_t in = exchangeWord(*spi, out, bits, sends, bus);
        if (index < rxCount) {
            rx[index] = static_cast<Word>(in);
        }
    }
    int64_t end = recordSpiBus(*answeringDevice(handle), *spi, dqMode, simulator.clock, bus);
    finishTransferAt(std::max(end, simulator.clock + protocolTicks(words * bits / spi->frequency)));
    return succeed();
}

} // namespace

int FDwfDigitalSpiReset(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiReset, "%d", handle)) {
        return 0;
    }
    SpiEngine* spi = spiOf(handle);
    if (!spi) {
        return 0;
    }
    Device& device = *answeringDevice(handle);
    for (int pin = 0; pin < kDigitalPins; ++pin) {
        driveSelect(device, *spi, pin, -1);
    }
    releaseSpiPins(device, *spi, simulator.clock);
    resetSpiEngine(*spi);
    return succeed();
}

int FDwfDigitalSpiFrequencySet(HDWF handle, double hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiFrequencySet, "%d, %.10g", handle, hertz)) {
        return 0;
    }
    return setEngine(spiOf(handle), isFiniteNumber(hertz) && hertz > 0,
                     [&](SpiEngine& spi) { spi.frequency = hertz; });
}

int FDwfDigitalSpiClockSet(HDWF handle, int pin) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiClockSet, "%d, %d", handle, pin)) {
        return 0;
    }
    return setEngine(spiOf(handle), isDigitalPin(pin), [&](SpiEngine& spi) {
        Device& device = *answeringDevice(handle);
        if (spi.clock >= 0 && spi.clock != pin) {
            protocolRelease(device, spi.clock, simulator.clock);
        }
        spi.clock = pin;
        holdSpiIdle(device, spi, simulator.clock);
    });
}

int FDwfDigitalSpiDataSet(HDWF handle, int dq, int pin) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiDataSet, "%d, %d, %d", handle, dq, pin)) {
        return 0;
    }
    return setEngine(spiOf(handle), dq >= 0 && dq <= 3 && isDigitalPin(pin), [&](SpiEngine& spi) {
        Device& device = *answeringDevice(handle);
        if (dq == 0 && spi.data[0] >= 0 && spi.data[0] != pin) {
            protocolRelease(device, spi.data[0], simulator.clock);
        }
        spi.data[dq] = pin;
        if (dq == 0) {
            holdSpiIdle(device, spi, simulator.clock);
        }
    });
}

int FDwfDigitalSpiIdleSet(HDWF handle, int dq, int idle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiIdleSet, "%d, %d, %d", handle, dq, idle)) {
        return 0;
    }
    return setEngine(spiOf(handle), dq >= 0 && dq <= 3 && idle >= 0 && idle <= 3,
                     [&](SpiEngine& spi) {
                         spi.idle[dq] = idle;
                         holdSpiIdle(*answeringDevice(handle), spi, simulator.clock);
                     });
}

int FDwfDigitalSpiModeSet(HDWF handle, int mode) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiModeSet, "%d, %d", handle, mode)) {
        return 0;
    }
    return setEngine(spiOf(handle), mode >= 0 && mode <= 3, [&](SpiEngine& spi) {
        spi.mode = mode;
        holdSpiIdle(*answeringDevice(handle), spi, simulator.clock);
    });
}

int FDwfDigitalSpiOrderSet(HDWF handle, int mostSignificantFirst) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiOrderSet, "%d, %d", handle, mostSignificantFirst)) {
        return 0;
    }
    return setEngine(spiOf(handle), mostSignificantFirst == 0 || mostSignificantFirst == 1,
                     [&](SpiEngine& spi) { spi.msbFirst = mostSignificantFirst; });
}

int FDwfDigitalSpiSelectSet(HDWF handle, int pin, int idle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiSelectSet, "%d, %d, %d", handle, pin, idle)) {
        return 0;
    }
    return setSelect(handle, pin, idle);
}

int FDwfDigitalSpiSelect(HDWF handle, int pin, int level) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiSelect, "%d, %d, %d", handle, pin, level)) {
        return 0;
    }
    return setSelect(handle, pin, level);
}

int FDwfDigitalSpiWriteRead(HDWF handle, int dqMode, int bits, unsigned char* tx, int txCount,
                            unsigned char* rx, int rxCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiWriteRead, "%d, %d, %d, %s, %d, %s, %d", handle, dqMode, bits,
                   wordsArgument(tx, 1, txCount).text, txCount, pointerArgument(rx), rxCount)) {
        return 0;
    }
    return transferWords(handle, dqMode, bits, 8, tx, txCount, rx, rxCount);
}

int FDwfDigitalSpiWriteRead16(HDWF handle, int dqMode, int bits, unsigned short* tx, int txCount,
                              unsigned short* rx, int rxCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiWriteRead16, "%d, %d, %d, %s, %d, %s, %d", handle, dqMode, bits,
                   wordsArgument(tx, 2, txCount).text, txCount, pointerArgument(rx), rxCount)) {
        return 0;
    }
    return transferWords(handle, dqMode, bits, 16, tx, txCount, rx, rxCount);
}

int FDwfDigitalSpiWriteRead32(HDWF handle, int dqMode, int bits, unsigned int* tx, int txCount,
                              unsigned int* rx, int rxCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiWriteRead32, "%d, %d, %d, %s, %d, %s, %d", handle, dqMode, bits,
                   wordsArgument(tx, 4, txCount).text, txCount, pointerArgument(rx), rxCount)) {
        return 0;
    }
    return transferWords(handle, dqMode, bits, 32, tx, txCount, rx, rxCount);
}

int FDwfDigitalSpiWrite(HDWF handle, int dqMode, int bits, unsigned char* tx, int txCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiWrite, "%d, %d, %d, %s, %d", handle, dqMode, bits,
                   wordsArgument(tx, 1, txCount).text, txCount)) {
        return 0;
    }
    return transferWords<unsigned char>(handle, dqMode, bits, 8, tx, txCount, nullptr, 0);
}

int FDwfDigitalSpiWrite16(HDWF handle, int dqMode, int bits, unsigned short* tx, int txCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiWrite16, "%d, %d, %d, %s, %d", handle, dqMode, bits,
                   wordsArgument(tx, 2, txCount).text, txCount)) {
        return 0;
    }
    return transferWords<unsigned short>(handle, dqMode, bits, 16, tx, txCount, nullptr, 0);
}

int FDwfDigitalSpiWrite32(HDWF handle, int dqMode, int bits, unsigned int* tx, int txCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiWrite32, "%d, %d, %d, %s, %d", handle, dqMode, bits,
                   wordsArgument(tx, 4, txCount).text, txCount)) {
        return 0;
    }
    return transferWords<unsigned int>(handle, dqMode, bits, 32, tx, txCount, nullptr, 0);
}

int FDwfDigitalSpiRead(HDWF handle, int dqMode, int bits, unsigned char* rx, int rxCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiRead, "%d, %d, %d, %s, %d", handle, dqMode, bits,
                   pointerArgument(rx), rxCount)) {
        return 0;
    }
    return transferWords<unsigned char>(handle, dqMode, bits, 8, nullptr, 0, rx, rxCount);
}

int FDwfDigitalSpiRead16(HDWF handle, int dqMode, int bits, unsigned short* rx, int rxCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiRead16, "%d, %d, %d, %s, %d", handle, dqMode, bits,
                   pointerArgument(rx), rxCount)) {
        return 0;
    }
    return transferWords<unsigned short>(handle, dqMode, bits, 16, nullptr, 0, rx, rxCount);
}

int FDwfDigitalSpiRead32(HDWF handle, int dqMode, int bits, unsigned int* rx, int rxCount) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiRead32, "%d, %d, %d, %s, %d", handle, dqMode, bits,
                   pointerArgument(rx), rxCount)) {
        return 0;
    }
    return transferWords<unsigned int>(handle, dqMode, bits, 32, nullptr, 0, rx, rxCount);
}

int FDwfDigitalSpiWriteOne(HDWF handle, int dq, int bits, unsigned int word) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiWriteOne, "%d, %d, %d, %u", handle, dq, bits, word)) {
        return 0;
    }
    return transferWords<unsigned int>(handle, dq, bits, 32, &word, 1, nullptr, 0);
}

int FDwfDigitalSpiReadOne(HDWF handle, int dq, int bits, unsigned int* word) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalSpiReadOne, "%d, %d, %d, %s", handle, dq, bits,
                   pointerArgument(word))) {
        return 0;
    }
    if (!word) {
        return fail(ERROR_PARAMETER);
    }
    return transferWords<unsigned int>(handle, dq, bits, 32, nullptr, 0, word, 1);
}

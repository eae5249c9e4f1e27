// The I2C engine's calls: its rate, pins, clock stretching, timeout and the NAK of the last
// byte read, and the transfers. A transfer is a start, the address byte, the bytes written,
// then for a read a repeated start, the address byte again and the bytes read, and a stop; each
// byte is 9 clocks at the set rate in virtual time. The bus has pull-ups: a byte that no device
// acknowledges reads as a NAK. A device that holds SDA low (the bus held low) makes the bus busy:
// Clear reports it and every transfer fails. A device that stretches the clock longer than the
// timeout makes the transfer fail. Each transfer also goes onto its SCL and SDA pins
// (i2c_bus_edges), setting both pins gives them the bus's pull-ups, and the bus held low pulls
// SDA low on its pin (i2c_bus_hold).
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/protocols/i2c_bus_edges.h"
#include "simulator/protocols/i2c_bus_hold.h"
#include "simulator/protocols/i2c_eeprom.h"
#include "simulator/protocols/protocol_calls.h"
#include "simulator/protocols/protocol_clock.h"
#include "simulator/sdk_protocols.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kClocksPerByte = 9;

I2cEngine* i2cOf(HDWF handle) {
    Device* device = answeringDevice(handle);
    return device ? &device->protocols.i2c : nullptr;
}

// The EEPROM at the 7-bit address on the pins the engine uses, or null.
I2cEeprom* peerAt(const I2cEngine& i2c, int address) {
    for (I2cEeprom& chip : simulator.peers.i2c) {
        bool onBus = (chip.scl < 0 || chip.scl == i2c.scl) && (chip.sda < 0 || chip.sda == i2c.sda);
        if (chip.present && chip.address == address && onBus) {
            return &chip;
        }
    }
    return nullptr;
}

// Whether the byte at index (1 = the first address byte) of the transfer is acknowledged by a
// device that would; counts the armed NAK down.
bool acknowledged(bool deviceWould, int index) {
    ProtocolFaults& faults = simulator.peers.faults;
    if (faults.nakAt == index) {
        faults.nakAt = 0;
        return false;
    }
    return deviceWould;
}

// A write of tx then, when rxCount > 0, a read after a repeated start; the NAK index (0 for none)
// into nak. Fails while the bus is held low, or when a device stretches the clock beyond the
// timeout.
int transfer(HDWF handle, unsigned char address, const unsigned char* tx, int txCount,
             unsigned char* rx, int rxCount, int* nak) {
    I2cEngine* i2c = i2cOf(handle);
    if (!i2c) {
        return 0;
    }
    if (!nak || txCount < 0 || rxCount < 0 || (txCount > 0 && !tx) || (rxCount > 0 && !rx) ||
        i2c->scl < 0 || i2c->sda < 0) {
        return fail(ERROR_PARAMETER);
    }
    const ProtocolFaults& faults = simulator.peers.faults;
    if (faults.busHeldLow) {
        setLastError(1, "I2C bus busy: SDA or SCL is held low.");
        return 0;
    }
    I2cEeprom* chip = peerAt(*i2c, address >> 1);
    double stretch = chip ? faults.stretchSeconds : 0;
    if (stretch > 0 && i2c->stretch && i2c->timeout > 0 && stretch > i2c->timeout) {
        finishTransferAt(simulator.clock + protocolTicks(i2c->timeout));
        setLastError(1, "I2C timeout: a device held SCL low longer than the timeout.");
        return 0;
    }
    *nak = 0;
    int index = 0;
    // What goes over the wires, for the pins' history.
    std::vector<I2cBusByte> bus;
    bool stretches = chip != nullptr && stretch > 0;
    bool writes = txCount > 0 || rxCount == 0;
    if (chip) {
        i2cEepromStart(*chip);
    }
    if (writes) {
        bool answered = acknowledged(chip != nullptr, ++index);
        bus.push_back({static_cast<uint8_t>(address & 0xFE), true, answered, false, stretches});
        if (!answered) {
            *nak = index;
        }
        for (int k = 0; *nak == 0 && k < txCount; ++k) {
            i2cEepromWrite(*chip, tx[k], k == 0);
            answered = acknowledged(true, ++index);
            bus.push_back({tx[k], true, answered, false, stretches});
            if (!answered) {
                *nak = index;
                // The chip keeps the bytes it acknowledged, not the one it refused.
                if (k > 0) {
                    chip->pendingAddress.pop_back();
                    chip->pendingValue.pop_back();
                }
            }
        }
    }
    if (*nak == 0 && rxCount > 0) {
        if (writes && chip) {
            i2cEepromStart(*chip); // the repeated start: a write not stopped is dropped
        }
        bool answered = acknowledged(chip != nullptr, ++index);
        bus.push_back({static_cast<uint8_t>(address | 1), true, answered, writes, stretches});
        if (!answered) {
            *nak = index;
        }
        for (int k = 0; k < rxCount; ++k) {
            // Unanswered bytes read as the pull-up's 1s.
            rx[k] = *nak == 0 ? i2cEepromRead(*chip) : 0xFF;
            if (*nak == 0) {
                bool last = k == rxCount - 1;
                bus.push_back({rx[k], false, !(last && i2c->nakLastRead), false, stretches});
            }
        }
    }
    if (chip) {
        i2cEepromStop(*chip);
    }
    int bytes = static_cast<int>(bus.size());
    double seconds = (bytes * kClocksPerByte + 2) / i2c->rate + (chip ? bytes * stretch : 0);
    int64_t start = simulator.clock + 1;
    int64_t end = recordI2cBus(*answeringDevice(handle), i2c->scl, i2c->sda, start,
                               protocolTicks(1 / i2c->rate), protocolTicks(stretch), bus);
    finishTransferAt(std::max(end, simulator.clock + protocolTicks(seconds)));
    return succeed();
}

} // namespace

int FDwfDigitalI2cReset(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cReset, "%d", handle)) {
        return 0;
    }
    I2cEngine* i2c = i2cOf(handle);
    if (!i2c) {
        return 0;
    }
    resetI2cEngine(*i2c);
    return succeed();
}

int FDwfDigitalI2cClear(HDWF handle, int* busFree) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cClear, "%d, %s", handle, pointerArgument(busFree))) {
        return 0;
    }
    I2cEngine* i2c = i2cOf(handle);
    if (!i2c) {
        return 0;
    }
    if (!busFree) {
        return fail(ERROR_PARAMETER);
    }
    *busFree = simulator.peers.faults.busHeldLow ? 0 : 1;
    return succeed();
}

int FDwfDigitalI2cStretchSet(HDWF handle, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cStretchSet, "%d, %d", handle, enable)) {
        return 0;
    }
    return setEngine(i2cOf(handle), true, [&](I2cEngine& i2c) { i2c.stretch = enable != 0; });
}

int FDwfDigitalI2cRateSet(HDWF handle, double hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cRateSet, "%d, %.10g", handle, hertz)) {
        return 0;
    }
    return setEngine(i2cOf(handle), isFiniteNumber(hertz) && hertz > 0,
                     [&](I2cEngine& i2c) { i2c.rate = hertz; });
}

int FDwfDigitalI2cReadNakSet(HDWF handle, int nakLastRead) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cReadNakSet, "%d, %d", handle, nakLastRead)) {
        return 0;
    }
    return setEngine(i2cOf(handle), true,
                     [&](I2cEngine& i2c) { i2c.nakLastRead = nakLastRead != 0; });
}

int FDwfDigitalI2cSclSet(HDWF handle, int pin) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cSclSet, "%d, %d", handle, pin)) {
        return 0;
    }
    return setEngine(i2cOf(handle), isDigitalPin(pin), [&](I2cEngine& i2c) {
        i2c.scl = pin;
        if (i2c.sda >= 0) {
            pullUpI2cBus(*answeringDevice(handle), i2c.scl, i2c.sda);
        }
    });
}

int FDwfDigitalI2cSdaSet(HDWF handle, int pin) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cSdaSet, "%d, %d", handle, pin)) {
        return 0;
    }
    return setEngine(i2cOf(handle), isDigitalPin(pin), [&](I2cEngine& i2c) {
        i2c.sda = pin;
        if (i2c.scl >= 0) {
            pullUpI2cBus(*answeringDevice(handle), i2c.scl, i2c.sda);
        }
        followHeldSda(*answeringDevice(handle));
    });
}

int FDwfDigitalI2cTimeoutSet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cTimeoutSet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    return setEngine(i2cOf(handle), isFiniteNumber(seconds) && seconds >= 0,
                     [&](I2cEngine& i2c) { i2c.timeout = seconds; });
}

int FDwfDigitalI2cWriteRead(HDWF handle, unsigned char address, unsigned char* tx, int txCount,
                            unsigned char* rx, int rxCount, int* nak) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cWriteRead, "%d, %d, %s, %d, %s, %d, %s", handle, address,
                   wordsArgument(tx, 1, txCount).text, txCount, pointerArgument(rx), rxCount,
                   pointerArgument(nak))) {
        return 0;
    }
    return transfer(handle, address, tx, txCount, rx, rxCount, nak);
}

int FDwfDigitalI2cRead(HDWF handle, unsigned char address, unsigned char* rx, int rxCount,
                       int* nak) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cRead, "%d, %d, %s, %d, %s", handle, address, pointerArgument(rx),
                   rxCount, pointerArgument(nak))) {
        return 0;
    }
    if (rxCount <= 0) {
        return fail(ERROR_PARAMETER);
    }
    return transfer(handle, address, nullptr, 0, rx, rxCount, nak);
}

int FDwfDigitalI2cWrite(HDWF handle, unsigned char address, unsigned char* tx, int txCount,
                        int* nak) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cWrite, "%d, %d, %s, %d, %s", handle, address,
                   wordsArgument(tx, 1, txCount).text, txCount, pointerArgument(nak))) {
        return 0;
    }
    return transfer(handle, address, tx, txCount, nullptr, 0, nak);
}

int FDwfDigitalI2cWriteOne(HDWF handle, unsigned char address, unsigned char byte, int* nak) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalI2cWriteOne, "%d, %d, %d, %s", handle, address, byte,
                   pointerArgument(nak))) {
        return 0;
    }
    return transfer(handle, address, &byte, 1, nullptr, 0, nak);
}

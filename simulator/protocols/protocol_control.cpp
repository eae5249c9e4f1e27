// The control interface of the protocols' peers: the EEPROMs and the echo a test wires up, their
// memories, and the faults it arms.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/protocols/i2c_bus_hold.h"
#include "simulator/protocols/uart_line_edges.h"
#include "simulator/state.h"

#include <cmath>
#include <cstring>

namespace {

// -1 stands for whichever pin the engine uses: peerAt matches a negative pin to any.
bool isPinOrFollowing(int pin) {
    return pin >= -1 && pin < kDigitalPins;
}

} // namespace

int dwfsimAddI2cEeprom(int address, int scl, int sda) {
    SIMULATOR_LOCKED;
    if (address < 0 || address > 127 || !isPinOrFollowing(scl) || !isPinOrFollowing(sda)) {
        return 0;
    }
    // An address is taken once whatever the pins, since dwfsimI2cEepromMemory finds a chip by
    // address alone.
    for (I2cEeprom& chip : simulator.peers.i2c) {
        if (chip.present && chip.address == address) {
            return 0;
        }
    }
    for (I2cEeprom& chip : simulator.peers.i2c) {
        if (!chip.present) {
            // Clears the pointer and any pending write a former chip left in this slot; the memory
            // then starts as all 0xFF, like an erased EEPROM.
            chip = I2cEeprom{};
            chip.present = true;
            chip.address = address;
            chip.scl = scl;
            chip.sda = sda;
            std::memset(chip.memory, 0xFF, sizeof chip.memory);
            return 1;
        }
    }
    return 0;
}

int dwfsimAddSpiEeprom(int select) {
    SIMULATOR_LOCKED;
    if (select < 0 || select >= kDigitalPins) {
        return 0;
    }
    for (SpiEeprom& chip : simulator.peers.spi) {
        if (!chip.present) {
            chip = SpiEeprom{};
            chip.present = true;
            chip.select = select;
            std::memset(chip.memory, 0xFF, sizeof chip.memory);
            return 1;
        }
    }
    return 0;
}

int dwfsimSetUartEcho(int listen, int answer) {
    SIMULATOR_LOCKED;
    if (listen < 0 || listen >= kDigitalPins || answer < 0 || answer >= kDigitalPins ||
        listen == answer) {
        return 0;
    }
    UartEcho& echo = simulator.peers.echo;
    // Must run before echo.answer changes: the call takes no pin, so the old one has to be still
    // in the shared state. Setting the same answer pin again leaves its drive alone.
    if (echo.answer != answer) {
        releaseEchoAnswer();
    }
    echo.present = true;
    echo.listen = listen;
    echo.answer = answer;
    return 1;
}

int dwfsimSetUartEchoFormat(double baud, int bits, int parity, double stop, int polarity) {
    SIMULATOR_LOCKED;
    UartEcho& echo = simulator.peers.echo;
    // Zero drops the echo's own format, and the other arguments are then not checked.
    if (baud == 0) {
        echo.ownFormat = false;
        return 1;
    }
    // Comparing stop with == works because 1, 1.5 and 2 are exact in binary.
    bool valid = std::isfinite(baud) && baud > 0 && bits >= 5 && bits <= 8 && parity >= 0 &&
                 parity <= 4 && (stop == 1 || stop == 1.5 || stop == 2) &&
                 (polarity == 0 || polarity == 1);
    if (!valid) {
        return 0;
    }
    echo.ownFormat = true;
    echo.format = UartFormat{baud, bits, parity, stop, polarity};
    return 1;
}

void dwfsimRemovePeers(void) {
    SIMULATOR_LOCKED;
    // The faults are part of the peers, so they are copied out and put back: a fault armed earlier
    // outlives the removal. The echo's pin is released while its entry still exists.
    ProtocolFaults faults = simulator.peers.faults;
    releaseEchoAnswer();
    simulator.peers = ProtocolPeers{};
    simulator.peers.faults = faults;
}

int dwfsimI2cEepromMemory(int address, unsigned char memory[256]) {
    SIMULATOR_LOCKED;
    for (const I2cEeprom& chip : simulator.peers.i2c) {
        // A null memory gives 0, just as an unknown address does. Bytes of a write appear here
        // only after its stop.
        if (chip.present && chip.address == address && memory) {
            std::memcpy(memory, chip.memory, sizeof chip.memory);
            return 1;
        }
    }
    return 0;
}

int dwfsimSpiEepromMemory(int select, unsigned char memory[256]) {
    SIMULATOR_LOCKED;
    for (const SpiEeprom& chip : simulator.peers.spi) {
        if (chip.present && chip.select == select && memory) {
            std::memcpy(memory, chip.memory, sizeof chip.memory);
            return 1;
        }
    }
    return 0;
}

int dwfsimI2cNakAt(int byteIndex) {
    SIMULATOR_LOCKED;
    if (byteIndex < 0) {
        return 0;
    }
    // Counts from 1, the first address byte, and is used up by the first transfer that reaches it;
    // 0 disarms it. With 3, a write of two bytes has its second refused: address 1, tx[0] 2, tx[1]
    // 3. A shorter transfer leaves it armed.
    simulator.peers.faults.nakAt = byteIndex;
    return 1;
}

void dwfsimI2cHoldBusLow(int held) {
    SIMULATOR_LOCKED;
    // Goes through the hold, not just the flag, so that the SDA pins of open devices change at the
    // present tick.
    holdI2cBusLow(held != 0);
}

int dwfsimI2cStretch(double seconds) {
    SIMULATOR_LOCKED;
    if (!std::isfinite(seconds) || seconds < 0) {
        return 0;
    }
    // Applies to each byte of a transfer that finds a chip: 0.001 on an address and two data bytes
    // adds 3 ms. 0 turns stretching off.
    simulator.peers.faults.stretchSeconds = seconds;
    return 1;
}

int dwfsimUartParityErrorAt(int nth) {
    SIMULATOR_LOCKED;
    if (nth < 0) {
        return 0;
    }
    simulator.peers.faults.parityErrorAt = nth;
    return 1;
}

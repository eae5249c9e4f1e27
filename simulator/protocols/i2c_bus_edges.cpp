// The I2C bus in virtual time, as the bus's timing diagrams draw it: a bit is one SCL period,
// from one falling edge of SCL to the next; SDA changes a quarter period after the fall and SCL
// rises at the half, so that SDA holds still while SCL is high. A start (or repeated start) is
// SDA falling while SCL is high, a stop SDA rising while SCL is high. The master releases SDA
// for the chip's acknowledge and for the bytes it reads; the chip holds each bit it drives
// until a quarter period into the next one.
#include "simulator/protocols/i2c_bus_edges.h"

#include "simulator/digital_io/pins.h"

namespace {

PinDrive openDrain(int level) {
    return level ? DRIVE_RELEASED : DRIVE_LOW;
}

// Where the bits are, while the transfer is recorded.
struct BusWriter {
    Device& device;
    int scl;
    int sda;
    int64_t quarter;
    int64_t bitStart; // the tick SCL fell for the present bit
};

// One bit: the master's or the chip's SDA level from a quarter on, SCL high for the second half.
void bit(BusWriter& bus, int level, bool fromMaster) {
    int64_t t = bus.bitStart;
    protocolEdge(bus.device, bus.sda, t + bus.quarter,
                 fromMaster ? openDrain(level) : DRIVE_RELEASED);
    if (!fromMaster) {
        peerEdge(bus.device, bus.sda, t + bus.quarter, openDrain(level));
    }
    protocolEdge(bus.device, bus.scl, t + 2 * bus.quarter, DRIVE_RELEASED);
    protocolEdge(bus.device, bus.scl, t + 4 * bus.quarter, DRIVE_LOW);
    // The chip lets go when the master sets the next bit, so that SDA shows no glitch between.
    peerEdge(bus.device, bus.sda, t + 5 * bus.quarter, DRIVE_RELEASED);
    bus.bitStart = t + 4 * bus.quarter;
}

} // namespace

void pullUpI2cBus(Device& device, int scl, int sda) {
    uint32_t both = (1u << scl) | (1u << sda);
    if ((device.digital.pullUps & both) != both) {
        setPinPullUp(device, scl, true);
        setPinPullUp(device, sda, true);
    }
}

int64_t recordI2cBus(Device& device, int scl, int sda, int64_t start, int64_t bitTicks,
                     int64_t stretchTicks, const std::vector<I2cBusByte>& bytes) {
    int64_t quarter = bitTicks / 4 > 0 ? bitTicks / 4 : 1;
    // The start: SDA falls with SCL high, SCL follows a quarter later.
    protocolEdge(device, scl, start, DRIVE_RELEASED);
    protocolEdge(device, sda, start, DRIVE_LOW);
    protocolEdge(device, scl, start + quarter, DRIVE_LOW);
    BusWriter bus{device, scl, sda, quarter, start + quarter};
    for (const I2cBusByte& byte : bytes) {
        if (byte.restartBefore) {
            int64_t t = bus.bitStart;
            protocolEdge(device, sda, t + quarter, DRIVE_RELEASED);
            protocolEdge(device, scl, t + 2 * quarter, DRIVE_RELEASED);
            protocolEdge(device, sda, t + 3 * quarter, DRIVE_LOW);
            protocolEdge(device, scl, t + 4 * quarter, DRIVE_LOW);
            bus.bitStart = t + 4 * quarter;
        }
        for (int position = 7; position >= 0; --position) {
            bit(bus, (byte.value >> position) & 1, byte.fromMaster);
        }
        bit(bus, byte.acknowledged ? 0 : 1, !byte.fromMaster);
        if (byte.stretchAfter && stretchTicks > 0) {
            peerEdge(device, scl, bus.bitStart, DRIVE_LOW);
            peerEdge(device, scl, bus.bitStart + stretchTicks, DRIVE_RELEASED);
            bus.bitStart += stretchTicks;
        }
    }
    // The stop: SDA low, SCL released, then SDA released while SCL is high.
    int64_t t = bus.bitStart;
    protocolEdge(device, sda, t + quarter, DRIVE_LOW);
    protocolEdge(device, scl, t + 2 * quarter, DRIVE_RELEASED);
    protocolEdge(device, sda, t + 3 * quarter, DRIVE_RELEASED);
    protocolRelease(device, scl, t + 3 * quarter);
    protocolRelease(device, sda, t + 3 * quarter);
    return t + 3 * quarter;
}

// The SPI bus in virtual time, as the SPI timing diagrams draw it: a bit is one SCK period,
// SCK away from its idle level (CPOL) over the middle half of it, so that the first edge comes
// a quarter period after the select and the last a quarter period before the transfer ends.
// With CPHA 0 (modes 0 and 2) the data lines change at the start of the bit and both sides take
// the bit in at the leading edge (away from CPOL); with CPHA 1 (modes 1 and 3) the data change
// at the leading edge and are taken in at the trailing one. The select is the caller's
// (Select), so it frames as many transfers as the caller likes.
#include "simulator/protocols/spi_bus_edges.h"

#include "simulator/state.h"

#include <algorithm>
#include <cmath>

namespace {

// DwfDigitalOutIdle: init (the simulator's choice: low, as the line starts), low, high, zet.
PinDrive idleDrive(int idle) {
    switch (idle) {
    case 2:
        return DRIVE_HIGH;
    case 3:
        return DRIVE_RELEASED;
    default:
        return DRIVE_LOW;
    }
}

PinDrive clockDrive(const SpiEngine& spi, bool active) {
    int polarity = (spi.mode >> 1) & 1;
    return (polarity ^ (active ? 1 : 0)) ? DRIVE_HIGH : DRIVE_LOW;
}

// The edges of one line, each recorded only where the drive changes.
struct LineWriter {
    Device& device;
    int pin;
    bool byPeer;
    int last; // the drive recorded last, -1 before any
};

void drive(LineWriter& line, int64_t tick, PinDrive value) {
    if (line.pin < 0 || line.last == value) {
        return;
    }
    if (line.byPeer) {
        peerEdge(line.device, line.pin, tick, value);
    } else {
        protocolEdge(line.device, line.pin, tick, value);
    }
    line.last = value;
}

} // namespace

void holdSpiIdle(Device& device, const SpiEngine& spi, int64_t tick) {
    if (spi.clock >= 0) {
        protocolEdge(device, spi.clock, tick, clockDrive(spi, false));
    }
    if (spi.data[0] >= 0) {
        protocolEdge(device, spi.data[0], tick, idleDrive(spi.idle[0]));
    }
}

void releaseSpiPins(Device& device, const SpiEngine& spi, int64_t tick) {
    if (spi.clock >= 0) {
        protocolRelease(device, spi.clock, tick);
    }
    if (spi.data[0] >= 0) {
        protocolRelease(device, spi.data[0], tick);
    }
}

void driveSpiSelectPin(Device& device, int pin, int level, int64_t tick) {
    if (level < 0) {
        protocolRelease(device, pin, tick);
    } else {
        protocolEdge(device, pin, tick, level ? DRIVE_HIGH : DRIVE_LOW);
    }
}

int64_t recordSpiBus(Device& device, const SpiEngine& spi, int dqMode, int64_t start,
                     const std::vector<SpiBusBit>& bits) {
    // The quarters of a bit need four ticks: the 100 MHz clock bounds the rate.
    double period = std::max(4.0, kDigitalHz / spi.frequency);
    auto at = [&](double bitsFromStart) {
        return start + static_cast<int64_t>(std::llround(bitsFromStart * period));
    };
    bool laterPhase = (spi.mode & 1) != 0;
    LineWriter clock{device, spi.clock, false, -1};
    LineWriter out{device, spi.data[0], false, -1};
    LineWriter in{device, dqMode == 0 ? spi.data[0] : spi.data[1], true, -1};
    for (size_t k = 0; k < bits.size(); ++k) {
        double bit = static_cast<double>(k);
        int64_t leading = at(bit + 0.25);
        int64_t dataChange = laterPhase ? leading : at(bit);
        drive(out, dataChange, bits[k].out);
        drive(in, dataChange, bits[k].in);
        drive(clock, leading, clockDrive(spi, true));
        drive(clock, at(bit + 0.75), clockDrive(spi, false));
    }
    int64_t end = at(static_cast<double>(bits.size()));
    drive(out, end, idleDrive(spi.idle[0]));
    drive(in, end, DRIVE_RELEASED);
    return end;
}

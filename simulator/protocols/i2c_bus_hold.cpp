// The bus held low as a peer's drive on SDA: low from the tick the fault is armed, released
// when it is cleared; the bus's pull-up makes SDA read high again.
#include "simulator/protocols/i2c_bus_hold.h"

#include "simulator/digital_io/pins.h"

namespace {

void letGo(Device& device) {
    uint32_t& held = device.protocols.sdaHeldLow;
    for (int pin = 0; pin < kDigitalPins; ++pin) {
        if (held & (1u << pin)) {
            peerEdge(device, pin, simulator.clock, DRIVE_RELEASED);
        }
    }
    held = 0;
}

} // namespace

void followHeldSda(Device& device) {
    int sda = device.protocols.i2c.sda;
    uint32_t wanted = simulator.peers.faults.busHeldLow && sda >= 0 ? 1u << sda : 0;
    if (device.protocols.sdaHeldLow == wanted) {
        return;
    }
    letGo(device);
    if (wanted != 0) {
        peerEdge(device, sda, simulator.clock, DRIVE_LOW);
        device.protocols.sdaHeldLow = wanted;
    }
}

void holdI2cBusLow(bool held) {
    simulator.peers.faults.busHeldLow = held;
    for (int slot = 0; slot < simulator.deviceCount; ++slot) {
        Device& device = simulator.devices[slot];
        if (!held) {
            letGo(device);
        } else if (device.handle != 0) {
            followHeldSda(device);
        }
    }
}

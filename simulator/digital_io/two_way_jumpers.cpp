// A jumper wire as it is on a bench: both pins on one wire, each reading what drives the other
// (dwfsim('dwire', a, b, 'both')). The one-way jumpers refuse loops; a two-way wire is the one
// loop allowed, of its two pins, and the net of a pin takes each member once however it is
// reached.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/digital_io/pin_sampler.h"

int dwfsimDigitalWireBoth(int a, int b) {
    SIMULATOR_LOCKED;
    if (a < 0 || a >= kDigitalPins || b < 0 || b >= kDigitalPins || a == b) {
        return 0;
    }
    for (Device& device : simulator.devices) {
        device.digital.jumperSource[a] = static_cast<uint8_t>(b + 1);
        device.digital.jumperSource[b] = static_cast<uint8_t>(a + 1);
        recordPinChange(device);
    }
    return 1;
}

// What the world outside the instrument does to its pins: jumpers between pins and outside
// square signals (dwfsim('dwire'), dwfsim('dsignal')), on every device slot alike, from the
// current tick on.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/digital_io/pin_sampler.h"

#include <cmath>

namespace {

constexpr double kFastestSignal = 50e6; // Nyquist of the 100 MHz digital clock

bool isPin(int pin) {
    return pin >= 0 && pin < kDigitalPins;
}

// Whether pin `to` is among the sources that pin `from` sees through jumpers (or is `from`).
bool reaches(const uint8_t (&jumperSource)[kDigitalPins], int from, int to) {
    int member = from;
    for (int step = 0; step <= kDigitalPins && member >= 0; ++step) {
        if (member == to) {
            return true;
        }
        member = jumperSource[member] - 1;
    }
    return false;
}

template <typename Change> void changeEveryDevice(Change change) {
    for (Device& device : simulator.devices) {
        change(device.digital);
        recordPinChange(device);
    }
}

} // namespace

int dwfsimDigitalWire(int from, int to) {
    SIMULATOR_LOCKED;
    if (!isPin(from) || !isPin(to) || from == to) {
        return 0;
    }
    // The new jumper makes `to` see `from`; a loop would have `from` already see `to`.
    if (reaches(simulator.devices[0].digital.jumperSource, from, to)) {
        return 0;
    }
    changeEveryDevice(
        [&](DigitalDevice& digital) { digital.jumperSource[to] = static_cast<uint8_t>(from + 1); });
    return 1;
}

void dwfsimDigitalUnwire(void) {
    SIMULATOR_LOCKED;
    changeEveryDevice([](DigitalDevice& digital) {
        for (uint8_t& source : digital.jumperSource) {
            source = 0;
        }
    });
}

int dwfsimDigitalSignal(int pin, double frequency, double duty) {
    SIMULATOR_LOCKED;
    if (!isPin(pin) || !std::isfinite(frequency) || frequency <= 0 || frequency > kFastestSignal ||
        !std::isfinite(duty) || duty <= 0 || duty >= 100) {
        return 0;
    }
    changeEveryDevice([&](DigitalDevice& digital) {
        digital.signals[pin] = OutsideSignal{true, frequency, duty, simulator.clock};
    });
    return 1;
}

int dwfsimDigitalSignalOff(int pin) {
    SIMULATOR_LOCKED;
    if (pin != -1 && !isPin(pin)) {
        return 0;
    }
    changeEveryDevice([&](DigitalDevice& digital) {
        for (int k = 0; k < kDigitalPins; ++k) {
            if (pin == -1 || k == pin) {
                digital.signals[k] = OutsideSignal{};
            }
        }
    });
    return 1;
}

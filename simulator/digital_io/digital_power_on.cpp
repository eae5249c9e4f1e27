// The digital half at power-on: no static output, every pattern channel off, the logic
// analyzer at its largest buffer with the trigger in the middle.
#include "simulator/exported.h"

#include "simulator/devices/configurations.h"
#include "simulator/digital_io/digital_power_on.h"
#include "simulator/digital_io/pin_sampler.h"
#include "simulator/digital_io/pins.h"

namespace {

constexpr int kConfigDigitalInBuffer = 9;   // FDwfEnumConfigInfo's digital-in buffer item
constexpr int kConfigDigitalOutBuffer = 10; // and its digital-out buffer item
constexpr int kDefaultDigitalInBuffer = 4096;
constexpr int kDefaultPatternBits = 1024;

int configurationValue(const Device& device, int item, int fallback) {
    int value = fallback;
    // The index is checked before configurationAt uses it. A device with no valid configuration,
    // such as index -1, gets the fallback.
    if (device.configuration >= 0 && device.configuration < kConfigurationCount) {
        configurationItem(configurationAt(device.configuration), item, &value);
    }
    return value;
}

} // namespace

int largestDigitalBuffer(const Device& device) {
    return configurationValue(device, kConfigDigitalInBuffer, kDefaultDigitalInBuffer);
}

int largestPatternBits(const Device& device) {
    return configurationValue(device, kConfigDigitalOutBuffer, kDefaultPatternBits);
}

PatternChannel poweredOnPatternChannel() {
    PatternChannel channel{};
    // Value initialization leaves the divider at 0, while the clock is divided by it, so it has to
    // be set to 1.
    channel.divider = 1;
    return channel;
}

LogicSettings poweredOnLogic(const Device& device) {
    LogicSettings logic{};
    logic.divider = 1;
    logic.sampleFormat = 16;
    logic.bufferSize = largestDigitalBuffer(device);
    // -1 stands for half the buffer, so the trigger stays in the middle: at 4096 samples it sits
    // at 2048.
    logic.triggerPosition = -1;
    return logic;
}

void powerOnDigital(Device& device) {
    DigitalDevice& digital = device.digital;
    // An empty history means nothing has been recorded for this device yet. Only then are the
    // drives before the first edge set; later power-ons must not rewrite them, as earlier ticks
    // are still read from them.
    bool fresh = digital.snapshots.empty();
    for (int pin = 0; pin < kDigitalPins; ++pin) {
        if (fresh) {
            digital.protocol[pin].before = DRIVE_NONE;
            digital.peer[pin].before = DRIVE_RELEASED;
        } else if (pinDriverNow(device, pin) == DRIVER_PROTOCOL) {
            // The protocol's drive lives in its edge history, which clearing the settings below
            // does not touch, so a pin it still holds is let go by an edge at the current tick.
            protocolRelease(device, pin, simulator.clock);
        }
    }
    digital.dioEnable = 0;
    digital.dioOutput = 0;
    digital.dioInput = 0;
    digital.pattern = PatternSettings{};
    for (PatternChannel& channel : digital.pattern.channels) {
        channel = poweredOnPatternChannel();
    }
    // Both ticks are -1 because 0 is a valid tick; a start tick of 0 would read as a start that
    // has come.
    digital.run = PatternRun{false, -1, -1, 0};
    digital.logic = poweredOnLogic(device);
    digital.acquisition = LogicAcquisition{};
    digital.acquisition.phase = PHASE_IDLE;
    digital.acquisition.triggerTick = -1;
    // Recorded last, so that the snapshot holds the cleared static I/O, pattern and run together
    // rather than a half-reset state.
    recordPinChange(device);
}

// The process-wide state record and the power-on values it and each device start from.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_io/aio_channels.h"
#include "simulator/digital_io/digital_power_on.h"
#include "simulator/state.h"

#include <cmath>

namespace {

constexpr double kDefaultTransferLimit = 4e6;
constexpr uint64_t kDefaultNoiseSeed = 1;

Simulator poweredOnSimulator() {
    resetLibraryParams();
    Simulator fresh{};
    for (int slot = 0; slot < kMaxDevices; ++slot) {
        assignIdentity(fresh.devices[slot], slot);
        powerOnDevice(fresh.devices[slot], kDefaultMaxBuffer);
    }
    fresh.enumeratedConfigSlot = -1;
    powerOnInstrumentFaults(fresh.instrumentFaults);
    fresh.deviceCount = 1;
    fresh.nextHandle = 1;
    fresh.maxBuffer = kDefaultMaxBuffer;
    fresh.noiseSeed = kDefaultNoiseSeed;
    for (double& gain : fresh.inputGain) {
        gain = 1.0;
    }
    fresh.transferLimit = kDefaultTransferLimit;
    fresh.pendingShownState = -1;
    fresh.aioChannelCount = kAioModelChannels;
    for (int input = 0; input < kInputChannels; ++input) {
        fresh.wires[input] = InputWire{input, HUGE_VAL};
    }
    for (int channel = 0; channel < kAioChannels; ++channel) {
        fresh.aioNodeCount[channel] = aioChannels[channel].nodeCount;
    }
    return fresh;
}

} // namespace

Simulator simulator = poweredOnSimulator();

void powerOnAnalogIO(AnalogIO& analogIO) {
    analogIO = AnalogIO{};
    refreshAioReadings(analogIO);
}

void powerOnOutputs(Device& device) {
    for (OutputChannel& output : device.outputs) {
        output = OutputChannel{};
        for (int node = 0; node < kOutputNodes; ++node) {
            output.frequency[node] = 1000.0;
            output.amplitude[node] = 1.0;
            output.symmetry[node] = 50.0;
        }
        output.idle = 1;
    }
    powerOnOutputSdk(device);
}

void powerOnDevice(Device& device, int bufferSize) {
    device.autoConfigure = 1;

    AnalogInSettings& in = device.analogIn;
    in = AnalogInSettings{};
    for (int channel = 0; channel < kInputChannels; ++channel) {
        in.enabled[channel] = 1;
        in.range[channel] = 50.0;
    }
    in.divider = 1;
    in.bufferSize = bufferSize;

    powerOnOutputs(device);
    powerOnSdk(device);
    for (FilterMemory& filter : device.filters) {
        filter = FilterMemory{0, 0.0};
    }

    powerOnAnalogIO(device.analogIO);
    powerOnProtocols(device.protocols);
    device.acquisition.phase = PHASE_IDLE;
    device.acquisition.lastChunk = RecordChunk{};
    for (int channel = 0; channel < kInputChannels; ++channel) {
        device.acquisition.fetched[channel].clear();
    }
    powerOnDigital(device);
}

void dwfsimReset(void) {
    SIMULATOR_LOCKED;
    simulator = poweredOnSimulator();
}

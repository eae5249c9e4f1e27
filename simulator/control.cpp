// The control interface's setters of the simulated world (buffers, signals, noise, record
// link, analog I/O) and the state snapshot.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_in/acquisition.h"
#include "simulator/analog_in/signal.h"
#include "simulator/analog_io/aio_channels.h"
#include "simulator/calls.h"
#include "simulator/devices/configurations.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLargestScriptedChunk = 1 << 20;

void describeOutput(const OutputChannel& output, DwfsimOutputState* described) {
    for (int node = 0; node < kOutputNodes; ++node) {
        described->nodeEnabled[node] = output.nodeEnabled[node];
        described->function[node] = output.function[node];
        described->frequency[node] = output.frequency[node];
        described->amplitude[node] = output.amplitude[node];
        described->offset[node] = output.offset[node];
    }
    described->repeat = output.repeat;
    described->started = output.started;
    described->level = outputLevel(output, simulator.clock);
    for (int node = 0; node < kOutputNodes; ++node) {
        described->symmetry[node] = output.symmetry[node];
        described->phase[node] = output.phase[node];
    }
    described->runSeconds = output.runSeconds;
    described->idle = output.idle;
    described->customSamples = static_cast<int>(output.customSamples.size());
    described->running = output.started && simulator.clock < runEndTick(output);
}

void describeDevice(const Device& device, DwfsimState* state) {
    state->openHandle = device.handle;
    state->autoConfigure = device.autoConfigure;
    const AnalogInSettings& in = device.analogIn;
    for (int channel = 0; channel < kInputChannels; ++channel) {
        state->inputEnabled[channel] = in.enabled[channel];
        state->filter[channel] = in.filter[channel];
        state->range[channel] = in.range[channel];
        state->offset[channel] = in.offset[channel];
    }
    state->frequency = kConverterHz / static_cast<double>(in.divider);
    state->bufferSize = in.bufferSize;
    state->acquisitionMode = in.mode;
    state->recordLength = in.recordLength;
    state->triggerSource = in.triggerSource;
    state->triggerAutoTimeout = in.triggerAutoTimeout;
    state->triggerHoldOff = in.triggerHoldOff;
    state->triggerType = in.triggerType;
    state->triggerChannel = in.triggerChannel;
    state->triggerCondition = in.triggerCondition;
    state->triggerLevel = in.triggerLevel;
    state->triggerHysteresis = in.triggerHysteresis;
    for (int channel = 0; channel < kOutputChannels; ++channel) {
        describeOutput(device.outputs[channel], &state->output[channel]);
    }
    state->analogIOEnabled = device.analogIO.masterEnable;
    // The state record shows the model's own channels.
    for (int channel = 0; channel < kAioModelChannels; ++channel) {
        for (int node = 0; node < kAioNodes; ++node) {
            state->analogIONode[channel][node] = device.analogIO.nodeValue[channel][node];
            state->analogIOReading[channel][node] = device.analogIO.reading[channel][node];
        }
    }
    state->acquisitionState = acquisitionStateCode(device.acquisition);
}

} // namespace

void dwfsimSetMaxBuffer(int samples) {
    SIMULATOR_LOCKED;
    simulator.maxBuffer = std::max(1, std::min(kLargestMaxBuffer, samples));
    for (Device& device : simulator.devices) {
        device.analogIn.bufferSize = std::min(device.analogIn.bufferSize, largestBufferOf(device));
    }
}

namespace {

// The state of device, or of a device at power-on when there is none, with the world's
// settings shared by all devices.
void describeWorld(const Device* device, DwfsimState* state) {
    *state = DwfsimState{};
    int plugged = 0;
    for (int slot = 0; slot < simulator.deviceCount; ++slot) {
        plugged += simulator.devices[slot].unplugged ? 0 : 1;
    }
    state->attachedDevices = plugged;
    state->maxBuffer = simulator.maxBuffer;
    // With no device plugged in, the settings shown are those of a device at power-on.
    static Device poweredOn;
    if (!device) {
        powerOnDevice(poweredOn, simulator.maxBuffer);
        device = &poweredOn;
    } else {
        state->maxBuffer = largestBufferOf(*device);
    }
    describeDevice(*device, state);
    state->analogIOChannels = simulator.aioChannelCount;
    for (int channel = 0; channel < kAioModelChannels; ++channel) {
        state->analogIONodeCount[channel] = simulator.aioNodeCount[channel];
    }
    state->clock = static_cast<double>(simulator.clock) / kConverterHz;
    for (int channel = 0; channel < kInputChannels; ++channel) {
        const InputSignal& signal = simulator.signals[channel];
        state->signalShape[channel] = signal.shape;
        state->signalAmplitude[channel] = signal.amplitude;
        state->signalFrequency[channel] = signal.frequency;
        state->signalOffset[channel] = signal.offset;
    }
    state->noiseSigma = simulator.noiseSigma;
    state->transferLimit = simulator.transferLimit;
    state->corruptChunk = simulator.corruptChunk;
    state->scriptedChunks = static_cast<int>(simulator.script.size());
    state->pace = simulator.pace;
    state->openDevice = 0;
    state->openConfiguration = -1;
    for (int slot = 0; slot < simulator.deviceCount; ++slot) {
        const Device& candidate = simulator.devices[slot];
        if (!candidate.unplugged && candidate.handle != 0 && state->openDevice == 0) {
            state->openDevice = slot + 1;
            state->openConfiguration = candidate.configuration;
        }
    }
}

} // namespace

void dwfsimGetState(DwfsimState* state) {
    SIMULATOR_LOCKED;
    if (!state) {
        return;
    }
    unplugWhenDue();
    describeWorld(describedDevice(), state);
}

int dwfsimGetDeviceState(int k, DwfsimState* state) {
    SIMULATOR_LOCKED;
    if (!state || k < 1 || k > simulator.deviceCount) {
        return 0;
    }
    unplugWhenDue();
    describeWorld(&simulator.devices[k - 1], state);
    return 1;
}

int dwfsimSetSignal(int channel, int shape, double amplitude, double frequency, double offset) {
    SIMULATOR_LOCKED;
    bool numbersOk = std::isfinite(amplitude) && std::isfinite(frequency) && frequency >= 0 &&
                     std::isfinite(offset);
    if (channel < 0 || channel >= kInputChannels || shape < DWFSIM_SIGNAL_NONE ||
        shape > DWFSIM_SIGNAL_TRIANGLE || !numbersOk) {
        return 0;
    }
    simulator.signals[channel] = InputSignal{shape, amplitude, frequency, offset};
    return 1;
}

int dwfsimSetNoise(double sigma, unsigned int seed) {
    SIMULATOR_LOCKED;
    if (!std::isfinite(sigma) || sigma < 0) {
        return 0;
    }
    simulator.noiseSigma = sigma;
    simulator.noiseSeed = seed;
    return 1;
}

int dwfsimSetTransferLimit(double samplesPerSecond) {
    SIMULATOR_LOCKED;
    if (!std::isfinite(samplesPerSecond) || samplesPerSecond <= 0) {
        return 0;
    }
    simulator.transferLimit = samplesPerSecond;
    return 1;
}

void dwfsimCorruptChunk(int chunk) {
    SIMULATOR_LOCKED;
    simulator.corruptChunk = std::max(0, chunk);
}

void dwfsimShowStateAtChunk(int chunk, int state) {
    SIMULATOR_LOCKED;
    simulator.shownStateChunk = std::max(0, chunk);
    simulator.shownState = state;
}

int dwfsimSetRecordChunks(const DwfsimChunk* chunks, int count) {
    SIMULATOR_LOCKED;
    if (count < 0 || (count > 0 && !chunks)) {
        return 0;
    }
    for (int row = 0; row < count; ++row) {
        const DwfsimChunk& chunk = chunks[row];
        if (chunk.available < 0 || chunk.lost < 0 || chunk.corrupted < 0 ||
            chunk.available > kLargestScriptedChunk) {
            return 0;
        }
    }
    simulator.script.clear();
    for (int row = 0; row < count; ++row) {
        simulator.script.push_back(
            RecordChunk{chunks[row].available, chunks[row].lost, chunks[row].corrupted});
    }
    return 1;
}

void dwfsimReuseHandles(int enabled) {
    SIMULATOR_LOCKED;
    simulator.reuseHandles = enabled != 0;
}

void dwfsimSetUnterminatedTexts(int enabled) {
    SIMULATOR_LOCKED;
    simulator.unterminatedTexts = enabled != 0;
}

void dwfsimSetAnalogIOChannels(int count) {
    SIMULATOR_LOCKED;
    simulator.aioChannelCount = std::max(0, std::min(kAioChannels, count));
}

int dwfsimSetAnalogIONodeCount(int channel, int nodes) {
    SIMULATOR_LOCKED;
    // The model's channels only: the generic supplies always report all their nodes.
    if (channel < 0 || channel >= kAioModelChannels || nodes < 0 ||
        nodes > aioChannels[channel].nodeCount) {
        return 0;
    }
    simulator.aioNodeCount[channel] = nodes;
    return 1;
}

int dwfsimSetAnalogIOReading(int channel, int node, double value) {
    SIMULATOR_LOCKED;
    if (channel < 0 || channel >= kAioModelChannels || node < 0 ||
        node >= aioChannels[channel].nodeCount || !std::isfinite(value)) {
        return 0;
    }
    simulator.readingForced[channel][node] = true;
    simulator.forcedReading[channel][node] = value;
    return 1;
}

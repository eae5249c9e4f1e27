// The wires from the outputs to the inputs, with an exact first-order low-pass.
//
// A low-pass of cutoff fc has the time constant tau = 1 / (2 pi fc) and follows
// tau y' + y = x. Its value is kept as a starting point (tick, volts) at every change of what
// its output plays; from there it is computed in closed form: towards a constant level as an
// exponential; during a periodic waveform as the periodic steady state plus the starting
// point's difference from it, decaying with tau; after a burst again towards the idle level.
// The steady state is exact: the sine's is the sine with gain 1/sqrt(1+(f/fc)^2) and phase
// -atan(f/fc); that of a waveform of straight pieces (square, triangle, ramps, custom and
// noise periods) follows each piece exactly, from values at the pieces' starts that close the
// period.
#include "simulator/exported.h"
#include "simulator/simulator_lock.h"

#include "simulator/analog_in/wiring.h"
#include "simulator/analog_out/waveform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

double secondsBetween(int64_t from, int64_t to) {
    return static_cast<double>(to - from) / kConverterHz;
}

double timeConstant(double cutoff) {
    return 1.0 / (kTwoPi * cutoff);
}

// Input x(s) = start + rate * s over one piece of length seconds, y from y0 at its start.
double followPiece(double start, double rate, double seconds, double y0, double tau) {
    double decay = std::exp(-seconds / tau);
    return start + rate * seconds - rate * tau + (y0 - start + rate * tau) * decay;
}

// The steady state at the start of each piece, cached until the output changes.
const std::vector<double>& steadyStarts(const Device& device, int input,
                                        const OutputChannel& output, double tau) {
    SteadyStateCache& cache = simulator.steady[input];
    if (cache.revision == simulator.outputRevision && cache.device == &device &&
        !cache.pieceStart.empty()) {
        return cache.pieceStart;
    }
    int count = pieceCount(output);
    double f = output.frequency[0];
    double amplitude = output.amplitude[0];
    double offset = output.offset[0];
    // y at the end of the period is decay * y0 + carried: find the y0 that closes the period.
    double decay = 1.0;
    double carried = 0.0;
    for (int k = 0; k < count; ++k) {
        WavePiece piece = pieceAt(output, k);
        double seconds = (piece.end - piece.start) / f;
        double start = offset + amplitude * piece.value;
        double rate = amplitude * piece.slope * f;
        double pieceDecay = std::exp(-seconds / tau);
        carried = followPiece(start, rate, seconds, carried, tau);
        decay *= pieceDecay;
    }
    cache.pieceStart.assign(static_cast<size_t>(count), 0.0);
    double y = carried / (1.0 - decay);
    for (int k = 0; k < count; ++k) {
        cache.pieceStart[static_cast<size_t>(k)] = y;
        WavePiece piece = pieceAt(output, k);
        double seconds = (piece.end - piece.start) / f;
        y = followPiece(offset + amplitude * piece.value, amplitude * piece.slope * f, seconds, y,
                        tau);
    }
    cache.revision = simulator.outputRevision;
    cache.device = &device;
    return cache.pieceStart;
}

// The periodic steady state at tick.
double steadyState(const Device& device, int input, const OutputChannel& output, double cutoff,
                   int64_t tick) {
    double f = output.frequency[0];
    double p = wavePhase(output, tick);
    if (output.function[0] == kFunctionSine) {
        double ratio = f / cutoff;
        return output.offset[0] + output.amplitude[0] / std::sqrt(1 + ratio * ratio) *
                                      std::sin(kTwoPi * p - std::atan(ratio));
    }
    double tau = timeConstant(cutoff);
    const std::vector<double>& starts = steadyStarts(device, input, output, tau);
    int k = pieceIndexAt(output, p);
    WavePiece piece = pieceAt(output, k);
    return followPiece(output.offset[0] + output.amplitude[0] * piece.value,
                       output.amplitude[0] * piece.slope * f, (p - piece.start) / f,
                       starts[static_cast<size_t>(k)], tau);
}

double towards(double level, double from, double seconds, double tau) {
    return level + (from - level) * std::exp(-seconds / tau);
}

double filteredVoltage(const Device& device, int input, const OutputChannel& output, double cutoff,
                       int64_t tick) {
    const FilterMemory& memory = device.filters[input];
    // A record hands out samples taken before a change of the output after it: those are
    // taken as at the change.
    tick = std::max(tick, memory.tick);
    double tau = timeConstant(cutoff);
    int64_t runEnd = runEndTick(output);
    if (!playsPeriodic(output) || memory.tick >= runEnd) {
        double level = !output.started         ? 0.0
                       : memory.tick >= runEnd ? idleVoltage(output)
                                               : constantVoltage(output);
        return towards(level, memory.volts, secondsBetween(memory.tick, tick), tau);
    }
    int64_t until = std::min(tick, runEnd);
    double transient = memory.volts - steadyState(device, input, output, cutoff, memory.tick);
    double y = steadyState(device, input, output, cutoff, until) +
               transient * std::exp(-secondsBetween(memory.tick, until) / tau);
    if (tick <= runEnd) {
        return y;
    }
    return towards(idleVoltage(output), y, secondsBetween(runEnd, tick), tau);
}

} // namespace

double seenVoltage(const Device& device, int input, int64_t tick) {
    const InputWire& wire = simulator.wires[input];
    if (wire.output < 0) {
        return 0.0;
    }
    const OutputChannel& output = device.outputs[wire.output];
    if (std::isinf(wire.cutoff)) {
        return outputVoltage(output, tick);
    }
    return filteredVoltage(device, input, output, wire.cutoff, tick);
}

void seenBounds(const Device& device, int input, double* lowest, double* highest) {
    const InputWire& wire = simulator.wires[input];
    if (wire.output < 0) {
        *lowest = *highest = 0.0;
        return;
    }
    outputBounds(device.outputs[wire.output], lowest, highest);
    if (!std::isinf(wire.cutoff)) {
        // A low-pass stays between its starting point and what it follows.
        *lowest = std::min(*lowest, device.filters[input].volts);
        *highest = std::max(*highest, device.filters[input].volts);
    }
}

void noteOutputChange(Device& device, int output) {
    noteOutputChangeAt(device, output, simulator.clock);
}

void noteOutputChangeAt(Device& device, int output, int64_t tick) {
    for (int input = 0; input < kInputChannels; ++input) {
        const InputWire& wire = simulator.wires[input];
        if (wire.output == output && !std::isinf(wire.cutoff)) {
            device.filters[input] = FilterMemory{tick, seenVoltage(device, input, tick)};
        }
    }
    ++simulator.outputRevision;
}

int dwfsimSetWire(int input, int output, double cutoff) {
    SIMULATOR_LOCKED;
    if (input < 0 || input >= kInputChannels || output < -1 || output >= kOutputChannels ||
        std::isnan(cutoff) || cutoff <= 0) {
        return 0;
    }
    simulator.wires[input] = InputWire{output, cutoff};
    ++simulator.outputRevision;
    // A newly wired low-pass starts settled: on the steady state of what it sees now.
    for (Device& device : simulator.devices) {
        double volts = 0.0;
        if (output >= 0 && !std::isinf(cutoff)) {
            const OutputChannel& seen = device.outputs[output];
            device.filters[input] = FilterMemory{simulator.clock, 0.0};
            bool periodic = playsPeriodic(seen) && simulator.clock < runEndTick(seen);
            volts = periodic ? steadyState(device, input, seen, cutoff, simulator.clock)
                             : outputVoltage(seen, simulator.clock);
        }
        device.filters[input] = FilterMemory{simulator.clock, volts};
    }
    return 1;
}

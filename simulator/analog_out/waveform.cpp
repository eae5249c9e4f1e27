// The generator's waveforms in virtual time.
//
// Every shape runs from -1 to 1 at phase p of its period, p = frequency * time since the start
// plus phase / 360, so that a phase of 90 degrees leads one of 0 by a quarter period. The sine
// and the triangle rise through 0 at p = 0, the square starts high and stays high for the
// symmetry's share of the period, the triangle's peak comes after the symmetry's share of its
// rise (both ignore nothing else); the sine, the ramps, noise and custom ignore the symmetry.
// Ramp up rises through 0 at p = 0 and falls back at p = 1/2, ramp down mirrors it. Custom
// samples and the noise period are held, each for its share of the period (not interpolated).
// Noise is one period of the generator's buffer of uniform draws, repeated at the frequency.
// A burst (a run length and a repeat count above 0) plays run * repeat seconds from its start
// and then rests at its idle level; so does a stopped output, except in play mode (0 V). A wait
// rests at the idle level before each run, and each run after a wait starts its waveform anew;
// without a wait the runs follow each other in one unbroken waveform.
#include "simulator/exported.h"

#include "simulator/analog_out/waveform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

uint64_t mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

double noiseValue(const OutputChannel& output, int index) {
    uint64_t draw = mix(output.noiseSeed * 0x10001ULL + static_cast<uint64_t>(index));
    return static_cast<double>(draw >> 11) / 4503599627370496.0 - 1.0;
}

bool isPeriodicFunction(unsigned char function) {
    return (function >= kFunctionSine && function <= kFunctionNoise) || function == kFunctionCustom;
}

double symmetryShare(const OutputChannel& output) {
    return std::max(0.0, std::min(1.0, output.symmetry[0] / 100.0));
}

// The pieces of the square, triangle and ramps, zero-width ones left out.
int analyticPieces(const OutputChannel& output, WavePiece* pieces) {
    double s = symmetryShare(output);
    WavePiece all[3];
    int count = 0;
    switch (output.function[0]) {
    case kFunctionSquare:
        all[0] = {0, s, 1, 0};
        all[1] = {s, 1, -1, 0};
        count = 2;
        break;
    case kFunctionTriangle:
        all[0] = {0, s / 2, 0, s > 0 ? 2 / s : 0};
        all[1] = {s / 2, 1 - s / 2, 1, s < 1 ? -2 / (1 - s) : 0};
        all[2] = {1 - s / 2, 1, -1, s > 0 ? 2 / s : 0};
        count = 3;
        break;
    case kFunctionRampUp:
        all[0] = {0, 0.5, 0, 2};
        all[1] = {0.5, 1, -1, 2};
        count = 2;
        break;
    case kFunctionRampDown:
        all[0] = {0, 0.5, 0, -2};
        all[1] = {0.5, 1, 1, -2};
        count = 2;
        break;
    default:
        break;
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (all[i].end > all[i].start) {
            pieces[kept++] = all[i];
        }
    }
    return kept;
}

int heldSampleCount(const OutputChannel& output) {
    if (output.function[0] == kFunctionNoise) {
        return kGeneratorBuffer;
    }
    if (output.function[0] == kFunctionCustom) {
        return std::max<int>(1, static_cast<int>(output.customSamples.size()));
    }
    return 0;
}

double heldSample(const OutputChannel& output, int index) {
    if (output.function[0] == kFunctionNoise) {
        return noiseValue(output, index);
    }
    return output.customSamples.empty() ? 0.0 : output.customSamples[static_cast<size_t>(index)];
}

// The unit waveform at phase p.
double unitWave(const OutputChannel& output, double p) {
    if (output.function[0] == kFunctionSine) {
        return std::sin(kTwoPi * p);
    }
    WavePiece piece = pieceAt(output, pieceIndexAt(output, p));
    return piece.value + piece.slope * (p - piece.start);
}

} // namespace

static int64_t secondsToTicks(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kConverterHz));
}

// The tick the run that holds tick began at; resting is set when tick falls in a wait.
int64_t runOrigin(const OutputChannel& output, int64_t tick, bool* resting) {
    *resting = false;
    int64_t wait = output.startTick - output.sdk.configureTick;
    if (wait <= 0 || tick < output.startTick) {
        *resting = wait > 0 && tick < output.startTick;
        return output.startTick;
    }
    int64_t run = secondsToTicks(output.runSeconds);
    if (run <= 0) {
        return output.startTick;
    }
    int64_t cycle = run + wait;
    int64_t k = (tick - output.startTick) / cycle;
    int64_t origin = output.startTick + k * cycle;
    *resting = tick - origin >= run;
    return origin;
}

bool playsPeriodic(const OutputChannel& output) {
    return output.started && isPeriodicFunction(output.function[0]) && output.frequency[0] > 0;
}

double wavePhase(const OutputChannel& output, int64_t tick) {
    bool resting;
    double seconds = static_cast<double>(tick - runOrigin(output, tick, &resting)) / kConverterHz;
    double cycles = faultedOutputFrequency(output.frequency[0]) * seconds + output.phase[0] / 360.0;
    return cycles - std::floor(cycles);
}

int pieceCount(const OutputChannel& output) {
    int held = heldSampleCount(output);
    if (held > 0) {
        return held;
    }
    WavePiece pieces[3];
    return analyticPieces(output, pieces);
}

WavePiece pieceAt(const OutputChannel& output, int index) {
    int held = heldSampleCount(output);
    if (held > 0) {
        double width = 1.0 / held;
        return WavePiece{index * width, (index + 1) * width, heldSample(output, index), 0};
    }
    WavePiece pieces[3];
    int count = analyticPieces(output, pieces);
    return count > 0 ? pieces[std::max(0, std::min(index, count - 1))] : WavePiece{0, 1, 0, 0};
}

int pieceIndexAt(const OutputChannel& output, double phase) {
    int held = heldSampleCount(output);
    if (held > 0) {
        return std::max(0, std::min(held - 1, static_cast<int>(phase * held)));
    }
    WavePiece pieces[3];
    int count = analyticPieces(output, pieces);
    int index = 0;
    while (index + 1 < count && phase >= pieces[index].end) {
        ++index;
    }
    return index;
}

int64_t runEndTick(const OutputChannel& output) {
    if (output.runSeconds <= 0 || output.repeat <= 0) {
        return INT64_MAX;
    }
    double ticks = output.runSeconds * output.repeat * kConverterHz;
    int64_t wait = output.startTick - output.sdk.configureTick;
    return output.startTick + static_cast<int64_t>(std::llround(ticks)) +
           std::max<int64_t>(0, wait) * (output.repeat - 1);
}

double stoppedVoltage(const OutputChannel& output);

double idleVoltage(const OutputChannel& output) {
    switch (output.idle) {
    case 0:
        return 0.0;
    case 2:
        return output.offset[0] +
               output.amplitude[0] * unitWave(output, wavePhase(output, output.startTick));
    default:
        return output.offset[0];
    }
}

// A stopped output rests at its idle level; play mode at 0 V.
double stoppedVoltage(const OutputChannel& output) {
    return output.function[0] == kFunctionPlay ? 0.0 : idleVoltage(output);
}

double constantVoltage(const OutputChannel& output) {
    if (!output.started) {
        return stoppedVoltage(output);
    }
    unsigned char function = output.function[0];
    if (function == kFunctionPlay) {
        return output.lastSample * output.amplitude[0] + output.offset[0];
    }
    if (isPeriodicFunction(function)) {
        // At 0 Hz a periodic shape holds the value of its phase.
        return output.offset[0] + output.amplitude[0] * unitWave(output, wavePhase(output, 0));
    }
    return output.offset[0];
}

double outputVoltage(const OutputChannel& output, int64_t tick) {
    if (!output.started) {
        return stoppedVoltage(output);
    }
    bool resting;
    runOrigin(output, tick, &resting);
    if (tick >= runEndTick(output) || resting) {
        return idleVoltage(output);
    }
    if (!playsPeriodic(output)) {
        return constantVoltage(output);
    }
    return output.offset[0] + output.amplitude[0] * unitWave(output, wavePhase(output, tick));
}

double outputLevel(const OutputChannel& output, int64_t tick) {
    if (playsPeriodic(output) && tick < runEndTick(output)) {
        return output.offset[0];
    }
    return outputVoltage(output, tick);
}

void outputBounds(const OutputChannel& output, double* lowest, double* highest) {
    if (!output.started) {
        *lowest = *highest = stoppedVoltage(output);
        return;
    }
    if (!playsPeriodic(output)) {
        *lowest = *highest = constantVoltage(output);
    } else {
        double peak = 1.0;
        if (output.function[0] == kFunctionCustom) {
            for (double sample : output.customSamples) {
                peak = std::max(peak, std::fabs(sample));
            }
        }
        double swing = std::fabs(output.amplitude[0]) * peak;
        *lowest = output.offset[0] - swing;
        *highest = output.offset[0] + swing;
    }
    if (runEndTick(output) != INT64_MAX || output.startTick > output.sdk.configureTick) {
        double rest = idleVoltage(output);
        *lowest = std::min(*lowest, rest);
        *highest = std::max(*highest, rest);
    }
}

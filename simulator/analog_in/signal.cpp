// The signal model: outputs, generated input waveforms, seeded noise, the three filters,
// clipping and 14-bit quantisation.
#include "simulator/exported.h"

#include "simulator/analog_in/signal.h"
#include "simulator/analog_in/wiring.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kCodes = 16384;
// Converter ticks the average and min/max filters look at per sample, at most.
constexpr int64_t kFilterPoints = 8;
constexpr double kNoiseCut = 6.0;

// A wave of amplitude 1 at phase (whole periods): sine, square (high first) or triangle
// (rising through 0 at phase 0, like the sine).
double wave(int shape, double phase) {
    double p = phase - std::floor(phase);
    switch (shape) {
    case DWFSIM_SIGNAL_SINE:
        return std::sin(kTwoPi * p);
    case DWFSIM_SIGNAL_SQUARE:
        return p < 0.5 ? 1.0 : -1.0;
    case DWFSIM_SIGNAL_TRIANGLE:
        return p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4;
    case DWFSIM_SIGNAL_DC:
        return 1.0;
    default:
        return 0.0;
    }
}

double ticksToSeconds(int64_t tick) {
    return static_cast<double>(tick) / kConverterHz;
}

// The generated waveform added to input channel at tick.
double generatedVoltage(int channel, int64_t tick) {
    const InputSignal& signal = simulator.signals[channel];
    if (signal.shape == DWFSIM_SIGNAL_NONE) {
        return 0.0;
    }
    return signal.offset +
           signal.amplitude * wave(signal.shape, signal.frequency * ticksToSeconds(tick));
}

// Volts at input channel at tick, through its gain, before noise and the range.
double inputVoltage(const Device& device, int channel, int64_t tick) {
    return simulator.inputGain[channel] *
           (seenVoltage(device, channel, tick) + generatedVoltage(channel, tick));
}

uint64_t mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// A standard normal draw fixed by the seed, the channel, the tick and the point within the
// sample, so that the noise does not depend on the order samples are computed in. Draws are
// cut at 6 sigma, so that the trigger detector can rule out a crossing from the bounds.
double gaussian(int channel, int64_t tick, int64_t point) {
    uint64_t key = mix(simulator.noiseSeed ^
                       mix(static_cast<uint64_t>(tick) * 4 + static_cast<uint64_t>(channel) * 2 +
                           static_cast<uint64_t>(point) * 0x10001));
    uint64_t other = mix(key);
    double u1 = (static_cast<double>(key >> 11) + 1.0) / 9007199254740993.0;
    double u2 = static_cast<double>(other >> 11) / 9007199254740992.0;
    double draw = std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
    return std::max(-kNoiseCut, std::min(kNoiseCut, draw));
}

// The span [lowest, highest] of offset + amplitude * wave for a shape.
void waveBounds(int shape, double amplitude, double offset, double* lowest, double* highest) {
    if (shape == DWFSIM_SIGNAL_NONE) {
        *lowest = *highest = 0;
    } else if (shape == DWFSIM_SIGNAL_DC) {
        *lowest = *highest = offset + amplitude;
    } else {
        *lowest = offset - std::fabs(amplitude);
        *highest = offset + std::fabs(amplitude);
    }
}

} // namespace

void inputSampleBounds(const Device& device, const AnalogInSettings& settings, int channel,
                       double* lowest, double* highest) {
    double outputLow, outputHigh;
    seenBounds(device, channel, &outputLow, &outputHigh);
    const InputSignal& signal = simulator.signals[channel];
    double waveLow, waveHigh;
    waveBounds(signal.shape, signal.amplitude, signal.offset, &waveLow, &waveHigh);
    double noise = kNoiseCut * simulator.noiseSigma;
    // The gain is positive, so it keeps the order of the bounds; quantisation is monotonic.
    double gain = simulator.inputGain[channel];
    *lowest = quantise(gain * (outputLow + waveLow) - noise, settings.range[channel],
                       settings.offset[channel]);
    *highest = quantise(gain * (outputHigh + waveHigh) + noise, settings.range[channel],
                        settings.offset[channel]);
    *lowest *= settings.sdk.attenuation[channel];
    *highest *= settings.sdk.attenuation[channel];
}

double inputSample(const Device& device, const AnalogInSettings& settings, int channel,
                   int64_t sampleIndex, int64_t tick) {
    double sigma = simulator.noiseSigma;
    int filter = settings.filter[channel];
    int64_t points = std::min(settings.divider, kFilterPoints);
    double volts;
    if (filter == 1) {
        // Average: the mean over the sample's period; the noise of divider converter samples
        // averages down by its square root.
        double sum = 0;
        for (int64_t j = 0; j < points; ++j) {
            sum += inputVoltage(device, channel, tick + j * settings.divider / points);
        }
        volts = sum / static_cast<double>(points);
        if (sigma > 0) {
            volts += sigma / std::sqrt(static_cast<double>(settings.divider)) *
                     gaussian(channel, tick, 0);
        }
    } else if (filter == 2) {
        // Min/max: even samples hold the period's minimum, odd ones its maximum.
        bool wantMaximum = sampleIndex % 2 == 1;
        volts = wantMaximum ? -HUGE_VAL : HUGE_VAL;
        for (int64_t j = 0; j < points; ++j) {
            int64_t at = tick + j * settings.divider / points;
            double v = inputVoltage(device, channel, at);
            if (sigma > 0) {
                v += sigma * gaussian(channel, at, j);
            }
            volts = wantMaximum ? std::max(volts, v) : std::min(volts, v);
        }
    } else {
        volts = inputVoltage(device, channel, tick);
        if (sigma > 0) {
            volts += sigma * gaussian(channel, tick, 0);
        }
    }
    // A probe's attenuation scales what the samples report, after the converter.
    return quantise(volts, settings.range[channel], settings.offset[channel]) *
           settings.sdk.attenuation[channel];
}

double quantise(double volts, double range, double offset) {
    double step = range / kCodes;
    double code = std::round((volts - offset) / step);
    code = std::max(-kCodes / 2.0, std::min(kCodes / 2.0 - 1, code));
    return offset + code * step;
}

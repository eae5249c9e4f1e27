// Request checking of "wave": the arguments in their fixed order, then the numbers against the
// generator's limits as the instrument reports them; nothing is set before every check passed.
// Arguments are counted from 1, the command word being argument 1, so argument k is
// prhs[k - 1].
#include "gateway/wave_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/quantity_text.h"
#include "gateway/request.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* const shapeWords[] = {"dc",     "sine",     "square", "triangle",
                                  "rampup", "rampdown", "noise",  "custom"};
constexpr unsigned char shapeFunctions[] = {0, 1, 2, 3, 4, 5, 6, 30};
constexpr int shapeCount = 8;
constexpr unsigned char dcFunction = 0;
constexpr unsigned char customFunction = 30;
const char* const nameWords[] = {"symmetry", "phase", "cycles"};
constexpr int fixedArguments = 6; // the word, channel, shape, frequency, amplitude, offset

// The custom period: one real vector of doubles, every value within -1 to 1.
void checkSamples(const mxArray* argument, WaveRequest* request) {
    bool vector =
        mxIsDouble(argument) && isRealVector(argument) && mxGetNumberOfElements(argument) > 0;
    if (!vector) {
        raiseValueError("Samples must be a real vector of doubles, one period", 813);
    }
    size_t count = mxGetNumberOfElements(argument);
    const double* samples = mxGetPr(argument);
    double lowest = 1.0;
    double highest = -1.0;
    for (size_t index = 0; index < count; ++index) {
        if (!within(samples[index], -1.0, 1.0)) {
            raiseValueError("Samples must lie within -1 and 1", 815);
        }
        lowest = samples[index] < lowest ? samples[index] : lowest;
        highest = samples[index] > highest ? samples[index] : highest;
    }
    request->samples = samples;
    // More than an int can count fails the count check against the limits.
    request->waveform.sampleCount = count > 2147483647u ? -1 : static_cast<int>(count);
    request->lowestSample = lowest;
    request->highestSample = highest;
}

// The names and their values, from argument first on.
void checkNames(int first, int nrhs, const mxArray* prhs[], Waveform* waveform) {
    if ((nrhs - first) % 2 != 0) {
        raiseArgumentError("Each name needs a value: symmetry, phase or cycles", 831);
    }
    for (int index = first; index < nrhs; index += 2) {
        int name = mxIsChar(prhs[index]) ? matchWord(prhs[index], nameWords, 3) : -1;
        double value = readNumber(prhs[index + 1]);
        if (name < 0) {
            raiseValueError("Valid names are: symmetry, phase and cycles", 833);
        } else if (name == 0) {
            if (!within(value, 0.0, 100.0)) {
                raiseValueError("Symmetry must lie within 0 and 100 percent", 835);
            }
            waveform->symmetry = value;
        } else if (name == 1) {
            if (!within(value, 0.0, 360.0)) {
                raiseValueError("Phase must lie within 0 and 360 degrees", 837);
            }
            waveform->phase = value;
        } else {
            if (!within(value, 1.0, 2147483647.0) || value != std::floor(value)) {
                raiseValueError("Cycles must be a whole number of at least 1", 839);
            }
            waveform->cycles = static_cast<int>(value);
        }
    }
}

} // namespace

WaveRequest checkWaveArguments(int nlhs, int nrhs, const mxArray* prhs[]) {
    if (nrhs < fixedArguments) {
        raiseArgumentError("Wave takes channel, shape, frequency, amplitude and offset", 801);
    }
    if (nlhs > 0) {
        raiseArgumentError("Wrong number of left hand side arguments", 803);
    }
    WaveRequest request = {};
    int userChannel = 0;
    bool channelReadable = readInteger(prhs[1], &userChannel);
    if (!channelReadable || (userChannel != 1 && userChannel != 2)) {
        raiseFunctionError("Valid values for channel are: 1 and 2", 805);
    }
    // User channel 1 is device channel index 1, user channel 2 device channel index 0.
    request.outputChannel = userChannel == 1 ? 1 : 0;
    int shape = mxIsChar(prhs[2]) ? matchWord(prhs[2], shapeWords, shapeCount) : -1;
    if (shape < 0) {
        raiseValueError("Valid values for shape are: dc, sine, square, triangle, rampup, "
                        "rampdown, noise and custom",
                        807);
    }
    Waveform& waveform = request.waveform;
    waveform.function = shapeFunctions[shape];
    waveform.frequency = readNumber(prhs[3]);
    waveform.amplitude = readNumber(prhs[4]);
    waveform.offset = readNumber(prhs[5]);
    waveform.symmetry = 50.0;
    waveform.phase = 0.0;
    waveform.cycles = 0;
    int namesFrom = fixedArguments;
    if (waveform.function == customFunction) {
        if (nrhs < fixedArguments + 1) {
            raiseArgumentError("Custom takes its samples after the offset", 809);
        }
        checkSamples(prhs[fixedArguments], &request);
        namesFrom = fixedArguments + 1;
    }
    checkNames(namesFrom, nrhs, prhs, &waveform);
    return request;
}

// The numbers against the output's limits. The swing (the offset plus and minus the amplitude,
// or the custom samples' span) must stay within the output's range.
void checkWaveLimits(const WaveRequest& request, const GeneratorLimits& limits) {
    const Waveform& waveform = request.waveform;
    requireQuantityWithin("Frequency", waveform.frequency, limits.frequencyMinimum,
                          limits.frequencyMaximum, "Hz", 821);
    // A dc output is its offset alone: only what the shape uses is checked.
    if (waveform.function != dcFunction) {
        requireQuantityWithin("Amplitude", waveform.amplitude, limits.amplitudeMinimum,
                              limits.amplitudeMaximum, "V", 823);
    } else if (!std::isfinite(waveform.amplitude)) {
        raiseValueError("Amplitude must be a number; dc does not use it", 898);
    }
    requireQuantityWithin("Offset", waveform.offset, limits.offsetMinimum, limits.offsetMaximum,
                          "V", 825);
    double rangeLow = limits.offsetMinimum > -limits.amplitudeMaximum ? limits.offsetMinimum
                                                                      : -limits.amplitudeMaximum;
    double rangeHigh = limits.offsetMaximum < limits.amplitudeMaximum ? limits.offsetMaximum
                                                                      : limits.amplitudeMaximum;
    double lowest = waveform.offset - waveform.amplitude;
    double highest = waveform.offset + waveform.amplitude;
    if (waveform.function == dcFunction) {
        lowest = highest = waveform.offset;
    } else if (waveform.function == customFunction) {
        lowest = waveform.offset + waveform.amplitude * request.lowestSample;
        highest = waveform.offset + waveform.amplitude * request.highestSample;
    }
    if (!within(lowest, rangeLow, rangeHigh) || !within(highest, rangeLow, rangeHigh)) {
        char low[32];
        char high[32];
        formatQuantity(low, sizeof low, rangeLow, "V");
        formatQuantity(high, sizeof high, rangeHigh, "V");
        char description[160];
        std::snprintf(description, sizeof description,
                      "The output's swing (offset plus and minus amplitude) must lie within %s "
                      "and %s",
                      low, high);
        raiseValueError(description, 827);
    }
    if (waveform.function == customFunction &&
        !within(waveform.sampleCount, limits.samplesMinimum,
                limits.samplesMaximum < customSampleCapacity ? limits.samplesMaximum
                                                             : customSampleCapacity)) {
        char description[160];
        std::snprintf(description, sizeof description, "Custom samples must number from %d to %d",
                      limits.samplesMinimum,
                      limits.samplesMaximum < customSampleCapacity ? limits.samplesMaximum
                                                                   : customSampleCapacity);
        raiseValueError(description, 829);
    }
    if (waveform.cycles > 0 && !(waveform.frequency > 0)) {
        raiseValueError("A burst of cycles needs a frequency above 0 Hz", 841);
    }
}

void checkWave(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    request->wave = checkWaveArguments(nlhs, nrhs, prhs);
}

CallTargets waveTargets(const Request& request) {
    CallTargets targets = noCallTargets;
    targets.outputChannel = request.wave.outputChannel;
    return targets;
}

void runWave(int, const Request& request, mxArray*[]) {
    const WaveRequest& wave = request.wave;
    // The limits are the instrument's own, so they are checked once it answers.
    GeneratorLimits limits = readGeneratorLimits(wave.outputChannel);
    checkWaveLimits(wave, limits);
    Waveform waveform = wave.waveform;
    if (waveform.function == dcFunction) {
        // Unused by dc, and taken by the library only within its limits.
        waveform.amplitude =
            std::clamp(waveform.amplitude, limits.amplitudeMinimum, limits.amplitudeMaximum);
    }
    playWaveform(wave.outputChannel, waveform, wave.samples);
}

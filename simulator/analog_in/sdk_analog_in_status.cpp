// The scope's status queries beyond scopegate's: samples valid, left and written, whether the
// auto-timeout triggered, part of the buffer as volts or raw codes, the latest sample and the
// trigger's time.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_in/acquisition_steps.h"
#include "simulator/analog_in/input_channel.h"
#include "simulator/analog_in/signal.h"
#include "simulator/call_answers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The virtual clock's second 0 in UTC: 2026-01-01 00:00:00.
constexpr unsigned int kClockEpochUtc = 1767225600u;

// Samples the buffer holds for reading: the whole buffer once done in single mode, those taken
// so far before; a record's last fetch.
int64_t validSamples(const Acquisition& acquisition) {
    // In record mode, and whenever the acquisition is done or idle, the count is the length of
    // fetched. Channel 0 stands for both inputs, since finish() fills the same number of samples
    // for each.
    if (isRecordMode(acquisition.settings) || acquisition.phase == PHASE_DONE ||
        acquisition.phase == PHASE_IDLE) {
        return static_cast<int64_t>(acquisition.fetched[0].size());
    }
    // acquired counts every sample since the start, but the ring keeps just the newest bufferSize
    // of them: with a buffer of 4096 and 10000 acquired, 4096 are valid.
    return std::min<int64_t>(acquisition.acquired, acquisition.settings.bufferSize);
}

} // namespace

int FDwfAnalogInStatusSamplesValid(HDWF handle, int* samplesValid) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusSamplesValid, "%d, %s", handle,
                   pointerArgument(samplesValid))) {
        return 0;
    }
    return answerValue(handle, samplesValid,
                       [](const Device& d) { return validSamples(d.acquisition); });
}

// Counts down the samples still to come before the acquisition ends. Done and idle are tested
// ahead of the mode, so a finished record also answers 0.
int FDwfAnalogInStatusSamplesLeft(HDWF handle, int* samplesLeft) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusSamplesLeft, "%d, %s", handle, pointerArgument(samplesLeft))) {
        return 0;
    }
    return answerValue(handle, samplesLeft, [](const Device& d) -> int64_t {
        const Acquisition& acquisition = d.acquisition;
        const AnalogInSettings& settings = acquisition.settings;
        if (acquisition.phase == PHASE_DONE || acquisition.phase == PHASE_IDLE) {
            return 0;
        }
        if (isRecordMode(settings)) {
            // A negative recordTotal gives no total to count down from, so the answer is 0.
            return acquisition.recordTotal < 0
                       ? 0
                       : std::max<int64_t>(0, acquisition.recordTotal - acquisition.recordCursor);
        }
        // The part of the buffer from the trigger sample onwards, the same span
        // takeSingleSamples() waits for before it calls finish().
        int64_t after = settings.bufferSize - preTriggerSamples(settings);
        // With no trigger yet the end keeps moving, so the count stays at the full post-trigger
        // part.
        if (acquisition.triggerSample < 0) {
            return after;
        }
        // With 4096 samples after the trigger, a trigger at sample 5000 and 6000 acquired, 5000 +
        // 4096 - 6000 leaves 3096.
        return std::max<int64_t>(0, acquisition.triggerSample + after - acquisition.acquired);
    });
}

int FDwfAnalogInStatusIndexWrite(HDWF handle, int* indexWrite) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusIndexWrite, "%d, %s", handle, pointerArgument(indexWrite))) {
        return 0;
    }
    return answerValue(handle, indexWrite, [](const Device& d) -> int64_t {
        const Acquisition& acquisition = d.acquisition;
        // At least 1, because a size of 0 would make the remainder below a division by zero.
        int64_t size = std::max(1, acquisition.settings.bufferSize);
        // The slot storeSamples() fills next, as it places a sample at index % size: 10000
        // acquired in a buffer of 4096 gives 1808. Once done, the samples have been copied out
        // oldest first, so the position is 0.
        return acquisition.phase == PHASE_DONE ? 0 : acquisition.acquired % size;
    });
}

int FDwfAnalogInStatusAutoTriggered(HDWF handle, int* autoTriggered) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusAutoTriggered, "%d, %s", handle,
                   pointerArgument(autoTriggered))) {
        return 0;
    }
    return answerValue(handle, autoTriggered, [](const Device& d) {
        const Acquisition& acquisition = d.acquisition;
        // Both indices are negative while unset, so they are tested before being compared;
        // otherwise two unset values could match and read as a timeout.
        return acquisition.triggerSample >= 0 && acquisition.forcedAt >= 0 &&
                       acquisition.triggerSample == acquisition.forcedAt
                   ? 1
                   : 0;
    });
}

int FDwfAnalogInStatusData2(HDWF handle, int channel, double* volts, int first, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusData2, "%d, %d, %s, %d, %d", handle, channel,
                   pointerArgument(volts), first, count)) {
        return 0;
    }
    const std::vector<double>* fetched = fetchedRange(handle, channel, volts, first, count);
    if (!fetched) {
        return 0;
    }
    // memcpy needs valid pointers even for zero bytes, and an empty vector's data() may be null.
    if (count > 0) {
        memcpy(volts, fetched->data() + first, static_cast<size_t>(count) * sizeof(double));
    }
    return succeed();
}

// The converter's codes, signed 16-bit: the 14-bit code shifted to the top bits.
int FDwfAnalogInStatusData16(HDWF handle, int channel, short* codes, int first, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusData16, "%d, %d, %s, %d, %d", handle, channel,
                   pointerArgument(codes), first, count)) {
        return 0;
    }
    const std::vector<double>* fetched = fetchedRange(handle, channel, codes, first, count);
    if (!fetched) {
        return 0;
    }
    // The acquisition's own settings, not device.analogIn, because the stored samples were
    // quantised with them.
    const AnalogInSettings& settings = answeringDevice(handle)->acquisition.settings;
    // Volts per code as the samples report them: attenuation was applied after quantising, so the
    // step and the offset are scaled by it too. A range of 8 V with attenuation 10 gives
    // 0.0048828125 V, so with no offset 2.5 V is code 512, returned as 2048.
    double step = settings.range[channel] / 16384.0 * settings.sdk.attenuation[channel];
    for (int i = 0; i < count; ++i) {
        double volts = (*fetched)[static_cast<size_t>(first + i)];
        // Undoes quantise(); rounding removes the floating-point error left by its
        // multiplications.
        double code = std::round(
            (volts - settings.offset[channel] * settings.sdk.attenuation[channel]) / step);
        // Clamping before the multiplication keeps the result within -32768 to 32764, which fits a
        // short.
        codes[i] = static_cast<short>(std::max(-8192.0, std::min(8191.0, code)) * 4);
    }
    return succeed();
}

// The converter's latest sample of channel, taken now with the settings as they are.
int FDwfAnalogInStatusSample(HDWF handle, int channel, double* volts) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusSample, "%d, %d, %s", handle, channel,
                   pointerArgument(volts))) {
        return 0;
    }
    // The sample uses device->analogIn and the current clock, so it needs no acquisition and
    // changes none. Its index of 0 is even, so with filter 2 it is the period's minimum.
    Device* device = inputChannelDevice(handle, channel);
    if (!device) {
        return 0;
    }
    if (!volts) {
        return fail(ERROR_PARAMETER);
    }
    *volts = inputSample(*device, device->analogIn, channel, 0, simulator.clock);
    return succeed();
}

// The trigger's time: seconds in UTC and ticks within the second, of the converter's clock.
int FDwfAnalogInStatusTime(HDWF handle, unsigned int* secondsUtc, unsigned int* tick,
                           unsigned int* ticksPerSecond) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusTime, "%d, %s, %s, %s", handle, pointerArgument(secondsUtc),
                   pointerArgument(tick), pointerArgument(ticksPerSecond))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    const Acquisition& acquisition = device->acquisition;
    // Without a trigger the tick is 0, which reports the epoch itself.
    int64_t at =
        acquisition.triggerSample >= 0 ? sampleTick(acquisition, acquisition.triggerSample) : 0;
    // An integer rate makes the division and remainder split the tick exactly: 2.5 seconds in
    // gives the epoch plus 2, and half of perSecond as the tick.
    const int64_t perSecond = static_cast<int64_t>(kConverterHz);
    // Each output is optional; a null one is skipped and the call still succeeds.
    if (secondsUtc) {
        *secondsUtc = kClockEpochUtc + static_cast<unsigned int>(at / perSecond);
    }
    if (tick) {
        *tick = static_cast<unsigned int>(at % perSecond);
    }
    if (ticksPerSecond) {
        *ticksPerSecond = static_cast<unsigned int>(perSecond);
    }
    return succeed();
}

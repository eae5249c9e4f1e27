// The trigger detector: edges with hysteresis on one input, hold-off, and the auto-timeout.
//
// Rising: the detector arms once a sample is below level - hysteresis, and fires at the
// first sample at or above the level after that; falling mirrors it; "either" does both.
// A crossing at a sample that is not yet eligible (before the pre-trigger samples and the
// hold-off have passed) disarms without firing. With an analog output as the source, the
// trigger is that output's start (FDwfAnalogOutConfigure with start 1) while the acquisition
// runs.
#include "simulator/exported.h"

#include "simulator/analog_in/acquisition_steps.h"
#include "simulator/analog_in/signal.h"
#include "simulator/digital_in/trigger_events.h"
#include "simulator/state.h"

#include <algorithm>

namespace {

constexpr int kSlopeRising = 0;
constexpr int kSlopeFalling = 1;
constexpr int kSlopeEither = 2;
constexpr int kSourceFirstOutput = 7;  // the library's first analog output (device index 0)
constexpr int kSourceSecondOutput = 8; // its second (device index 1)

// Feeds one sample; returns whether the detector fires on it.
bool detectorFires(TriggerDetector& detector, const AnalogInSettings& settings, double volts,
                   bool eligible) {
    double level = settings.triggerLevel + simulator.triggerLevelError;
    double hysteresis = settings.triggerHysteresis;
    int slope = settings.triggerCondition;
    bool fired = false;
    if (slope == kSlopeRising || slope == kSlopeEither) {
        if (volts < level - hysteresis) {
            detector.armedRising = true;
        } else if (detector.armedRising && volts >= level) {
            detector.armedRising = false;
            fired = fired || eligible;
        }
    }
    if (slope == kSlopeFalling || slope == kSlopeEither) {
        if (volts > level + hysteresis) {
            detector.armedFalling = true;
        } else if (detector.armedFalling && volts <= level) {
            detector.armedFalling = false;
            fired = fired || eligible;
        }
    }
    return fired;
}

// Whether samples within [lowest, highest] leave the detector as it is and never fire: each
// slope watched is either armed with no sample reaching the level, or unarmed with no sample
// going past the hysteresis.
bool isSettled(const TriggerDetector& detector, const AnalogInSettings& settings, double lowest,
               double highest) {
    double level = settings.triggerLevel + simulator.triggerLevelError;
    double hysteresis = settings.triggerHysteresis;
    int slope = settings.triggerCondition;
    bool risingSettled = detector.armedRising ? highest < level : lowest >= level - hysteresis;
    bool fallingSettled = detector.armedFalling ? lowest > level : highest <= level + hysteresis;
    return (slope == kSlopeFalling || risingSettled) && (slope == kSlopeRising || fallingSettled);
}

// The analog outputs as sources: the first sample at or after the output's start, when that
// sample may trigger; a start before that is missed.
int64_t outputStartTrigger(const Acquisition& acquisition, int source, int64_t from, int64_t to) {
    int output = source == kSourceFirstOutput ? 0 : 1;
    int64_t start = acquisition.outputStartTick[output];
    int64_t found = -1;
    if (start >= 0) {
        int64_t divider = acquisition.settings.divider;
        int64_t sinceOrigin = std::max<int64_t>(0, start - acquisition.origin);
        int64_t index = (sinceOrigin + divider - 1) / divider;
        if (index >= acquisition.eligibleFrom && index < to) {
            found = std::max(index, from);
        }
    }
    bool timeoutAhead = acquisition.forcedAt >= from && acquisition.forcedAt < to;
    if (timeoutAhead && (found < 0 || acquisition.forcedAt < found)) {
        return acquisition.forcedAt;
    }
    return found;
}

} // namespace

int64_t runTriggerDetector(const Device& device, Acquisition& acquisition, int64_t from,
                           int64_t to) {
    const AnalogInSettings& settings = acquisition.settings;
    if (isDigitalTriggerSource(settings.triggerSource)) {
        return digitalSourceTrigger(device, acquisition, from, to);
    }
    if (settings.triggerSource == kSourceFirstOutput ||
        settings.triggerSource == kSourceSecondOutput) {
        return outputStartTrigger(acquisition, settings.triggerSource, from, to);
    }
    int channel = settings.triggerChannel;
    double lowest, highest;
    inputSampleBounds(device, settings, channel, &lowest, &highest);
    for (int64_t index = from; index < to; ++index) {
        if (isSettled(acquisition.detector, settings, lowest, highest)) {
            // No sample of this stretch can fire or arm: only the auto-timeout still can.
            bool timeoutAhead = acquisition.forcedAt >= index && acquisition.forcedAt < to;
            return timeoutAhead ? acquisition.forcedAt : -1;
        }
        // A late detector (an injected fault) sees each sample some samples after it came.
        int64_t seen = index - simulator.triggerLateSamples;
        double volts = inputSample(device, settings, channel, seen, sampleTick(acquisition, seen));
        if (detectorFires(acquisition.detector, settings, volts,
                          index >= acquisition.eligibleFrom)) {
            return index;
        }
        if (acquisition.forcedAt >= 0 && index >= acquisition.forcedAt) {
            return index;
        }
    }
    return -1;
}

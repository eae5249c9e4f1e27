// One trigger for analog and digital: the scope's detector reaches the logic analyzer and the
// pattern generator as source 2, the logic analyzer's detector reaches the scope as source 3,
// the pattern generator's start reaches both as source 6, as the library's trigger sources do.
// The scope's event is its trigger sample's tick; so that it does not depend on which
// instrument is polled first, the scope looks at its samples up to now before it is asked.
#include "simulator/exported.h"

#include "simulator/analog_in/acquisition_steps.h"
#include "simulator/digital_in/trigger_events.h"
#include "simulator/digital_io/pin_sampler.h"

#include <algorithm>

namespace {

constexpr int kSourceScopeDetector = 2;
constexpr int kSourceLogicDetector = 3;
constexpr int kSourcePattern = 6;
constexpr int kSourceFirstOutput = 7;
constexpr int kSourceSecondOutput = 8;

// Lets the scope's acquisition take in its samples up to now, as its next status would, so
// that its trigger is known; it fetches nothing.
void examineScope(Device& device) {
    Acquisition& acquisition = device.acquisition;
    bool sampling = acquisition.phase == PHASE_PREFILLING || acquisition.phase == PHASE_ARMED;
    if (!sampling || acquisition.origin < 0) {
        return;
    }
    int64_t available = (simulator.clock - acquisition.origin) / acquisition.settings.divider + 1;
    if (!isRecordMode(acquisition.settings)) {
        takeSingleSamples(device, available);
        return;
    }
    int64_t found = acquisition.settings.triggerSource != 0
                        ? runTriggerDetector(device, acquisition, acquisition.acquired, available)
                        : acquisition.acquired;
    if (found >= 0) {
        acquisition.triggerSample = found;
        acquisition.phase = PHASE_RUNNING;
    } else {
        acquisition.acquired = available;
    }
}

int64_t scopeTriggerTick(Device& device) {
    examineScope(device);
    const Acquisition& acquisition = device.acquisition;
    if (acquisition.triggerSample < 0 || acquisition.origin < 0) {
        return -1;
    }
    return sampleTick(acquisition, acquisition.triggerSample);
}

int64_t atOrAfter(int64_t tick, int64_t from) {
    return tick >= from && tick <= simulator.clock ? tick : -1;
}

} // namespace

bool digitalDetectorFires(const LogicSettings& settings, uint32_t previous, uint32_t word) {
    if ((word & settings.levelLow) != 0 || (word & settings.levelHigh) != settings.levelHigh) {
        return false;
    }
    uint32_t edges = settings.edgeRise | settings.edgeFall;
    if (edges == 0) {
        return (settings.levelLow | settings.levelHigh) != 0;
    }
    uint32_t rose = ~previous & word;
    uint32_t fell = previous & ~word;
    return ((rose & settings.edgeRise) | (fell & settings.edgeFall)) != 0;
}

void resolvePatternStart(Device& device) {
    PatternRun& run = device.digital.run;
    if (!run.started || run.startTick >= 0) {
        return;
    }
    int source = device.digital.pattern.triggerSource;
    // A pattern generator cannot wait on itself, nor on the logic analyzer (whose start may
    // wait on it).
    if (source == kSourcePattern || source == kSourceLogicDetector) {
        return;
    }
    int64_t event = triggerEventTick(device, source, run.armedTick);
    if (event < 0) {
        return;
    }
    run.startTick = event;
    // Every snapshot taken since the arming plays from that start.
    for (PinSnapshot& snapshot : device.digital.snapshots) {
        if (snapshot.since >= run.armedTick && snapshot.run.started &&
            snapshot.run.armedTick == run.armedTick) {
            snapshot.run.startTick = event;
        }
    }
}

int64_t triggerEventTick(Device& device, int source, int64_t from) {
    switch (source) {
    case kSourceScopeDetector:
        // A scope waiting on the pattern generator or the logic analyzer has no event of its
        // own to give.
        return atOrAfter(scopeTriggerTick(device), from);
    case kSourcePattern: {
        const PatternRun& run = device.digital.run;
        return run.started ? atOrAfter(run.startTick, from) : -1;
    }
    case kSourceFirstOutput:
    case kSourceSecondOutput: {
        const OutputChannel& output = device.outputs[source == kSourceFirstOutput ? 0 : 1];
        return output.started ? atOrAfter(output.startTick, from) : -1;
    }
    default:
        return -1;
    }
}

bool isDigitalTriggerSource(int source) {
    return source == kSourceLogicDetector || source == kSourcePattern;
}

int64_t digitalSourceTrigger(const Device& device, const Acquisition& acquisition, int64_t from,
                             int64_t to) {
    int64_t first = std::max(from, acquisition.eligibleFrom);
    int64_t limit = to;
    bool timeoutAhead = acquisition.forcedAt >= from && acquisition.forcedAt < to;
    if (timeoutAhead) {
        limit = acquisition.forcedAt; // the auto-timeout fires unless a trigger comes first
    }
    int64_t found = -1;
    if (acquisition.settings.triggerSource == kSourcePattern) {
        const PatternRun& run = device.digital.run;
        if (run.started && run.startTick >= acquisition.origin) {
            int64_t divider = acquisition.settings.divider;
            int64_t index = (run.startTick - acquisition.origin + divider - 1) / divider;
            found =
                index >= acquisition.eligibleFrom && index < limit ? std::max(index, first) : -1;
        }
    } else if (first < limit) {
        const LogicSettings& settings = device.digital.logic;
        int64_t before = std::max<int64_t>(0, first - 1);
        PinSampler sampler = samplerAt(device, sampleTick(acquisition, before));
        uint32_t previous = sampleWord(sampler, sampleTick(acquisition, before));
        for (int64_t index = first; index < limit && found < 0; ++index) {
            uint32_t word = sampleWord(sampler, sampleTick(acquisition, index));
            if (digitalDetectorFires(settings, previous, word)) {
                found = index;
            }
            previous = word;
        }
    }
    return found < 0 && timeoutAhead ? acquisition.forcedAt : found;
}

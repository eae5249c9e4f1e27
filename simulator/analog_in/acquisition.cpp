// The analog-in acquisition engine's frame: starting and stopping, moving the virtual clock
// at each status with read data, and the state each phase shows.
//
// The first status after a start shows "configuring" and sampling begins at its end; from
// then on every status takes in the samples that came meanwhile: single mode goes through
// prefilling, armed and triggered to done with a whole buffer, record mode through armed
// and triggered to done with one fetch per status. Scan modes run as single mode.
#include "simulator/exported.h"

#include "simulator/analog_in/acquisition.h"
#include "simulator/analog_in/acquisition_steps.h"
#include "simulator/pacing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRecordMode = 3;

// Whole samples needed to span seconds, rounded up (within a rounding error).
int64_t samplesSpanning(double seconds, int64_t divider) {
    double samples = seconds * kConverterHz / static_cast<double>(divider);
    return static_cast<int64_t>(std::ceil(samples - 1e-9));
}

} // namespace

int64_t sampleTick(const Acquisition& acquisition, int64_t index) {
    return acquisition.origin + std::llround(static_cast<double>(index) *
                                             faultedSampleTicks(acquisition.settings.divider));
}

bool isRecordMode(const AnalogInSettings& settings) {
    return settings.mode == kRecordMode;
}

int64_t preTriggerSamples(const AnalogInSettings& settings) {
    if (isRecordMode(settings)) {
        return 0;
    }
    // The trigger position moves the trigger from the buffer's middle, a positive one towards
    // its start and past it (a delay), a negative one as far as its last sample.
    double samples =
        settings.sdk.triggerPosition * kConverterHz / static_cast<double>(settings.divider);
    int64_t pre = settings.bufferSize / 2 - static_cast<int64_t>(std::llround(samples));
    return std::min<int64_t>(pre, settings.bufferSize - 1);
}

int64_t armingSamples(const AnalogInSettings& settings) {
    return std::max<int64_t>(0, preTriggerSamples(settings));
}

void startAcquisition(Device& device) {
    Acquisition& acquisition = device.acquisition;
    const AnalogInSettings& settings = device.analogIn;
    acquisition.settings = settings;
    acquisition.phase = PHASE_CONFIGURING;
    acquisition.origin = -1;
    acquisition.acquired = 0;
    acquisition.triggerSample = -1;
    acquisition.detector = TriggerDetector{};
    for (int64_t& tick : acquisition.outputStartTick) {
        tick = -1;
    }

    device.sdk.forcedTriggerTick = -1;
    int64_t preTrigger = armingSamples(settings);
    acquisition.eligibleFrom =
        preTrigger + samplesSpanning(settings.triggerHoldOff, settings.divider);
    acquisition.forcedAt =
        settings.triggerAutoTimeout > 0
            ? preTrigger +
                  samplesSpanning(faultedAutoTimeout(settings.triggerAutoTimeout), settings.divider)
            : -1;

    double rate = kConverterHz / static_cast<double>(settings.divider);
    acquisition.recordTotal =
        settings.recordLength > 0 ? std::llround(settings.recordLength * rate) : -1;
    acquisition.recordCursor = 0;
    acquisition.transferCredit = 0;
    acquisition.chunks = 0;
    acquisition.lastChunk = RecordChunk{};

    size_t buffer = static_cast<size_t>(settings.bufferSize);
    for (int channel = 0; channel < kInputChannels; ++channel) {
        if (isRecordMode(settings)) {
            acquisition.ring[channel].clear();
            acquisition.fetched[channel].clear();
        } else {
            acquisition.ring[channel].assign(buffer, 0.0);
            acquisition.fetched[channel].assign(buffer, 0.0);
        }
    }
}

void stopAcquisition(Device& device) {
    if (device.acquisition.phase != PHASE_DONE) {
        device.acquisition.phase = PHASE_IDLE;
    }
}

void fetchAcquisition(Device& device) {
    Acquisition& acquisition = device.acquisition;
    if (acquisition.phase == PHASE_CONFIGURING && acquisition.origin < 0) {
        advanceClockForStatus(0);
        acquisition.origin = simulator.clock;
        acquisition.lastFetchTick = simulator.clock;
        return;
    }
    if (acquisition.phase == PHASE_CONFIGURING) {
        acquisition.phase = isRecordMode(acquisition.settings) ? PHASE_ARMED : PHASE_PREFILLING;
    }
    bool sampling = acquisition.phase != PHASE_IDLE && acquisition.phase != PHASE_DONE;
    int64_t next = sampling ? sampleTick(acquisition, acquisition.acquired) : 0;
    advanceClockForStatus(next);
    if (!sampling) {
        if (isRecordMode(acquisition.settings)) {
            // Nothing more arrives after a record's end.
            acquisition.lastChunk = RecordChunk{};
            acquisition.fetched[0].clear();
            acquisition.fetched[1].clear();
        }
        return;
    }
    int64_t available =
        static_cast<int64_t>(static_cast<double>(simulator.clock - acquisition.origin) /
                             faultedSampleTicks(acquisition.settings.divider)) +
        1;
    if (isRecordMode(acquisition.settings)) {
        takeRecordFetch(device, available);
    } else {
        takeSingleSamples(device, available);
    }
}

unsigned char acquisitionStateCode(const Acquisition& acquisition) {
    return phaseStateCode(acquisition.phase);
}

unsigned char phaseStateCode(int phase) {
    switch (phase) {
    case PHASE_CONFIGURING:
        return 4;
    case PHASE_PREFILLING:
        return 5;
    case PHASE_ARMED:
        return 1;
    case PHASE_RUNNING:
        return 3;
    case PHASE_DONE:
        return 2;
    default:
        return 0;
    }
}

// Single-mode acquisition: the newest buffer of samples in a ring, the trigger held in the
// middle, and the whole buffer handed over when done.
#include "simulator/exported.h"

#include "simulator/analog_in/acquisition_steps.h"
#include "simulator/analog_in/signal.h"

#include <algorithm>

namespace {

// Takes samples [from, to) of both inputs into the ring, computing only the newest keep of
// them (the rest would not be read), and a channel that cannot vary only once.
void storeSamples(const Device& device, Acquisition& acquisition, int64_t from, int64_t to,
                  int64_t keep) {
    int64_t size = acquisition.settings.bufferSize;
    int64_t first = std::max(from, to - std::min(keep, size));
    for (int channel = 0; channel < kInputChannels; ++channel) {
        std::vector<double>& ring = acquisition.ring[channel];
        double lowest, highest;
        inputSampleBounds(device, acquisition.settings, channel, &lowest, &highest);
        for (int64_t index = first; index < to; ++index) {
            ring[static_cast<size_t>(index % size)] =
                lowest == highest ? lowest
                                  : inputSample(device, acquisition.settings, channel, index,
                                                sampleTick(acquisition, index));
        }
    }
}

// Hands the buffer that holds the trigger in its middle to the readers.
void finish(Acquisition& acquisition) {
    int64_t size = acquisition.settings.bufferSize;
    int64_t first = acquisition.triggerSample - preTriggerSamples(acquisition.settings);
    for (int channel = 0; channel < kInputChannels; ++channel) {
        for (int64_t i = 0; i < size; ++i) {
            acquisition.fetched[channel][static_cast<size_t>(i)] =
                acquisition.ring[channel][static_cast<size_t>((first + i) % size)];
        }
    }
    acquisition.phase = PHASE_DONE;
}

} // namespace

void takeSingleSamples(Device& device, int64_t available) {
    Acquisition& acquisition = device.acquisition;
    const AnalogInSettings& settings = acquisition.settings;
    int64_t preTrigger = preTriggerSamples(settings);
    int64_t arming = armingSamples(settings);
    bool detectorOn = settings.triggerSource != 0;
    while (acquisition.acquired < available && acquisition.phase != PHASE_DONE) {
        int64_t from = acquisition.acquired;
        int64_t to = available;
        int64_t keep = settings.bufferSize;
        if (acquisition.phase == PHASE_PREFILLING) {
            to = std::min(available, arming);
            if (detectorOn) {
                // The detector arms on the pre-trigger samples but cannot fire on them.
                runTriggerDetector(device, acquisition, from, to);
            }
            if (to == arming) {
                acquisition.phase = PHASE_ARMED;
            }
        } else if (acquisition.phase == PHASE_ARMED) {
            // Of the samples while armed, only those before the trigger in the buffer count.
            keep = arming + 1;
            int64_t found = detectorOn ? runTriggerDetector(device, acquisition, from, to) : from;
            if (found >= 0) {
                acquisition.triggerSample = found;
                acquisition.phase = PHASE_RUNNING;
                to = found + 1;
            }
        } else {
            to = std::min(available, acquisition.triggerSample + settings.bufferSize - preTrigger);
        }
        storeSamples(device, acquisition, from, to, keep);
        acquisition.acquired = to;
        if (acquisition.phase == PHASE_RUNNING &&
            acquisition.acquired == acquisition.triggerSample + settings.bufferSize - preTrigger) {
            finish(acquisition);
        }
    }
}

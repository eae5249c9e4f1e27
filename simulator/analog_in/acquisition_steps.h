// The pieces of the acquisition engine that its files share: sample timing, the trigger
// detector, and the single-mode and record-mode steps.
#pragma once

#include "simulator/state.h"

// Tick of sample index of the acquisition.
int64_t sampleTick(const Acquisition& acquisition, int64_t index);
// Samples of the buffer before the trigger: half the buffer in single mode, moved by the
// trigger position (below 0 when the buffer starts after the trigger); none in record mode.
int64_t preTriggerSamples(const AnalogInSettings& settings);
// Samples to take from index 0 before the trigger counts: the samples before the trigger, or
// none when the buffer starts after it.
int64_t armingSamples(const AnalogInSettings& settings);
bool isRecordMode(const AnalogInSettings& settings);

// Feeds the trigger channel's samples [from, to) to the detector, or, with an analog output as
// the source, looks for that output's start. Returns the index of the first sample that
// triggers (an edge at an eligible sample, the first sample at or after the output's start, or
// the auto-timeout's sample), or -1 when none of them does.
int64_t runTriggerDetector(const Device& device, Acquisition& acquisition, int64_t from,
                           int64_t to);

// Single mode: takes in the samples up to index available (exclusive).
void takeSingleSamples(Device& device, int64_t available);
// Record mode: takes in the samples up to index available (exclusive) and makes one fetch.
void takeRecordFetch(Device& device, int64_t available);

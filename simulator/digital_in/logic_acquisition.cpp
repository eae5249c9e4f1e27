// The logic analyzer in virtual time. It samples all 16 pins every `divider` ticks of the
// 100 MHz clock, from its first status on, as the scope does: the first status shows
// "configuring", then single mode goes through prefilling (the samples before the trigger),
// armed and triggered to done with one whole buffer, and record mode through armed and
// triggered, one fetch per status, to done at its length.
//
// The samples are the pins' levels at their ticks (pins.cpp keeps the past), so they are taken
// when they are read. The trigger sample holds position `before` of the buffer: half of it by
// default, as the scope's. A trigger by another instrument's event (the scope's detector, the
// pattern generator's start, an analog output's start) puts the trigger sample at that event's
// very tick, so that both instruments hold the same instant at their trigger positions.
//
// Record mode: the record starts `prefill` samples before the trigger and runs for the
// trigger position's samples (0: without end), through a FIFO of the buffer's size and the
// link's transfer limit (dwfsim('bandwidth'), shared with the scope): what overflows the FIFO
// is lost, the oldest waiting samples first.
#include "simulator/exported.h"

#include "simulator/analog_in/acquisition.h"
#include "simulator/digital_in/logic_acquisition.h"
#include "simulator/digital_in/trigger_events.h"
#include "simulator/digital_io/pin_sampler.h"
#include "simulator/pacing.h"
#include "simulator/record_link.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSourceNone = 0;
constexpr int kSourceLogicDetector = 3;
constexpr int kRecordMode = 3;

bool isRecord(const LogicAcquisition& acquisition) {
    return acquisition.settings.mode == kRecordMode;
}

int64_t divider(const LogicAcquisition& acquisition) {
    return std::max<int64_t>(1, acquisition.settings.divider);
}

// Samples from tick first on that are past now: the sample at the current tick is not taken
// yet, so that what changes at this tick (a setting, a transfer's first edge) is in it.
int64_t samplesTakenSince(const LogicAcquisition& acquisition, int64_t first) {
    int64_t step = divider(acquisition);
    return simulator.clock <= first ? 0 : (simulator.clock - first + step - 1) / step;
}

int64_t gridTick(const LogicAcquisition& acquisition, int64_t index) {
    return acquisition.origin + index * divider(acquisition);
}

// Tick of sample index of the buffer (single) or of the record.
int64_t bufferTick(const LogicAcquisition& acquisition, int64_t index) {
    return acquisition.triggerTick + (index - acquisition.before) * divider(acquisition);
}

void readSamples(const Device& device, LogicAcquisition& acquisition, int64_t first,
                 int64_t count) {
    acquisition.fetched.resize(static_cast<size_t>(count));
    if (count == 0) {
        return;
    }
    PinSampler sampler = samplerAt(device, bufferTick(acquisition, first));
    for (int64_t i = 0; i < count; ++i) {
        acquisition.fetched[static_cast<size_t>(i)] =
            sampleWord(sampler, bufferTick(acquisition, first + i));
    }
}

// The first grid sample in [from, to) on which the logic analyzer's own detector fires, or -1.
int64_t detectorSample(const Device& device, const LogicAcquisition& acquisition, int64_t from,
                       int64_t to) {
    if (from >= to) {
        return -1;
    }
    int64_t before = std::max<int64_t>(0, from - 1);
    PinSampler sampler = samplerAt(device, gridTick(acquisition, before));
    uint32_t previous = sampleWord(sampler, gridTick(acquisition, before));
    for (int64_t index = from; index < to;) {
        uint32_t word = sampleWord(sampler, gridTick(acquisition, index));
        if (digitalDetectorFires(acquisition.settings, previous, word)) {
            return index;
        }
        // While no pin can change, no later sample of the span fires either.
        bool steady = word == previous;
        previous = word;
        index = steady
                    ? nextIndexToLook(sampler, index, acquisition.origin, divider(acquisition), to)
                    : index + 1;
    }
    return -1;
}

// Looks for the trigger among grid samples up to available (exclusive).
void searchTrigger(Device& device, int64_t available) {
    LogicAcquisition& acquisition = device.digital.acquisition;
    int64_t from = std::max(acquisition.examined, acquisition.before);
    int64_t limit = available;
    if (acquisition.forcedAt >= 0) {
        limit = std::min(limit, acquisition.forcedAt);
    }
    int source = acquisition.settings.triggerSource;
    int64_t tick = -1;
    if (source == kSourceNone) {
        tick = from < available ? gridTick(acquisition, from) : -1;
    } else if (source == kSourceLogicDetector) {
        int64_t index = detectorSample(device, acquisition, from, limit);
        tick = index >= 0 ? gridTick(acquisition, index) : -1;
    } else {
        int64_t event = triggerEventTick(device, source, gridTick(acquisition, acquisition.before));
        bool inTime =
            acquisition.forcedAt < 0 || event < gridTick(acquisition, acquisition.forcedAt);
        tick = event >= 0 && inTime ? event : -1;
    }
    if (tick < 0 && acquisition.forcedAt >= 0 && acquisition.forcedAt < available) {
        tick = gridTick(acquisition, acquisition.forcedAt);
        acquisition.autoTriggered = true;
    }
    acquisition.examined = std::max(from, available);
    if (tick >= 0) {
        acquisition.triggerTick = tick;
        acquisition.phase = PHASE_RUNNING;
    }
}

void finishSingle(const Device& device, LogicAcquisition& acquisition) {
    readSamples(device, acquisition, 0, acquisition.settings.bufferSize);
    acquisition.phase = PHASE_DONE;
}

// One record fetch through the FIFO and the link.
void fetchRecord(const Device& device, LogicAcquisition& acquisition) {
    int64_t recordStart = bufferTick(acquisition, 0);
    int64_t produced = samplesTakenSince(acquisition, recordStart);
    int64_t total = acquisition.after < 0 ? -1 : acquisition.before + acquisition.after;
    if (total >= 0) {
        produced = std::min(produced, total);
    }
    LinkFetch fetch =
        fetchThroughLink(&acquisition.transferCredit, acquisition.lastFetchTick,
                         produced - acquisition.recordCursor, acquisition.settings.bufferSize);
    int64_t moved = fetch.moved, lost = fetch.lost;
    acquisition.lastFetchTick = simulator.clock;
    readSamples(device, acquisition, acquisition.recordCursor + lost, moved);
    acquisition.recordCursor += lost + moved;
    acquisition.lastAvailable = static_cast<int>(moved);
    acquisition.lastLost = static_cast<int>(lost);
    acquisition.lastCorrupted = 0;
    if (total >= 0 && acquisition.recordCursor >= total) {
        acquisition.phase = PHASE_DONE;
    }
}

} // namespace

void startLogic(Device& device) {
    LogicAcquisition& acquisition = device.digital.acquisition;
    const LogicSettings& settings = device.digital.logic;
    acquisition = LogicAcquisition{};
    acquisition.settings = settings;
    acquisition.phase = PHASE_CONFIGURING;
    acquisition.origin = -1;
    acquisition.triggerTick = -1;
    int64_t buffer = settings.bufferSize;
    if (settings.mode == kRecordMode) {
        acquisition.before = settings.prefill;
        acquisition.after = settings.triggerPosition > 0 ? settings.triggerPosition : -1;
    } else {
        acquisition.after = settings.triggerPosition < 0
                                ? buffer / 2
                                : std::min<int64_t>(settings.triggerPosition, buffer);
        acquisition.before = buffer - acquisition.after;
    }
    double rate = kDigitalHz / std::max<double>(1, settings.divider);
    acquisition.forcedAt =
        settings.autoTimeout > 0
            ? acquisition.before +
                  static_cast<int64_t>(std::ceil(settings.autoTimeout * rate - 1e-9))
            : -1;
}

void stopLogic(Device& device) {
    LogicAcquisition& acquisition = device.digital.acquisition;
    if (acquisition.phase != PHASE_DONE) {
        acquisition.phase = PHASE_IDLE;
    }
}

void fetchLogic(Device& device) {
    LogicAcquisition& acquisition = device.digital.acquisition;
    if (acquisition.phase == PHASE_CONFIGURING && acquisition.origin < 0) {
        advanceClockForStatus(0);
        acquisition.origin = simulator.clock;
        acquisition.lastFetchTick = simulator.clock;
        return;
    }
    if (acquisition.phase == PHASE_CONFIGURING) {
        acquisition.phase = acquisition.before > 0 ? PHASE_PREFILLING : PHASE_ARMED;
    }
    bool sampling = acquisition.phase != PHASE_IDLE && acquisition.phase != PHASE_DONE;
    int64_t next = sampling ? simulator.clock + divider(acquisition) : 0;
    advanceClockForStatus(next);
    if (!sampling) {
        if (isRecord(acquisition)) {
            acquisition.lastAvailable = acquisition.lastLost = acquisition.lastCorrupted = 0;
            acquisition.fetched.clear();
        }
        return;
    }
    // A pattern generator waiting on another instrument's trigger plays from its event on.
    resolvePatternStart(device);
    int64_t available = samplesTakenSince(acquisition, acquisition.origin);
    if (acquisition.phase == PHASE_PREFILLING && available >= acquisition.before) {
        acquisition.phase = PHASE_ARMED;
    }
    if (acquisition.phase == PHASE_ARMED) {
        searchTrigger(device, available);
        if (isRecord(acquisition)) {
            acquisition.lastAvailable = acquisition.lastLost = acquisition.lastCorrupted = 0;
            acquisition.fetched.clear();
        }
    }
    if (acquisition.phase != PHASE_RUNNING) {
        return;
    }
    if (isRecord(acquisition)) {
        fetchRecord(device, acquisition);
    } else if (simulator.clock > bufferTick(acquisition, acquisition.settings.bufferSize - 1)) {
        finishSingle(device, acquisition);
    }
}

unsigned char logicStateCode(const LogicAcquisition& acquisition) {
    return phaseStateCode(acquisition.phase);
}

int logicSamplesValid(const LogicAcquisition& acquisition) {
    if (isRecord(acquisition)) {
        return acquisition.lastAvailable;
    }
    return static_cast<int>(acquisition.fetched.size());
}

int logicSamplesLeft(const LogicAcquisition& acquisition) {
    if (acquisition.phase == PHASE_DONE || acquisition.phase == PHASE_IDLE) {
        return 0;
    }
    if (isRecord(acquisition)) {
        if (acquisition.after < 0) {
            return 0;
        }
        return static_cast<int>(acquisition.before + acquisition.after - acquisition.recordCursor);
    }
    if (acquisition.phase != PHASE_RUNNING) {
        return static_cast<int>(acquisition.after);
    }
    int64_t since = samplesTakenSince(acquisition, acquisition.triggerTick);
    return static_cast<int>(std::max<int64_t>(0, acquisition.after - since));
}

int logicIndexWrite(const LogicAcquisition& acquisition) {
    int64_t buffer = std::max(1, acquisition.settings.bufferSize);
    if (isRecord(acquisition)) {
        return static_cast<int>(acquisition.recordCursor % buffer);
    }
    if (acquisition.origin < 0) {
        return 0;
    }
    return static_cast<int>(samplesTakenSince(acquisition, acquisition.origin) % buffer);
}

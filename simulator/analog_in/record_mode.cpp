// Record-mode acquisition: samples from the trigger on pass through the device FIFO (the
// buffer's size) and a link of limited rate; each status makes one fetch of what the link
// moved, reports what overflowed as lost, and ends after the record length. A scripted list
// of fetches can take the FIFO model's place.
//
// Lost samples are the oldest waiting ones: a fetch's lost samples come right before its
// available ones in the signal. The status that delivers a record's last samples already
// shows done; later statuses deliver nothing.
#include "simulator/exported.h"

#include "simulator/analog_in/acquisition_steps.h"
#include "simulator/analog_in/signal.h"
#include "simulator/record_link.h"

#include <algorithm>

namespace {

// The FIFO model's next fetch, with produced samples of the record so far.
RecordChunk modelFetch(Acquisition& acquisition, int64_t produced) {
    LinkFetch fetch =
        fetchThroughLink(&acquisition.transferCredit, acquisition.lastFetchTick,
                         produced - acquisition.recordCursor, acquisition.settings.bufferSize);
    return RecordChunk{static_cast<int>(fetch.moved), static_cast<int>(fetch.lost), 0};
}

// Copies record samples [first, first + count) of both inputs into the fetch.
void deliver(const Device& device, Acquisition& acquisition, int64_t first, int count) {
    for (int channel = 0; channel < kInputChannels; ++channel) {
        std::vector<double>& fetched = acquisition.fetched[channel];
        fetched.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            int64_t index = acquisition.triggerSample + first + i;
            fetched[static_cast<size_t>(i)] = inputSample(device, acquisition.settings, channel,
                                                          index, sampleTick(acquisition, index));
        }
    }
}

} // namespace

void takeRecordFetch(Device& device, int64_t available) {
    Acquisition& acquisition = device.acquisition;
    const AnalogInSettings& settings = acquisition.settings;
    if (acquisition.phase == PHASE_ARMED) {
        int64_t found =
            settings.triggerSource != 0
                ? runTriggerDetector(device, acquisition, acquisition.acquired, available)
                : 0;
        if (found < 0) {
            acquisition.acquired = available;
            acquisition.lastChunk = RecordChunk{};
            acquisition.fetched[0].clear();
            acquisition.fetched[1].clear();
            return;
        }
        acquisition.triggerSample = found;
        acquisition.phase = PHASE_RUNNING;
    }

    int64_t produced = available - acquisition.triggerSample;
    if (acquisition.recordTotal >= 0) {
        produced = std::min(produced, acquisition.recordTotal);
    }
    acquisition.acquired = acquisition.triggerSample + produced;

    ++acquisition.chunks;
    bool scripted = !simulator.script.empty();
    RecordChunk chunk{};
    if (scripted) {
        size_t row = std::min(static_cast<size_t>(acquisition.chunks), simulator.script.size());
        chunk = simulator.script[row - 1];
    } else {
        chunk = modelFetch(acquisition, produced);
    }
    acquisition.lastFetchTick = simulator.clock;
    if (simulator.shownStateChunk == acquisition.chunks) {
        simulator.pendingShownState = simulator.shownState;
        simulator.shownStateChunk = 0;
    }
    if (simulator.corruptChunk == acquisition.chunks) {
        chunk.corrupted = chunk.available;
        simulator.corruptChunk = 0;
    }

    deliver(device, acquisition, acquisition.recordCursor + chunk.lost, chunk.available);
    acquisition.recordCursor += chunk.lost + chunk.available;
    acquisition.lastChunk = chunk;

    bool scriptEnded =
        scripted && static_cast<size_t>(acquisition.chunks) >= simulator.script.size();
    bool lengthReached =
        acquisition.recordTotal >= 0 && acquisition.recordCursor >= acquisition.recordTotal;
    if (scriptEnded || lengthReached) {
        acquisition.phase = PHASE_DONE;
    }
}

// The stream's worker: on a thread of its own it drains the instrument's record into the
// stream's buffer. It never calls the host's API; what it finds (a failing library call, the
// record's end) is recorded for the next "read" on the host's thread.
#include "instrument/stream/stream_state_private.h"
#include "platform/dwf_codes.h"
#include "platform/library_lock.h"

#include <chrono>

namespace {

// What one poll of the instrument brought.
struct Poll {
    bool ended;
    int lost;
    int available;
    bool corrupted;
};

void recordLibraryFailure(int position) {
    stream.failure.failed = true;
    stream.failure.libraryError = true;
    stream.failure.position = position;
    // Under the library's lock still: no other call can replace the last error meanwhile.
    readLastLibraryError(&stream.failure.error);
}

// One status, record status and data read, under the library's lock.
Poll pollInstrument(bool& begun) {
    std::lock_guard<std::mutex> lock(libraryMutex());
    Poll poll = {false, 0, 0, false};
    DwfState state = 0;
    if (FDwfAnalogInStatus(stream.handle, 1, &state) != 1) {
        recordLibraryFailure(1651);
        poll.ended = true;
        return poll;
    }
    bool notBegun = state == stateArmed || state == stateConfiguring || state == statePrefilling;
    if (!begun && notBegun) {
        return poll;
    }
    begun = true;
    int available = 0;
    int lost = 0;
    int corrupted = 0;
    if (FDwfAnalogInStatusRecord(stream.handle, &available, &lost, &corrupted) != 1) {
        recordLibraryFailure(1652);
        poll.ended = true;
        return poll;
    }
    if (state == stateDone && available <= 0 && lost <= 0) {
        // A record without end never ends by itself: the instrument stopped it.
        stream.failure.failed = true;
        stream.failure.libraryError = false;
        stream.failure.description = "the instrument ended the stream";
        stream.failure.position = 1655;
        poll.ended = true;
        return poll;
    }
    poll.lost = lost > 0 ? lost : 0;
    poll.corrupted = corrupted != 0;
    // More than one FIFO at once would not fit the staging arrays: the rest counts as lost.
    int count = available < stream.stagingSamples ? available : stream.stagingSamples;
    if (count > 0) {
        for (int result = 0; result < stream.resultCount; ++result) {
            if (FDwfAnalogInStatusData(stream.handle, stream.deviceChannels[result],
                                       stream.staging[result].get(), count) != 1) {
                recordLibraryFailure(1653 + result);
                poll.ended = true;
                return poll;
            }
        }
        poll.available = count;
    }
    if (available > count) {
        poll.lost += available - count;
    }
    return poll;
}

// Sleeps one poll interval, or less when a stop is asked.
void waitForNextPoll() {
    std::unique_lock<std::mutex> lock(stream.wake);
    stream.wakeUp.wait_for(lock, std::chrono::milliseconds(stream.pollMilliseconds),
                           [] { return stream.stopRequested.load(); });
}

} // namespace

void runStreamWorker() {
    bool begun = false;
    const double* staged[2] = {stream.staging[0].get(), stream.staging[1].get()};
    while (!stream.stopRequested.load()) {
        Poll poll = pollInstrument(begun);
        if (poll.ended) {
            break;
        }
        // The lost samples came before the ones that arrived: NaN in their place, in order.
        appendToStream(stream.buffer, nullptr, poll.lost, sampleLost);
        appendToStream(stream.buffer, staged, poll.available, poll.corrupted ? sampleCorrupted : 0);
        waitForNextPoll();
    }
    stream.workerEnded.store(true);
}

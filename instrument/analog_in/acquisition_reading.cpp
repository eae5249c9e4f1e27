// The status loops of an acquisition, shared by "in" and the logic analyzer: the wait for one
// in one piece to be done, and the chunked read of a record, which waits for the record to
// begin, then takes each chunk as it arrives, marking what the instrument lost.
#include "instrument/analog_in/acquisition_reading.h"

#include "errors/errors.h"
#include "platform/dwf_codes.h"
#include "platform/host.h"
#include "platform/library_lock.h"

bool waitUntilDone(HDWF handle, int (*status)(HDWF handle, int readData, DwfState* state),
                   bool (*stoppedOnInterrupt)(HDWF handle), int statusPosition) {
    DwfState state = 0;
    do {
        if (stoppedOnInterrupt(handle)) {
            return false;
        }
        state = 0;
        requireSuccess(status(handle, 1, &state), statusPosition);
    } while (state != stateDone);
    return true;
}

bool readRecordInChunks(HDWF handle, const RecordReading& reading, int sampleCount,
                        int statusPosition, int statusRecordPosition) {
    int total = 0; // samples accounted for, lost ones included
    bool lostSeen = false;
    bool corruptedSeen = false;
    while (total < sampleCount) {
        if (reading.stoppedOnInterrupt(handle)) {
            return false;
        }
        DwfState state = 0;
        requireSuccess(reading.status(handle, 1, &state), statusPosition);
        bool notBegun =
            state == stateArmed || state == stateConfiguring || state == statePrefilling;
        if (total == 0 && notBegun) {
            continue;
        }
        int available = 0;
        int lost = 0;
        int corrupted = 0;
        requireSuccess(reading.statusRecord(handle, &available, &lost, &corrupted),
                       statusRecordPosition);
        corruptedSeen = corruptedSeen || corrupted != 0;
        int room = sampleCount - total;
        if (state == stateDone && available <= 0 && lost <= 0) {
            // The record has ended and nothing more will arrive: without this the loop would
            // wait forever. The samples it never delivered count as lost.
            lostSeen = true;
            reading.markLost(reading.target, total, room);
            total = sampleCount;
            continue;
        }
        if (lost > 0) {
            lostSeen = true;
            // Lost samples are not read: they are marked and the next ones land behind the gap.
            int missing = lost < room ? lost : room;
            reading.markLost(reading.target, total, missing);
            total += missing;
            room = sampleCount - total;
        }
        if (available <= 0 || room == 0) {
            continue;
        }
        int count = available < room ? available : room;
        reading.readChunk(handle, reading.target, total, count);
        total += count;
    }
    // Host warnings, so that a script can read, silence or escalate them by identifier. The
    // texts carry no line break: both hosts end a warning's line themselves. A warning that the
    // script escalates leaves the call as an error: the library's lock is given back first.
    releaseLibraryForCommand();
    if (lostSeen) {
        mexWarnMsgIdAndTxt("Function:Warning:SamplesLost", "Samples were lost! Reduce frequency");
    }
    // Corruption in any chunk is reported, not only in the last one.
    if (corruptedSeen) {
        mexWarnMsgIdAndTxt("Function:Warning:SamplesCorrupted",
                           "Samples could be corrupted! Reduce frequency");
    }
    return true;
}

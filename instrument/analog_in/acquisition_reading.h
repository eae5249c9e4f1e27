// The reads of an acquisition that "in" and the logic analyzer share: the wait for one taken in
// one piece, and a record read in chunks as the instrument delivers them, with the bookkeeping
// of its lost and corrupted samples.
#pragma once

#include "platform/dwf.h"

// Polls status until the acquisition is done, asking stoppedOnInterrupt before each status; a
// failing status raises the library's error at statusPosition. False when the user interrupted
// before it was done.
bool waitUntilDone(HDWF handle, int (*status)(HDWF handle, int readData, DwfState* state),
                   bool (*stoppedOnInterrupt)(HDWF handle), int statusPosition);

// What one instrument's record is read with: its status operations, the interrupt check asked
// before each status, and where the samples go. target is handed to markLost and readChunk as
// given.
struct RecordReading {
    int (*status)(HDWF handle, int readData, DwfState* state);
    int (*statusRecord)(HDWF handle, int* available, int* lost, int* corrupted);
    bool (*stoppedOnInterrupt)(HDWF handle);
    // Marks samples [first, first + count) as never arrived.
    void (*markLost)(void* target, int first, int count);
    // Reads the next count samples delivered into samples [first, first + count).
    void (*readChunk)(HDWF handle, void* target, int first, int count);
    void* target;
};

// Reads sampleCount samples of the started record; a failing status raises the library's error
// at statusPosition, a failing record status at statusRecordPosition. Lost samples, and those a
// record that ends short never delivered, are marked and not read; once the record is whole the
// library's lock is given back and the warnings Function:Warning:SamplesLost and
// Function:Warning:SamplesCorrupted are raised for any chunk that lost or corrupted samples.
// False when the user interrupted before the record was whole; no warning is raised then, since
// no samples are returned.
bool readRecordInChunks(HDWF handle, const RecordReading& reading, int sampleCount,
                        int statusPosition, int statusRecordPosition);

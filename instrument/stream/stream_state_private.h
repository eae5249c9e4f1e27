// The one stream of the process: its results, its worker and what the worker found.
#pragma once

#include "errors/errors.h"
#include "instrument/stream/stream_buffer_private.h"
#include "platform/dwf.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// How the worker ended on its own, for the read that finds the samples all taken.
struct StreamFailure {
    bool failed;
    bool libraryError; // error holds the library's error of the call at position
    LibraryError error;
    const char* description; // otherwise: the Function error's description
    int position;
};

struct StreamState {
    // Host's thread only.
    bool active;           // started, and not every sample and failure given back since
    bool stopped;          // "stop" has ended the worker; the samples stay for "read"
    int resultCount;       // 1 or 2
    int deviceChannels[2]; // device channel index of each result
    std::thread* worker;   // null when no worker was started or it has been joined
    // Set by the worker before it starts and not changed while it runs.
    HDWF handle;
    int pollMilliseconds;
    int stagingSamples; // of each staging array: the instrument's FIFO
    std::unique_ptr<double[]> staging[2];
    // Shared.
    StreamBuffer buffer;
    std::atomic<bool> stopRequested;
    std::atomic<bool> workerEnded; // the worker makes no more library calls or appends
    std::mutex wake;               // with wakeUp: a stop ends the worker's wait at once
    std::condition_variable wakeUp;
    StreamFailure failure; // written by the worker before workerEnded, read after it
};

extern StreamState stream;

// The worker's loop, on its own thread: polls the instrument, fills the buffer, sleeps.
void runStreamWorker();

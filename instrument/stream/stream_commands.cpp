// The work of "start", "read" and "stop" on the host's thread: starting the record and its
// worker, handing the buffer's samples to the host with their warnings, and ending both.
#include "errors/undo_on_raise.h"
#include "instrument/analog_in/acquisition_setup.h"
#include "instrument/analog_in/started_trigger.h"
#include "instrument/instrument_state.h"
#include "instrument/stream/stream_state_private.h"
#include "instrument/stream/streaming.h"
#include "platform/dwf_codes.h"
#include "platform/library_lock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

StreamState stream;

namespace {

constexpr double recordWithoutEnd = 0.0;
constexpr int shortestPollMilliseconds = 1;
constexpr int longestPollMilliseconds = 20;

// Polls four times per FIFO, so that a late poll still finds room.
int pollMillisecondsFor(double rate, int fifoSamples) {
    double milliseconds = 1000.0 * fifoSamples / rate / 4.0;
    return static_cast<int>(std::clamp(milliseconds, static_cast<double>(shortestPollMilliseconds),
                                       static_cast<double>(longestPollMilliseconds)));
}

int64_t bufferSamplesFor(double rate, int fifoSamples) {
    double samples = std::ceil(rate * streamBufferSeconds);
    int64_t capacity = samples > static_cast<double>(streamBufferLargest)
                           ? streamBufferLargest
                           : static_cast<int64_t>(samples);
    return std::max<int64_t>(capacity, fifoSamples);
}

// Ends a worker that was asked to stop or ended on its own; on the host's thread, without the
// library's lock, which the worker may be waiting for.
void joinWorker() {
    if (!stream.worker) {
        return;
    }
    stream.stopRequested.store(true);
    {
        std::lock_guard<std::mutex> lock(stream.wake);
        stream.wakeUp.notify_all();
    }
    stream.worker->join();
    delete stream.worker;
    stream.worker = nullptr;
}

// Forgets the stream: its samples, its failure and its staging arrays.
void discardStream() {
    releaseStreamBuffer(stream.buffer);
    stream.staging[0].reset();
    stream.staging[1].reset();
    stream.active = false;
    stream.stopped = false;
    stream.resultCount = 0;
    stream.failure = StreamFailure{};
}

[[noreturn]] void raiseFailure(const StreamFailure& failure) {
    if (failure.libraryError) {
        raiseLibraryError(failure.error, failure.position);
    }
    raiseFunctionError(failure.description, failure.position);
}

void warnOf(unsigned char marks, int64_t dropped) {
    // The texts of "in", and a warning of its own for samples the buffer could not hold.
    if (marks & sampleLost) {
        mexWarnMsgIdAndTxt("Function:Warning:SamplesLost", "Samples were lost! Reduce frequency");
    }
    if (marks & sampleCorrupted) {
        mexWarnMsgIdAndTxt("Function:Warning:SamplesCorrupted",
                           "Samples could be corrupted! Reduce frequency");
    }
    if (dropped > 0) {
        mexWarnMsgIdAndTxt("Function:Warning:SamplesDropped",
                           "%.0f samples were dropped after these, since the stream's buffer was "
                           "full: read more often",
                           static_cast<double>(dropped));
    }
}

// Arming takes a few polls: the wait for it is not one a user needs to cut short.
bool neverInterrupted(HDWF) {
    return false;
}

// Starts the worker; when the system has no thread to give (no room for its stack, too many
// threads), the record is ended and the function error 1656 raised, which leaves no worker.
void startWorker(HDWF handle) {
    char reason[200] = "";
    try {
        stream.worker = new std::thread(runStreamWorker);
        return;
    } catch (const std::exception& failure) {
        std::snprintf(reason, sizeof reason, "%s", failure.what());
    }
    stream.worker = nullptr;
    stream.active = false;
    // Nothing drains the record: it ends here; its result changes nothing of the error below.
    FDwfAnalogInConfigure(handle, 0, 0);
    char description[sizeof reason + 120];
    std::snprintf(description, sizeof description,
                  "the stream's worker could not be started (%s): close programs or threads "
                  "that hold memory, then start again",
                  reason);
    raiseFunctionError(description, 1656);
}

} // namespace

bool streamRunning() {
    return stream.worker != nullptr && !stream.workerEnded.load();
}

int streamResultCount() {
    return stream.active ? stream.resultCount : 0;
}

void joinEndedStreamWorker() {
    if (stream.worker && stream.workerEnded.load()) {
        joinWorker();
    }
}

void restoreSettingsAfterStream() {
    if (!instrument.streamSettingsApplied) {
        return;
    }
    // Not configured: "in" refuses, and the next "configure" applies them all anyway.
    if (instrument.configured) {
        applySettings(instrument.deviceHandle, instrument.storedSettings);
    }
    instrument.streamSettingsApplied = false;
}

void startStream(int readMode) {
    if (!instrument.configured) {
        raiseNotConfigured();
    }
    // A stream stopped or ended before: its samples not read are given up for the new one.
    joinWorker();
    discardStream();

    HDWF handle = instrument.deviceHandle;
    // Refused before anything changes when the trigger output plays no waveform, or no pin a
    // pattern; otherwise the waveforms rest at their offsets, or the patterns stay stopped,
    // until the record is armed.
    prepareStartedTrigger(handle);
    int fifoSamples = 0;
    requireSuccess(FDwfAnalogInBufferSizeInfo(handle, nullptr, &fifoSamples), 1641);
    // From the first change on, the instrument holds the stream's settings.
    instrument.streamSettingsApplied = true;
    requireSuccess(FDwfAnalogInBufferSizeSet(handle, fifoSamples), 1642);
    requireSuccess(FDwfAnalogInAcquisitionModeSet(handle, recordMode), 1643);
    requireSuccess(FDwfAnalogInRecordLengthSet(handle, recordWithoutEnd), 1644);
    double rate = 0.0;
    requireSuccess(FDwfAnalogInFrequencyGet(handle, &rate), 1645);
    if (!(rate > 0.0) || fifoSamples <= 0) {
        raiseFunctionError("the instrument reports no rate or buffer for a stream", 1646);
    }

    int resultCount = readMode == 12 ? 2 : 1;
    stream.deviceChannels[0] = readMode == 2 ? 0 : 1;
    stream.deviceChannels[1] = 0;
    size_t staging = static_cast<size_t>(fifoSamples);
    for (int result = 0; result < resultCount; ++result) {
        stream.staging[result].reset(new (std::nothrow) double[staging]);
    }
    bool allocated =
        stream.staging[0] && (resultCount == 1 || stream.staging[1]) &&
        allocateStreamBuffer(stream.buffer, resultCount, bufferSamplesFor(rate, fifoSamples));
    if (!allocated) {
        discardStream();
        raiseFunctionError("not enough memory for the stream's buffer", 1647);
    }
    // From here on, every error leaves no buffer behind.
    undoOnRaise(discardStream);
    stream.resultCount = resultCount;
    stream.handle = handle;
    stream.stagingSamples = fifoSamples;
    stream.pollMilliseconds = pollMillisecondsFor(rate, fifoSamples);

    // The record begins at the trigger or its auto-timeout, as that of "in" does.
    requireSuccess(FDwfAnalogInConfigure(handle, 0, 1), 1648);
    // With a generator output as the trigger, its waveform starts once the record is armed, as
    // for "in", so that the record begins with the waveform's first sample; with the pattern
    // generator, every pattern starts together then, and the record begins with their first tick.
    if (!startTriggerOnceArmed(handle, neverInterrupted)) {
        keepOnRaise(discardStream);
        discardStream();
        return;
    }
    stream.stopRequested.store(false);
    stream.workerEnded.store(false);
    stream.active = true;
    startWorker(handle);
    keepOnRaise(discardStream);
}

void readStream(mxArray* plhs[]) {
    int resultCount = stream.resultCount;
    // Looked at before the span is taken: once the worker has ended, the span holds every
    // sample it will ever append.
    bool ended = stream.worker == nullptr || stream.workerEnded.load();
    StreamSpan span = takeStreamSpan(stream.buffer);
    int64_t count = span.end - span.first;
    bool drained = count == 0 && ended;
    if (drained) {
        // Every sample has been given back: the stream ends here, with its failure if any.
        joinWorker();
        StreamFailure failure = stream.failure;
        discardStream();
        if (failure.failed) {
            raiseFailure(failure);
        }
    }
    double* destinations[2] = {nullptr, nullptr};
    for (int result = 0; result < resultCount; ++result) {
        plhs[result] = mxCreateDoubleMatrix(static_cast<size_t>(count), 1, mxREAL);
        destinations[result] = mxGetPr(plhs[result]);
    }
    if (drained) {
        return;
    }
    unsigned char marks = copyStreamSpan(stream.buffer, span, destinations);
    int64_t dropped = finishStreamSpan(stream.buffer, span);
    warnOf(marks, dropped);
}

void stopStream() {
    if (!stream.active || stream.stopped) {
        return;
    }
    bool workerFailed = stream.worker && stream.workerEnded.load() && stream.failure.failed;
    joinWorker();
    stream.stopped = true;
    if (!workerFailed && stream.handle == instrument.deviceHandle) {
        holdLibraryForCommand();
        // Ends the record; its result is not needed, since "stop" always succeeds: after a
        // failure the next command's probe finds the instrument gone.
        FDwfAnalogInConfigure(stream.handle, 0, 0);
        releaseLibraryForCommand();
    }
}

void endStreamForUnload() {
    joinWorker();
    discardStream();
}

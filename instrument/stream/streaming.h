// The work of "start", "read" and "stop", and what the other commands ask of the stream.
#pragma once

#include "platform/host.h"

// A worker is draining the instrument: "configure", "in", "start" and "open" are refused.
bool streamRunning();
// The results "read" gives: 1 or 2 after a start, 0 when no stream has been started or its
// last samples and failure have been given back.
int streamResultCount();

// Starts a record without end with the stored settings and the worker that drains it into a
// new buffer; read mode 1, 2 or 12 chooses the results as in "in". Needs the library's lock.
// Every failure (a library call, the buffer 1647, the worker's thread 1656) raises its error
// and leaves no worker and no buffer; the waveforms stopped for a generator trigger play again.
void startStream(int readMode);
// Places every sample that arrived since the last read in plhs, warns of lost, corrupted and
// dropped samples, and raises the worker's failure once its samples are all taken. Takes no
// library lock.
void readStream(mxArray* plhs[]);
// Ends the worker and the record; the samples not read yet stay for "read". Always succeeds,
// and does nothing when nothing streams.
void stopStream();

// Joins a worker that ended on its own, so that a command may reopen or reprogram the
// instrument. Needs the library's lock.
void joinEndedStreamWorker();
// Before "configure" or "in": a stream left its record settings on the instrument, and the
// stored settings are applied again. Needs the library's lock.
void restoreSettingsAfterStream();
// Ends the worker before the instrument is closed at unload; never raises.
void endStreamForUnload();

// The table of commands: one row per command word, with everything the entry needs to run it.
#pragma once

#include "gateway/request.h"
#include "instrument/instrument_state.h"
#include "platform/host.h"

struct CommandRow {
    const char* word;
    CheckRequest check;
    // The call holds the library's lock through its work, after a worker that ended on its own
    // is joined. The commands that need neither the instrument nor the worker's poll skip it.
    bool holdsLibrary;
    // The instrument must answer before the work (ensureDevice). While a stream's worker runs,
    // its polls prove that, and the probe would be one more status call in its record.
    bool probes;
    // The position of the refusal while a stream runs, or 0 for a command that works then.
    int refusedWhileStreaming;
    // What the call sets itself, which a reconnect's replay must leave to it; null for nothing.
    CallTargets (*sets)(const Request& request);
    RunCommand run;
};

// The row of the command named by the first argument, which must be a character array; raises
// the Value error 118 for any other word. The message names the first three words only, as it
// always has.
const CommandRow& recognizeCommand(const mxArray* word);

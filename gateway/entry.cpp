// The module's entry and exit function: the fixed order of every call's work. Which commands
// there are, and what each needs, is the table's (command_table.cpp).
#include "errors/errors.h"
#include "errors/undo_on_raise.h"
#include "gateway/command_table.h"
#include "gateway/request.h"
#include "gateway/stream_request.h"
#include "instrument/devices/bring_up.h"
#include "instrument/stream/streaming.h"
#include "platform/dwf.h"
#include "platform/host.h"
#include "platform/library_lock.h"

// Closes every instrument when the host unloads the module, once a stream's worker has been
// joined. It must not raise: raising from an exit function aborts the host, so a failed close
// is printed instead.
static void closeAllOnExit() {
    // A lock an interrupted call kept would leave the worker waiting, and the join below too.
    releaseLibraryForCommand();
    endStreamForUnload();
    if (FDwfDeviceCloseAll() != 1) {
        LibraryError error;
        readLastLibraryError(&error);
        mexPrintf("API error %d: %sPosition: %d\n", error.code, error.text, 545);
    }
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    mexAtExit(closeAllOnExit);
    if (nrhs == 0) {
        raiseArgumentError("", 102);
    }
    if (!mxIsChar(prhs[0])) {
        raiseArgumentError("", 105);
    }
    // The lock an earlier call could not give back (the host raised in its stead) is free
    // again before anything else, and that call's undo steps are forgotten.
    releaseLibraryForCommand();
    forgetUndosOnRaise();
    // 1. Recognise the word.
    const CommandRow& command = recognizeCommand(prhs[0]);
    // 2. Check the request.
    Request request = emptyRequest();
    command.check(nlhs, nrhs, prhs, &request);
    // 3. The stream rule: a command that would reprogram or replace the instrument under a
    // running stream is refused.
    if (command.refusedWhileStreaming != 0) {
        refuseWhileStreaming(command.refusedWhileStreaming);
    }
    // 4. Hold the library through the work: a stream's worker polls the same instrument.
    if (command.holdsLibrary) {
        holdLibraryForCommand();
        joinEndedStreamWorker();
    }
    // 5. Probe, unless the worker's polls prove that the instrument answers.
    if (command.probes && !streamRunning()) {
        ensureDevice(command.sets != nullptr ? command.sets(request) : noCallTargets);
    }
    // 6. Do the work.
    command.run(nlhs, request, plhs);
    // 7. Give the library back.
    releaseLibraryForCommand();
}

// The module's library call sites as its sources name them: the positions its API errors can
// carry, found by reading gateway/ and instrument/ (the fault sweep's coverage check and the
// fuzzer both use them).
#pragma once

#include <set>
#include <string>
#include <vector>

// A raise whose position the reading cannot see as a number: a computed expression, or a
// local variable. Listed by hand, with the positions it stands for.
struct IndirectCallSite {
    const char* file;       // under the source tree, e.g. "instrument/analog_in/readout.cpp"
    const char* expression; // the position argument as written
    std::vector<int> positions;
};

struct CallSiteScan {
    std::set<int> positions;
    // "file:line: expression" of each raise whose position is neither a number, nor a parameter
    // passed on, nor listed among the indirect sites.
    std::vector<std::string> unread;
    // Indirect sites that name no raise any more.
    std::vector<std::string> staleIndirect;
};

// Reads every .cpp and .h under sourceRoot/gateway and sourceRoot/instrument, recursively.
// The raises are requireSuccess, raiseApiError, raiseApiErrorText, raiseLibraryError and
// recordLibraryFailure, and every function that passes int parameters on to one of them as
// its position (each such parameter counts); mexPrintf with a "Position: %d" text counts as a raise
// (the exit function prints its error).
CallSiteScan scanCallSites(const std::string& sourceRoot,
                           const std::vector<IndirectCallSite>& indirect);

// The module's indirect sites, kept beside the reading.
const std::vector<IndirectCallSite>& moduleIndirectCallSites();

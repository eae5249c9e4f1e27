// What the scenarios on the C++ test host share: stopping on a setup call that raised, the
// simulator's call log taken, the loaded module's mexFunction, and where two runs' calls part.
#pragma once

#include "tests/host/mex.h"
#include "tests/host/test_host.h"

#include <string>
#include <vector>

// Stops the process, naming what raised, if outcome raised.
void stopOnRaise(const HostOutcome& outcome, const char* what);

// The lines of the simulator's call log, which is left empty.
std::vector<std::string> takeLog();

// The mexFunction of the module the test host loaded (it keeps its handle to itself); stops the
// process when the module is not loaded.
using ModuleEntry = void(int, mxArray*[], int, const mxArray*[]);
ModuleEntry* loadedModuleEntry();

// The first line where the module's calls and the plain ones differ, "call <n>: module <line>,
// <plainName> <line>" ("(none)" past the end of either); empty when they are the same.
std::string firstLogDifference(const std::vector<std::string>& moduleCalls,
                               const std::vector<std::string>& plainCalls, const char* plainName);

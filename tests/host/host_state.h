// The test host's state, shared by the module and the tests because both link the one mexhost.
#pragma once

#include "mex.h"
#include "test_host.h"

#include <csetjmp>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testhost {

using HostWarning = HostOutcome::Warning;
using MexFunction = void(int, mxArray*[], int, const mxArray*[]);
using ExitFunction = void();

// What the module is running on the host's behalf right now.
enum class Activity { idle, call, exitFunction };

// Who handed out a block that mxFree may release.
enum class Allocation { text, memory };

// The error that mexErrMsgIdAndTxt and mexErrMsgTxt raise: caught by the host only. It is no
// std::exception, so a module's catch of std::exception does not swallow it, as it would not
// swallow a real host's error.
struct RaisedError {
    std::string identifier;
    std::string message;
};

struct HostState {
    void* module = nullptr;       // the dlopen or LoadLibrary handle, null when nothing is loaded
    std::string modulePath;       // what was loaded, to check that dlclose unloaded it
    MexFunction* entry = nullptr; // the module's mexFunction
    ExitFunction* exitFunction = nullptr; // the last function given to mexAtExit
    int exitRegistrations = 0;            // mexAtExit calls since the load
    std::vector<int> sleeps;              // every sleepMilliseconds since the load or a clear
    int interruptAfter = 0;           // questions until userInterruptPending answers true; 0: never
    int interruptQuestions = 0;       // userInterruptPending calls since the load
    bool interruptHandedBack = false; // handInterruptToHost in the running activity
    Activity activity = Activity::idle;
    std::string console;                       // mexPrintf text of the running activity
    std::vector<HostWarning> warnings;         // mexWarnMsgIdAndTxt of the running activity
    std::string misuse;                        // the first misuse of the running activity
    std::vector<const mxArray*> callArguments; // prhs of the running call
    std::set<const mxArray*> liveArrays;       // arrays made and not yet destroyed
    std::map<void*, Allocation> allocations;   // blocks handed out and not yet freed
    std::set<void*> releasedAllocations;       // freed blocks, to tell a second mxFree apart
    std::thread::id hostThread;                // the thread that loaded the module
    HostRaise raiseWay = HostRaise::exception; // how mexErrMsgIdAndTxt leaves the module
    std::jmp_buf* raiseLanding = nullptr;      // where a longjmp lands: set around module code
    RaisedError raising; // the error being raised, kept here so that a longjmp skips no owner
};

extern HostState hostState;

// Stops the process with a message: for faults of the test itself, which no test can recover.
[[noreturn]] void failHost(const std::string& message);

// Stops the process when operation is called on another thread than the one that loaded the
// module: a real host's API may be called from its own thread only.
void requireHostThread(const char* operation);

} // namespace testhost

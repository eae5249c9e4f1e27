// The digital commands counted on the C++ test host: each scopegate call (its mexFunction called
// straight, as a host calls it) beside the plain library calls of bench/plain_digital_calls.h
// and bench/plain_capture.h into results made by the host's mxCreate functions, on one
// simulated instrument set up alike for both.
#pragma once

#include "platform/dwf.h"
#include "tests/host/mex.h"

#include <string>
#include <vector>

// One call of scopegate: its results and the maker of its arguments.
struct ModuleCall {
    int nlhs;
    std::vector<mxArray*> (*arguments)();
};

struct DigitalCase {
    const char* name;        // as run_bench.sh names the case
    const char* description; // as the table shows it
    std::vector<ModuleCall> moduleCalls;
    void (*plain)(HDWF handle); // the same library calls, with the results made and freed
};

const std::vector<DigitalCase>& digitalCases();

// A case's scopegate calls through its mexFunction, with the arguments made once, before any
// run; each run frees its results.
struct ModuleRun {
    std::vector<ModuleCall> calls;
    std::vector<std::vector<mxArray*>> arguments;
    explicit ModuleRun(const DigitalCase& digitalCase);
    ~ModuleRun();
    void run();
};

// Resets the simulated instrument (a link that loses nothing, the peers of the protocols, a
// clock on DIO 3), loads the module, programs a capture of 1e6 samples at 1 MHz and configures
// the protocols, and fills the call log; returns the handle the module opened.
HDWF setUpDigitalScenario();

// The first call where the module's calls of the case and the plain ones differ, the module's
// probe included on both sides; empty when they make the same calls.
std::string firstDigitalCallDifference(const DigitalCase& digitalCase, HDWF handle);

// The readouts measured on the C++ test host: scopegate's "in" for both channels, the plain
// loop of the same library calls, and a plain copy of the same bytes, on one simulated
// instrument set up alike for all of them.
#pragma once

#include "bench/page_aligned_doubles.h"
#include "bench/scenario_calls.h"
#include "platform/dwf.h"
#include "tests/host/mex.h"

#include <string>
#include <vector>

// The two sizes measured: the largest single-mode buffer, and a million samples, which take
// record mode.
constexpr int singleModeSamples = 8192;
constexpr int recordModeSamples = 1000000;
constexpr double readoutRate = 1.0e6;

// Resets the simulated instrument with a link fast enough that no sample is lost (so that
// module and plain loop move the same samples), loads the module and configures it for
// sampleCount samples of both channels, and fills the call log; returns the handle the module
// opened.
HDWF loadAndConfigureModule(int sampleCount);

// scopegate('in', 12) through the test host's hostCall; stops the process if the call raises.
void moduleReadout();

// scopegate's mexFunction for ('in', 12) called straight, without hostCall's framing (its
// checks, copying the results out): the module's own time, with results made by the host's
// mxCreateDoubleMatrix as in any call. The results are freed within the run.
struct BareModuleReadout {
    ModuleEntry* entry;
    const mxArray* arguments[2];
    BareModuleReadout();
    ~BareModuleReadout();
    void run();
};

// The plain loop's arrays, allocated and touched once, so that runs write into warm memory.
struct PlainReadout {
    HDWF handle;
    std::vector<double> channelOne;
    std::vector<double> channelTwo;
    PlainReadout(HDWF handle, int sampleCount);
    void run();
};

// The plain loop into two arrays made by the host's mxCreateDoubleMatrix for each run and
// freed within it, as scopegate's results are: the floor of a bare module call.
struct PlainReadoutIntoHostArrays {
    HDWF handle;
    int sampleCount;
    void run();
};

// Both channels' bytes copied from one preallocated array to another.
struct PlainCopy {
    PageAlignedDoubles source;
    PageAlignedDoubles destination;
    explicit PlainCopy(int sampleCount);
    void run();
};

// The first call where the module's calls of one readout and the plain loop's differ, after
// the module's probe; empty when they make the same calls. The log is full again afterwards.
std::string firstCallDifference(PlainReadout& plain);

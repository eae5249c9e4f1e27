// The readout benchmark on the C++ test host: prints the times of "in" beside its floors, or,
// with --instructions, makes the counted runs for callgrind.
#include "bench/figure_rows.h"
#include "bench/instruction_targets.h"
#include "bench/readout_scenario.h"
#include "bench/run_timing.h"
#include "simulator/control.h"
#include "tests/host/test_host.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct ReadoutCase {
    int sampleCount;
    const char* description;
    int rounds; // turns of each alternative, enough for a steady median within seconds
    int runsPerTurn;
};

const ReadoutCase readoutCases[] = {
    {singleModeSamples, "in 12: 8192 samples x 2, single mode", 40, 10},
    {recordModeSamples, "in 12: 1e6 samples x 2, record mode", 7, 3},
};

std::string kilobytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f kB", static_cast<double>(bytes) / 1e3);
    return text;
}

void printReadoutFigures(const ReadoutCase& readout) {
    HDWF handle = loadAndConfigureModule(readout.sampleCount);
    BareModuleReadout bare;
    PlainReadout plain(handle, readout.sampleCount);
    PlainReadoutIntoHostArrays plainIntoHostArrays{handle, readout.sampleCount};
    PlainCopy copy(readout.sampleCount);
    std::string difference = firstCallDifference(plain);
    if (!difference.empty()) {
        std::fprintf(stderr, "bench: the plain loop does not make the module's calls: %s\n",
                     difference.c_str());
    }
    std::vector<double> medians =
        turnMedians({moduleReadout, [&] { bare.run(); }, [&] { plain.run(); },
                     [&] { plainIntoHostArrays.run(); }, [&] { copy.run(); }},
                    readout.rounds, readout.runsPerTurn);
    hostUnload();

    printFigure(readout.description, Unit::seconds, medians[0], "plain loop, preallocated arrays",
                medians[2], "scopegate through hostCall");
    printFigure("", Unit::seconds, medians[1], "plain loop into mxCreateDoubleMatrix arrays",
                medians[3], "scopegate's mexFunction alone");
    printFigure("", Unit::seconds, medians[0],
                "memcpy of the same " + kilobytes(copy.source.bytes()), medians[4],
                "scopegate through hostCall");
}

// One counted run of side, after an uncounted one that binds the library's symbols and sizes
// the simulator's buffers.
int countedRun(const char* side, const char* size) {
    int sampleCount = std::strcmp(size, "record") == 0 ? recordModeSamples : singleModeSamples;
    HDWF handle = loadAndConfigureModule(sampleCount);
    if (std::strcmp(side, "module") == 0) {
        moduleReadout();
        benchCountedModuleReadout();
    } else if (std::strcmp(side, "bare") == 0) {
        BareModuleReadout bare;
        bare.run();
        benchCountedBareModuleReadout(&bare);
    } else if (std::strcmp(side, "plain") == 0) {
        PlainReadout plain(handle, sampleCount);
        plain.run();
        benchCountedPlainReadout(&plain);
    } else if (std::strcmp(side, "plain-host-arrays") == 0) {
        PlainReadoutIntoHostArrays plain{handle, sampleCount};
        plain.run();
        benchCountedPlainReadoutIntoHostArrays(&plain);
    } else {
        std::fprintf(stderr, "bench: no counted run named %s\n", side);
        return 2;
    }
    hostUnload();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--instructions") == 0) {
        return countedRun(argv[2], argv[3]);
    }
    if (argc != 1) {
        std::fprintf(stderr,
                     "usage: %s [--instructions module|bare|plain|plain-host-arrays "
                     "single|record]\n",
                     argv[0]);
        return 2;
    }
    printSection("Readout on the C++ test host (median time per call)");
    for (const ReadoutCase& readout : readoutCases) {
        printReadoutFigures(readout);
    }
    return 0;
}

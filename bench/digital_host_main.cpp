// The digital commands on the C++ test host: checks that each floor makes the module's library
// calls, or, with --instructions, makes one counted run of a case for callgrind.
#include "bench/digital_instruction_targets.h"
#include "bench/digital_scenario.h"
#include "tests/host/test_host.h"

#include <cstdio>
#include <cstring>

namespace {

const DigitalCase* caseNamed(const char* name) {
    for (const DigitalCase& digitalCase : digitalCases()) {
        if (std::strcmp(digitalCase.name, name) == 0) {
            return &digitalCase;
        }
    }
    return nullptr;
}

// One counted run of side, after an uncounted one that binds the library's symbols and sizes
// the buffers of module, host and simulator.
int countedRun(const char* side, const DigitalCase& digitalCase) {
    HDWF handle = setUpDigitalScenario();
    if (std::strcmp(side, "module") == 0) {
        ModuleRun module(digitalCase);
        module.run();
        benchCountedDigitalModule(&module);
    } else if (std::strcmp(side, "plain") == 0) {
        digitalCase.plain(handle);
        benchCountedDigitalPlain(&digitalCase, handle);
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
        const DigitalCase* digitalCase = caseNamed(argv[3]);
        if (digitalCase == nullptr) {
            std::fprintf(stderr, "bench: no digital case named %s\n", argv[3]);
            return 2;
        }
        return countedRun(argv[2], *digitalCase);
    }
    if (argc == 2 && std::strcmp(argv[1], "--cases") == 0) {
        for (const DigitalCase& digitalCase : digitalCases()) {
            std::printf("%s\t%s\n", digitalCase.name, digitalCase.description);
        }
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--cases | --instructions module|plain CASE]\n", argv[0]);
        return 2;
    }
    HDWF handle = setUpDigitalScenario();
    int differing = 0;
    for (const DigitalCase& digitalCase : digitalCases()) {
        std::string difference = firstDigitalCallDifference(digitalCase, handle);
        if (!difference.empty()) {
            std::fprintf(stderr, "bench: the plain calls are not the module's: %s\n",
                         difference.c_str());
            ++differing;
        }
    }
    hostUnload();
    return differing == 0 ? 0 : 1;
}

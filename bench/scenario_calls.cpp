// The helpers the scenarios on the C++ test host share.
#include "bench/scenario_calls.h"

#include "simulator/control.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void stopOnRaise(const HostOutcome& outcome, const char* what) {
    if (outcome.raised) {
        std::fprintf(stderr, "bench: %s raised %s: %s\n", what, outcome.identifier.c_str(),
                     outcome.message.c_str());
        std::exit(1);
    }
}

std::vector<std::string> takeLog() {
    std::vector<std::string> lines;
    for (int index = 0; index < dwfsimLogCount(); ++index) {
        lines.emplace_back(dwfsimLogLine(index));
    }
    dwfsimClearLog();
    return lines;
}

ModuleEntry* loadedModuleEntry() {
    void* module = dlopen(SCOPEGATE_TESTHOST_MODULE, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        std::fprintf(stderr, "bench: the module is not loaded\n");
        std::exit(1);
    }
    auto* entry = reinterpret_cast<ModuleEntry*>(dlsym(module, "mexFunction"));
    // The host's own handle keeps the module loaded.
    dlclose(module);
    return entry;
}

std::string firstLogDifference(const std::vector<std::string>& moduleCalls,
                               const std::vector<std::string>& plainCalls, const char* plainName) {
    for (size_t line = 0; line < moduleCalls.size() || line < plainCalls.size(); ++line) {
        const char* moduleLine = line < moduleCalls.size() ? moduleCalls[line].c_str() : "(none)";
        const char* plainLine = line < plainCalls.size() ? plainCalls[line].c_str() : "(none)";
        if (std::strcmp(moduleLine, plainLine) != 0) {
            return "call " + std::to_string(line + 1) + ": module " + moduleLine + ", " +
                   plainName + " " + plainLine;
        }
    }
    return "";
}

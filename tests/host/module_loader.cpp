// Loading and unloading the module as a host does: dlopen, mexFunction, exit function, dlclose.
#include "host_state.h"
#include "module_activity.h"
#include "test_host.h"

#include <dlfcn.h>

using testhost::failHost;
using testhost::hostState;

void hostLoad(const std::string& path) {
    if (hostIsLoaded()) {
        failHost("cannot load " + path + ": " + hostState.modulePath + " is loaded already");
    }
    hostState.exitFunction = nullptr;
    hostState.exitRegistrations = 0;
    hostState.sleeps.clear();
    hostState.interruptAfter = 0;
    hostState.interruptQuestions = 0;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        failHost("cannot load " + path + ": " + dlerror());
    }
    void* entry = dlsym(module, "mexFunction");
    if (entry == nullptr) {
        dlclose(module);
        failHost(path + " has no mexFunction");
    }
    hostState.module = module;
    hostState.modulePath = path;
    hostState.entry = reinterpret_cast<testhost::MexFunction*>(entry);
}

HostOutcome hostUnload() {
    if (!hostIsLoaded()) {
        failHost("hostUnload with no module loaded");
    }
    HostOutcome outcome;
    if (hostState.exitFunction != nullptr) {
        testhost::beginActivity(testhost::Activity::exitFunction);
        testhost::runModuleCode(hostState.exitFunction, "the exit function", outcome);
        testhost::finishActivity(outcome);
    }
    hostState.exitFunction = nullptr;
    hostState.entry = nullptr;
    if (dlclose(hostState.module) != 0) {
        failHost("cannot unload " + hostState.modulePath + ": " + dlerror());
    }
    hostState.module = nullptr;
    // A module that stays mapped keeps its statics, and the next load would not start afresh.
    if (void* still = dlopen(hostState.modulePath.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(still);
        failHost(hostState.modulePath +
                 " is still loaded after dlclose (a unique symbol or -z nodelete keeps it; build "
                 "it with -fno-gnu-unique)");
    }
    return outcome;
}

bool hostIsLoaded() {
    return hostState.module != nullptr;
}

int hostExitRegistrations() {
    return hostState.exitRegistrations;
}

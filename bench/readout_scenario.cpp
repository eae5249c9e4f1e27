// Setting up and running the readouts that the timing and instruction benchmarks share.
#include "bench/readout_scenario.h"

#include "bench/call_log_fill.h"
#include "bench/plain_readout.h"
#include "simulator/control.h"
#include "tests/host/test_host.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

} // namespace

HDWF loadAndConfigureModule(int sampleCount) {
    dwfsimReset();
    dwfsimSetTransferLimit(1.0e12);
    hostLoad(SCOPEGATE_TESTHOST_MODULE);
    stopOnRaise(hostCall(0, {argText("configure"), argDouble(sampleCount), argDouble(readoutRate),
                             argDouble(2.5), argText("decimate")}),
                "configure");
    DwfsimState state;
    dwfsimGetState(&state);
    fillCallLog(state.openHandle);
    return state.openHandle;
}

void moduleReadout() {
    stopOnRaise(hostCall(2, {argText("in"), argDouble(12)}), "in");
}

BareModuleReadout::BareModuleReadout() : arguments{argText("in"), argDouble(12)} {
    // The loaded module, found again: the test host keeps its handle to itself.
    void* module = dlopen(SCOPEGATE_TESTHOST_MODULE, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        std::fprintf(stderr, "bench: the module is not loaded\n");
        std::exit(1);
    }
    entry = reinterpret_cast<Entry*>(dlsym(module, "mexFunction"));
    // The host's own handle keeps the module loaded.
    dlclose(module);
}

BareModuleReadout::~BareModuleReadout() {
    for (const mxArray* argument : arguments) {
        mxDestroyArray(const_cast<mxArray*>(argument));
    }
}

void BareModuleReadout::run() {
    mxArray* results[2] = {nullptr, nullptr};
    entry(2, results, 2, arguments);
    mxDestroyArray(results[0]);
    mxDestroyArray(results[1]);
}

PlainReadout::PlainReadout(HDWF handle, int sampleCount)
    : handle(handle), channelOne(sampleCount, 0.0), channelTwo(sampleCount, 0.0) {}

void PlainReadout::run() {
    plainReadout(handle, channelOne.data(), channelTwo.data(), static_cast<int>(channelOne.size()));
}

void PlainReadoutIntoHostArrays::run() {
    mxArray* channelOne = mxCreateDoubleMatrix(sampleCount, 1, mxREAL);
    mxArray* channelTwo = mxCreateDoubleMatrix(sampleCount, 1, mxREAL);
    plainReadout(handle, mxGetPr(channelOne), mxGetPr(channelTwo), sampleCount);
    mxDestroyArray(channelOne);
    mxDestroyArray(channelTwo);
}

PlainCopy::PlainCopy(int sampleCount)
    : source(2 * static_cast<size_t>(sampleCount), 0.5),
      destination(2 * static_cast<size_t>(sampleCount), 0.0) {}

void PlainCopy::run() {
    std::memcpy(destination.data(), source.data(), source.bytes());
}

std::string firstCallDifference(PlainReadout& plain) {
    dwfsimClearLog();
    moduleReadout();
    std::vector<std::string> moduleCalls = takeLog();
    plain.run();
    std::vector<std::string> plainCalls = takeLog();
    fillCallLog(plain.handle);
    // The module probes the instrument before every command; the plain loop knows it is there.
    if (!moduleCalls.empty() && moduleCalls.front().rfind("FDwfAnalogInStatus(", 0) == 0) {
        moduleCalls.erase(moduleCalls.begin());
    }
    for (size_t line = 0; line < moduleCalls.size() || line < plainCalls.size(); ++line) {
        const char* moduleLine = line < moduleCalls.size() ? moduleCalls[line].c_str() : "(none)";
        const char* plainLine = line < plainCalls.size() ? plainCalls[line].c_str() : "(none)";
        if (std::strcmp(moduleLine, plainLine) != 0) {
            return "call " + std::to_string(line + 1) + ": module " + moduleLine + ", plain loop " +
                   plainLine;
        }
    }
    return "";
}

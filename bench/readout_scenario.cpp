// Setting up and running the readouts that the timing and instruction benchmarks share.
#include "bench/readout_scenario.h"

#include "bench/call_log_fill.h"
#include "bench/plain_readout.h"
#include "bench/scenario_calls.h"
#include "simulator/control.h"
#include "tests/host/test_host.h"

#include <cstring>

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

BareModuleReadout::BareModuleReadout()
    : entry(loadedModuleEntry()), arguments{argText("in"), argDouble(12)} {}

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
    return firstLogDifference(moduleCalls, plainCalls, "plain loop");
}

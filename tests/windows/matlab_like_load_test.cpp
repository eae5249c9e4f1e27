// The module loaded as MATLAB loads a MEX file: the instrument library and the module by
// LoadLibrary (dlopen on Linux), mexFunction found by GetProcAddress (dlsym), then every command
// against the simulated instrument, with the operating system's own sleep, the Windows-1252
// help hint, the user's interrupt, and a stream through the host's errors raised both ways (by
// a C++ exception and by longjmp). Built twice: in the Windows build, for the module linked
// to the test host's mexhost.dll; and in the ready-built MATLAB builds, for the MEX file unpacked
// from the zip, with stand-ins of MATLAB's libmx, libmex and libut loaded first, as MATLAB has
// its own loaded, the version record MATLAB reads besides, and the unwind probe of that link.
#include "simulator/control.h"
#include "tests/host/test_host.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#ifndef SCOPEGATE_MODULE
#define SCOPEGATE_MODULE SCOPEGATE_MEXW64
#endif
#ifndef DWF_LIBRARY
#define DWF_LIBRARY DWF_DLL
#define DWF_LIBRARY_NAME "dwf.dll"
#endif

namespace {

#if defined(_WIN32)
using Library = HMODULE;

std::wstring windowsPath(const std::string& path) {
    std::wstring wide;
    for (char byte : path) {
        wide.push_back(byte == '/' ? L'\\' : static_cast<wchar_t>(byte));
    }
    return wide;
}
Library openLibrary(const std::string& path) {
    return LoadLibraryW(windowsPath(path).c_str());
}
// The library already loaded under that path or name, without loading it.
Library loadedLibrary(const std::string& path) {
    return GetModuleHandleW(windowsPath(path).c_str());
}
void* symbolOf(Library library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
void closeLibrary(Library library) {
    FreeLibrary(library);
}
#else
using Library = void*;

// Global, as a host's own libraries are: a module's needed library of the same name (soname)
// binds to the one loaded here.
Library openLibrary(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
}
Library loadedLibrary(const std::string& path) {
    Library library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
        dlclose(library); // the handle stays valid: the library was loaded before
    }
    return library;
}
void* symbolOf(Library library, const char* name) {
    return dlsym(library, name);
}
void closeLibrary(Library library) {
    dlclose(library);
}
#endif

// The simulator's control interface, found in the instrument library by name, as the module
// finds the library's operations there.
struct Simulator {
    Library library = nullptr;
    decltype(&dwfsimReset) reset = nullptr;
    decltype(&dwfsimLogCount) logCount = nullptr;
    decltype(&dwfsimLogLine) logLine = nullptr;
    decltype(&dwfsimClearLog) clearLog = nullptr;

    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        for (int index = 0; index < logCount(); ++index) {
            lines.emplace_back(logLine(index));
        }
        return lines;
    }
};

template <typename Operation>
void findOperation(Library library, const char* name, Operation& operation) {
    operation = reinterpret_cast<Operation>(symbolOf(library, name));
    ASSERT_NE(operation, nullptr) << DWF_LIBRARY_NAME << " exports no " << name;
}

bool logHolds(const std::vector<std::string>& log, const std::string& line) {
    for (const std::string& entry : log) {
        if (entry == line) {
            return true;
        }
    }
    return false;
}

void expectAll(const HostOutcome::Result& result, size_t rows, double volts) {
    ASSERT_TRUE(result.present);
    EXPECT_EQ(result.rows, rows);
    EXPECT_EQ(result.columns, 1u);
    for (size_t index = 0; index < result.values.size(); ++index) {
        ASSERT_NEAR(result.values[index], volts, 5.0 / 16384) << "sample " << index;
    }
}

// MATLAB's libmx, libmex and libut, in that order, loaded as MATLAB has them loaded before
// any MEX file; none where the module links the test host itself.
void openStandins(std::vector<Library>& standins) {
#if defined(MATLAB_STANDIN_MX)
    for (const char* standin : {MATLAB_STANDIN_MX, MATLAB_STANDIN_MEX, MATLAB_STANDIN_UT}) {
        Library library = openLibrary(standin);
        ASSERT_NE(library, nullptr) << "cannot load " << standin;
        standins.push_back(library);
    }
#else
    (void)standins;
#endif
}

class LoadedAsMatlabLoadsIt : public ::testing::Test {
  protected:
    Simulator simulator;
    std::vector<Library> standins; // libmx, libmex and libut, in that order

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openStandins(standins));
        simulator.library = openLibrary(DWF_LIBRARY);
        ASSERT_NE(simulator.library, nullptr) << "cannot load " << DWF_LIBRARY;
        findOperation(simulator.library, "dwfsimReset", simulator.reset);
        findOperation(simulator.library, "dwfsimLogCount", simulator.logCount);
        findOperation(simulator.library, "dwfsimLogLine", simulator.logLine);
        findOperation(simulator.library, "dwfsimClearLog", simulator.clearLog);
        simulator.reset();
        // As a host loads it: LoadLibraryEx or dlopen, then mexFunction by name.
        hostLoad(SCOPEGATE_MODULE);
    }

    void TearDown() override {
        hostSetRaise(HostRaise::exception);
        if (hostIsLoaded()) {
            const HostOutcome unloaded = hostUnload();
            EXPECT_FALSE(unloaded.raised) << unloaded.message;
        }
        if (simulator.library != nullptr) {
            closeLibrary(simulator.library);
        }
        for (Library library : standins) {
            closeLibrary(library);
        }
    }
};

TEST_F(LoadedAsMatlabLoadsIt, ModuleBindsToTheLoadedLibraryAndExportsMexFunction) {
    Library module = loadedLibrary(SCOPEGATE_MODULE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(symbolOf(module, "mexFunction"), nullptr);
    // Its imports resolved to the one instrument library of the process, which this test loaded.
    EXPECT_EQ(loadedLibrary(DWF_LIBRARY_NAME), simulator.library);
#if defined(MATLAB_STANDIN_MX)
    // And MATLAB's libraries by MATLAB's names, to the stand-ins loaded first.
#if defined(_WIN32)
    const char* const matlabLibraries[] = {"libmx.dll", "libmex.dll", "libut.dll"};
#else
    const char* const matlabLibraries[] = {"libmx.so", "libmex.so", "libut.so"};
#endif
    for (size_t index = 0; index < standins.size(); ++index) {
        EXPECT_EQ(loadedLibrary(matlabLibraries[index]), standins[index]) << matlabLibraries[index];
    }
#endif
#if defined(_WIN32)
    // None of the module's own functions leaves the DLL. (dlsym would search the module's
    // needed libraries too; on Linux the ready-built file's export table is read instead.)
    EXPECT_EQ(symbolOf(module, "_Z12ensureDeviceRK11CallTargets"), nullptr);
    EXPECT_EQ(symbolOf(module, "_Z17sleepMillisecondsi"), nullptr);
#endif
}

TEST_F(LoadedAsMatlabLoadsIt, RunsEveryCommandWithTheRealSleep) {
    HostOutcome outcome = hostCall(0, {argText("out"), argDouble(1), argDouble(1.5)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    outcome = hostCall(0, {argText("out"), argDouble(2), argDouble(-0.5)});
    ASSERT_FALSE(outcome.raised) << outcome.message;

    // The first configure waits 3000 ms for the inputs to settle: with Windows's Sleep, not
    // the test host's recording sleep, which would return at once and record the wait.
    const auto start = std::chrono::steady_clock::now();
    outcome = hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                           argText("decimate")});
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_FALSE(outcome.raised) << outcome.message;
    EXPECT_GE(waited.count(), 2990);
    EXPECT_TRUE(hostSleeps().empty());

    simulator.clearLog();
    outcome = hostCall(2, {argText("in"), argDouble(12)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    ASSERT_EQ(outcome.results.size(), 2u);
    expectAll(outcome.results[0], 1000, 1.5);
    expectAll(outcome.results[1], 1000, -0.5);
    EXPECT_EQ(outcome.console, "");
    EXPECT_TRUE(logHolds(simulator.log(), "FDwfAnalogInStatusData(1, 1, *, 1000)"));

    // More samples than the buffer holds: record mode.
    outcome = hostCall(0, {argText("configure"), argDouble(20000), argDouble(1e5), argDouble(2.5),
                           argText("decimate")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    EXPECT_TRUE(logHolds(simulator.log(), "FDwfAnalogInAcquisitionModeSet(1, 3)"));
    outcome = hostCall(2, {argText("in"), argDouble(12)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    ASSERT_EQ(outcome.results.size(), 2u);
    expectAll(outcome.results[0], 20000, 1.5);
    expectAll(outcome.results[1], 20000, -0.5);
    EXPECT_EQ(outcome.console, "");
    EXPECT_TRUE(logHolds(simulator.log(), "FDwfAnalogInStatusRecord(1, *, *, *)"));

    outcome = hostCall(0, {argText("aio")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    EXPECT_EQ(outcome.console.rfind("AIO Channel Count: 4\n\nAIO 0: Positive Supply\t(V+)\n", 0),
              0u)
        << outcome.console;
    EXPECT_TRUE(hostSleeps().empty());
}

TEST_F(LoadedAsMatlabLoadsIt, HelpHintCarriesTheWindows1252Byte) {
    const HostOutcome outcome = hostCall(1, {argText("in"), argDouble(3)});
    ASSERT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.identifier, "Value:error");
#if defined(_WIN32)
    const std::string umlaut = "\xFC";
#else
    const std::string umlaut = "\xC3\xBC";
#endif
    EXPECT_EQ(outcome.message, "Value error: \nPosition: 219\nBitte help scopegate f" + umlaut +
                                   "r Details zur Benutzung aufrufen\n");
}

// What the call shows when the user interrupts it: the one place that says so.
// The interrupt goes back to the host as its own, with no error that try/catch could take, and
// empty results in place of the samples.
void expectInterruptedCall(const HostOutcome& outcome) {
    EXPECT_FALSE(outcome.raised) << outcome.message;
    EXPECT_TRUE(outcome.interrupted) << "the interrupt was not handed back to the host";
    ASSERT_EQ(outcome.results.size(), 2u);
    for (const HostOutcome::Result& result : outcome.results) {
        EXPECT_TRUE(result.present);
        EXPECT_EQ(result.rows * result.columns, 0u);
    }
}

// Under MATLAB the module asks libut's utIsInterruptPending, which the stand-in forwards to the
// test host's interrupt switch: the third question answers yes.
TEST_F(LoadedAsMatlabLoadsIt, CtrlCStopsTheRecordAndTheNextInWorks) {
    HostOutcome outcome = hostCall(0, {argText("configure"), argDouble(20000), argDouble(1e5),
                                       argDouble(2.5), argText("decimate")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    simulator.clearLog();
    const int asked = hostInterruptQuestions();
    hostSetInterruptAfter(3);
    outcome = hostCall(2, {argText("in"), argDouble(12)});
    EXPECT_EQ(hostInterruptQuestions() - asked, 3);
    expectInterruptedCall(outcome);
    const std::vector<std::string> log = simulator.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "FDwfAnalogInConfigure(1, 0, 0)") << "the acquisition is stopped";

    outcome = hostCall(2, {argText("in"), argDouble(12)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    ASSERT_EQ(outcome.results.size(), 2u);
    expectAll(outcome.results[0], 20000, 0);
}

// Reads the stream until it has given samples samples (or 10 s have passed), each of them
// volts on the one channel streamed.
void expectStreamedSamples(size_t samples, double volts) {
    size_t got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got < samples && std::chrono::steady_clock::now() < deadline) {
        const HostOutcome outcome = hostCall(1, {argText("read")});
        ASSERT_FALSE(outcome.raised) << outcome.message;
        ASSERT_EQ(outcome.results.size(), 1u);
        for (double value : outcome.results[0].values) {
            ASSERT_NEAR(value, volts, 5.0 / 16384) << "sample " << got;
            ++got;
        }
    }
    EXPECT_GE(got, samples) << "the worker stopped giving samples";
}

// The host's errors leave the module either way a host raises them, by a C++ exception or by
// longjmp, in the middle of a stream: the worker goes on, the calls after them work, and the
// library's lock is free for "stop" and the next "in".
TEST_F(LoadedAsMatlabLoadsIt, StreamsThroughTheHostsErrorsRaisedEitherWay) {
    HostOutcome outcome = hostCall(0, {argText("out"), argDouble(1), argDouble(1.5)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    outcome = hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                           argText("decimate")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    outcome = hostCall(0, {argText("start"), argDouble(1)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    for (HostRaise way : {HostRaise::exception, HostRaise::longjmp}) {
        SCOPED_TRACE(way == HostRaise::exception ? "raised by a C++ exception"
                                                 : "raised by longjmp");
        hostSetRaise(way);
        expectStreamedSamples(5000, 1.5);
        outcome = hostCall(1, {argText("in"), argDouble(3)});
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, "Value:error");
        EXPECT_EQ(outcome.message.rfind("Value error: \nPosition: 219\n", 0), 0u)
            << outcome.message;
        outcome = hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6),
                               argDouble(2.5), argText("decimate")});
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, "Function:error");
        EXPECT_EQ(outcome.message,
                  "Function error: a stream is running: stop it first\nPosition: 1631");
        expectStreamedSamples(5000, 1.5);
    }
    simulator.clearLog();
    outcome = hostCall(0, {argText("stop")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    const std::vector<std::string> log = simulator.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "FDwfAnalogInConfigure(1, 0, 0)") << "the record is stopped";
    outcome = hostCall(1, {argText("in"), argDouble(1)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    expectAll(outcome.results[0], 1000, 1.5);
}

#if defined(UNWIND_PROBE)
// A host error thrown as a C++ exception through a frame of the ready-built file's link that
// has a cleanup (unwind_probe.cpp): the cleanup runs and the host catches its error. Raised
// by longjmp, the error reaches the host too.
TEST(UnwindProbeLinkedAsTheModuleIs, RunsTheCleanupOnTheErrorsWayAndTheHostCatchesIt) {
    std::vector<Library> standins;
    ASSERT_NO_FATAL_FAILURE(openStandins(standins));
    hostLoad(UNWIND_PROBE);
    for (HostRaise way : {HostRaise::exception, HostRaise::longjmp}) {
        SCOPED_TRACE(way == HostRaise::exception ? "raised by a C++ exception"
                                                 : "raised by longjmp");
        hostSetRaise(way);
        const HostOutcome outcome = hostCall(0, {argDouble(1)});
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, "probe:raised");
        EXPECT_EQ(outcome.message, "raised through a cleanup");
        if (way == HostRaise::exception) {
            const HostOutcome counted = hostCallWithoutArguments(1);
            ASSERT_FALSE(counted.raised) << counted.message;
            EXPECT_EQ(counted.results[0].values, std::vector<double>{1}) << "cleanups run";
        }
    }
    hostSetRaise(HostRaise::exception);
    const HostOutcome unloaded = hostUnload();
    EXPECT_FALSE(unloaded.raised) << unloaded.message;
    for (Library library : standins) {
        closeLibrary(library);
    }
}
#endif

#if defined(SCOPEGATE_MATLAB_VERSION_RECORD)
// MATLAB reads the version record before the first call: built by R2017b, for the 7.3 API.
TEST_F(LoadedAsMatlabLoadsIt, AnswersMatlabsVersionQueryAndNamesItsBuild) {
    using VersionRecord = void (*)(unsigned int*, unsigned int*);
    auto record = reinterpret_cast<VersionRecord>(
        symbolOf(loadedLibrary(SCOPEGATE_MODULE), "mexfilerequiredapiversion"));
    ASSERT_NE(record, nullptr);
    unsigned int builtBy = 0;
    unsigned int targetApi = 0;
    record(&builtBy, &targetApi);
    EXPECT_EQ(builtBy, 0x2017bu);
    EXPECT_EQ(targetApi, 0x07300000u);

    const HostOutcome outcome = hostCall(3, {argText("version")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    ASSERT_EQ(outcome.results.size(), 3u);
    std::string build;
    for (double character : outcome.results[2].values) {
        build.push_back(static_cast<char>(character));
    }
#if defined(_WIN32)
    const std::string system = "; Windows x86_64";
#else
    const std::string system = "; Linux x86_64";
#endif
    const std::string api = "MATLAB API R2017b, separate complex, 64-bit sizes; ready-built with ";
    EXPECT_EQ(build.rfind(api, 0), 0u) << build;
    ASSERT_GT(build.size(), system.size());
    EXPECT_EQ(build.substr(build.size() - system.size()), system) << build;
}
#endif

} // namespace

// Every library call whose failure the module reports, failed on purpose one at a time and on
// every road that reaches it: the API error it raises, the calls made before it and none after,
// the instrument state it leaves, and the recovery of the calls that follow.
//
// HOW A FAMILY ADDS ITS CALL SITES. Each family lists its rows in a file of its own,
// tests/unit/robust_fault_sweep_<family>_test.cpp (it joins robust_tests by its name), one
// SweepRow (tests/unit/robust_fault_sweep.h) per call site and road:
//
//   #include "tests/unit/robust_fault_sweep.h"
//   namespace {
//   void configured() { ASSERT_FALSE(configure(1000, 1e6, 5, "average").raised); }
//   HostOutcome setPins(const SweepRow&) {
//       return hostCall(0, {argText("dio"), argDouble(0), argDouble(1)});
//   }
//   const SweepRow digitalIoRows[] = {
//       // position, operation, nth, start of its log line ('@': the handle), road,
//       // prepare, act, thread, aftermath
//       {1105, "FDwfDigitalIOOutputSet", 1, "FDwfDigitalIOOutputSet(@, ", "PinSet", configured,
//        setPins, SweepThread::Host, nullptr},
//   };
//   } // namespace
//   SCOPEGATE_FAULT_SWEEP_ROWS(DigitalIo, digitalIoRows);
//
// - position: the position the failure must raise; operation and nth: the library call armed
//   to fail (dwfsimFail) and which of its calls, counted from act's start; failingCall: the
//   start of that call's log line, so that the row fails the call it means.
// - prepare (may be nullptr) runs after a reset of the simulator (one device, a 1 V 1 kHz sine
//   on both inputs), a fresh load of the module and a first "aio", which opens the instrument
//   (the first call's bring-up has rows of its own in the Site table below); act is the command
//   that meets the fault and must succeed when no fault is armed.
// - thread: SweepThread::Host for a command's own call; SweepThread::Worker for a call of the
//   stream's worker, with act = startAndReadUntilFailure (the read reports it).
// - aftermath (may be nullptr): checks of the outputs in place of the common one, for a row
//   whose failure changes them on purpose (a reconnect's replay that fails).
// - callsAfter (may be left out): true when the module calls the library after the failing
//   call before it raises, on purpose (reopening the configuration held before).
//
// Every row then shows, in this order (FaultSweepRow in robust_fault_sweep_rows.cpp):
// 1. the failing act raises API:error, "API error <code>: <text>Position: <position>", with no
//    result and no array left; the log from the failing call on is that call and the two error
//    queries (a host row: the calls before it are those of the run without the fault);
// 2. no worker left and no lock held: "read" refuses with 1612 (no stream), or, when a stream
//    still runs, its worker polls on while the host makes no call;
// 3. the outputs as recorded: what the simulator's outputs play (running, level, shape), and
//    what drives each digital pin (its dio level, or the pattern it plays), is what they played
//    before act, unless the row's aftermath says otherwise, and a reconnect's replay leaves
//    them so;
// 4. the instrument held as before: "devices" prints the same list as before act;
// 5. recovery: act, run again without the fault, succeeds.
//
// The coverage check (FaultSweepCoverage below) derives the module's call sites from the
// sources under gateway/ and instrument/: every literal position given to requireSuccess,
// raiseApiError, raiseApiErrorText, raiseLibraryError or recordLibraryFailure, or to a
// function that passes an int parameter (one or more, named ...position/...Position) on to one
// of them. A
// site with no row in any robust_fault_sweep*_test.cpp fails it, by position.
#include "tests/unit/robust_call_sites.h"
#include "tests/unit/robust_fault_sweep.h"

#include <cstdio>
#include <iterator>
#include <ostream>
#include <set>

namespace {

// How the failing call is reached.
enum class Path {
    FirstCall,         // the first call after loading opens and brings up the instrument
    Reopen,            // a call after the configured instrument was lost brings it up anew
    FirstConfigure,    // the first "configure" applies its settings
    ChangingConfigure, // a "configure" with settings other than the stored ones
    ReopenApply,       // a reopen applies the stored settings again
    ReopenReplay,      // a reopen plays the output level that "out" set again
    Acquisition,       // "in" on the configured instrument
    OutputLevel,       // "out"
    Listing,           // "aio"
    Unload,            // the exit function closes all at unload
    Version,           // "version" with both results asks the library for its version
    NodeReading,       // "aio" reads one node
    NodeSetting,       // "aio" sets one node
    ReopenNodeReplay,  // a reopen sets the node that "aio" set again
};

const char* const pathNames[] = {
    "FirstCall",    "Reopen",      "FirstConfigure", "ChangingConfigure", "ReopenApply",
    "ReopenReplay", "Acquisition", "OutputLevel",    "Listing",           "Unload",
    "Version",      "NodeReading", "NodeSetting",    "ReopenNodeReplay"};

enum class Mode { Single, Record };

const std::vector<Path> bringUp = {Path::FirstCall, Path::Reopen};
const std::vector<Path> apply = {Path::FirstConfigure, Path::ChangingConfigure, Path::ReopenApply};
const std::vector<Path> acquisition = {Path::Acquisition};
const std::vector<Path> outputLevel = {Path::OutputLevel};
const std::vector<Path> replay = {Path::ReopenReplay};
const std::vector<Path> aioListing = {Path::Listing};
const std::vector<Path> unload = {Path::Unload};
const std::vector<Path> version = {Path::Version};
const std::vector<Path> nodeAccess = {Path::NodeReading, Path::NodeSetting};
const std::vector<Path> nodeReading = {Path::NodeReading};
const std::vector<Path> nodeSetting = {Path::NodeSetting};
const std::vector<Path> nodeReplay = {Path::ReopenNodeReplay};

struct Site {
    int position;
    const char* operation;
    int nth; // which call of the operation, counted from the failing command's start
    const char* failingCall; // the start of its log line, '@' standing for the handle
    Mode mode;
    int readMode;
    std::vector<Path> paths;
};

const Site sites[] = {
    {291, "FDwfEnum", 1, "FDwfEnum(0, *)", Mode::Single, 1, bringUp},
    {292, "FDwfEnumSN", 1, "FDwfEnumSN(0, *)", Mode::Single, 1, bringUp},
    {290, "FDwfDeviceOpen", 1, "FDwfDeviceOpen(0, *)", Mode::Single, 1, bringUp},
    {723, "FDwfAnalogIOReset", 1, "FDwfAnalogIOReset(@)", Mode::Single, 1, bringUp},
    {725, "FDwfAnalogIOEnableSet", 1, "FDwfAnalogIOEnableSet(@, 1)", Mode::Single, 1, bringUp},
    {730, "FDwfAnalogIOChannelNodeSet", 1, "FDwfAnalogIOChannelNodeSet(@, 0, 0, 1)", Mode::Single,
     1, bringUp},
    {735, "FDwfAnalogIOChannelNodeSet", 2, "FDwfAnalogIOChannelNodeSet(@, 1, 0, 1)", Mode::Single,
     1, bringUp},
    {642, "FDwfAnalogOutNodeEnableSet", 1, "FDwfAnalogOutNodeEnableSet(@, -1, 0, 1)", Mode::Single,
     1, bringUp},
    {645, "FDwfAnalogOutNodeFunctionSet", 1, "FDwfAnalogOutNodeFunctionSet(@, -1, 0, 31)",
     Mode::Single, 1, bringUp},
    {650, "FDwfAnalogOutNodeFrequencySet", 1, "FDwfAnalogOutNodeFrequencySet(@, -1, 0, 1000000)",
     Mode::Single, 1, bringUp},
    {653, "FDwfAnalogOutNodeAmplitudeSet", 1, "FDwfAnalogOutNodeAmplitudeSet(@, -1, 0, 5)",
     Mode::Single, 1, bringUp},
    {656, "FDwfAnalogOutNodeOffsetSet", 1, "FDwfAnalogOutNodeOffsetSet(@, -1, 0, 0)", Mode::Single,
     1, bringUp},
    {659, "FDwfAnalogOutRepeatSet", 1, "FDwfAnalogOutRepeatSet(@, -1, 0)", Mode::Single, 1,
     bringUp},
    {667, "FDwfAnalogOutNodeDataSet", 1, "FDwfAnalogOutNodeDataSet(@, 1, 0, [0x1], 1)",
     Mode::Single, 1, bringUp},
    {675, "FDwfAnalogOutConfigure", 1, "FDwfAnalogOutConfigure(@, -1, 1)", Mode::Single, 1,
     bringUp},

    {562, "FDwfAnalogInChannelEnableSet", 1, "FDwfAnalogInChannelEnableSet(@, -1, 1)", Mode::Single,
     1, apply},
    {566, "FDwfAnalogInChannelFilterSet", 1, "FDwfAnalogInChannelFilterSet(@, -1, 2)", Mode::Single,
     2, apply},
    {570, "FDwfAnalogInChannelRangeSet", 1, "FDwfAnalogInChannelRangeSet(@, -1, 25)", Mode::Single,
     12, apply},
    {581, "FDwfAnalogInFrequencySet", 1, "FDwfAnalogInFrequencySet(@, 2000000)", Mode::Single, 1,
     apply},
    {585, "FDwfAnalogInBufferSizeInfo", 1, "FDwfAnalogInBufferSizeInfo(@, null, *)", Mode::Record,
     2, apply},
    {589, "FDwfAnalogInTriggerSourceSet", 1, "FDwfAnalogInTriggerSourceSet(@, 0)", Mode::Single, 12,
     apply},
    {593, "FDwfAnalogInChannelOffsetSet", 1, "FDwfAnalogInChannelOffsetSet(@, -1, 0)", Mode::Record,
     1, apply},
    {599, "FDwfAnalogInBufferSizeSet", 1, "FDwfAnalogInBufferSizeSet(@, 8192)", Mode::Record, 2,
     apply},
    {603, "FDwfAnalogInAcquisitionModeSet", 1, "FDwfAnalogInAcquisitionModeSet(@, 3)", Mode::Record,
     12, apply},
    {607, "FDwfAnalogInFrequencyGet", 1, "FDwfAnalogInFrequencyGet(@, *)", Mode::Record, 1, apply},
    {610, "FDwfAnalogInRecordLengthSet", 1, "FDwfAnalogInRecordLengthSet(@, 0.01)", Mode::Record, 2,
     apply},
    {616, "FDwfAnalogInBufferSizeSet", 1, "FDwfAnalogInBufferSizeSet(@, 1000)", Mode::Single, 12,
     apply},
    {619, "FDwfAnalogInAcquisitionModeSet", 1, "FDwfAnalogInAcquisitionModeSet(@, 0)", Mode::Single,
     1, apply},
    {698, "FDwfAnalogInTriggerSourceSet", 2, "FDwfAnalogInTriggerSourceSet(@, 2)", Mode::Single, 2,
     apply},
    {700, "FDwfAnalogInTriggerAutoTimeoutSet", 1, "FDwfAnalogInTriggerAutoTimeoutSet(@, 10)",
     Mode::Record, 12, apply},
    {702, "FDwfAnalogInTriggerHoldOffSet", 1, "FDwfAnalogInTriggerHoldOffSet(@, 0)", Mode::Single,
     1, apply},
    {704, "FDwfAnalogInTriggerTypeSet", 1, "FDwfAnalogInTriggerTypeSet(@, 0)", Mode::Single, 2,
     apply},
    {706, "FDwfAnalogInTriggerChannelSet", 1, "FDwfAnalogInTriggerChannelSet(@, 0)", Mode::Record,
     12, apply},
    {708, "FDwfAnalogInTriggerConditionSet", 1, "FDwfAnalogInTriggerConditionSet(@, 1)",
     Mode::Single, 1, apply},
    {710, "FDwfAnalogInTriggerLevelSet", 1, "FDwfAnalogInTriggerLevelSet(@, 0.5)", Mode::Single, 2,
     apply},
    {712, "FDwfAnalogInTriggerHysteresisSet", 1, "FDwfAnalogInTriggerHysteresisSet(@, 0.1)",
     Mode::Record, 12, apply},

    // The probe is the first FDwfAnalogInStatus of "in", so the polls count from 2.
    {354, "FDwfAnalogInConfigure", 1, "FDwfAnalogInConfigure(@, 0, 1)", Mode::Single, 1,
     acquisition},
    {354, "FDwfAnalogInConfigure", 1, "FDwfAnalogInConfigure(@, 0, 1)", Mode::Record, 12,
     acquisition},
    {358, "FDwfAnalogInAcquisitionModeGet", 1, "FDwfAnalogInAcquisitionModeGet(@, *)", Mode::Single,
     2, acquisition},
    {358, "FDwfAnalogInAcquisitionModeGet", 1, "FDwfAnalogInAcquisitionModeGet(@, *)", Mode::Record,
     1, acquisition},
    {364, "FDwfAnalogInStatus", 2, "FDwfAnalogInStatus(@, 1, *)", Mode::Single, 12, acquisition},
    {364, "FDwfAnalogInStatus", 3, "FDwfAnalogInStatus(@, 1, *)", Mode::Single, 1, acquisition},
    {374, "FDwfAnalogInStatusData", 1, "FDwfAnalogInStatusData(@, 1, *, 1000)", Mode::Single, 12,
     acquisition},
    {378, "FDwfAnalogInStatusData", 2, "FDwfAnalogInStatusData(@, 0, *, 1000)", Mode::Single, 12,
     acquisition},
    {383, "FDwfAnalogInStatusData", 1, "FDwfAnalogInStatusData(@, 1, *, 1000)", Mode::Single, 1,
     acquisition},
    {388, "FDwfAnalogInStatusData", 1, "FDwfAnalogInStatusData(@, 0, *, 1000)", Mode::Single, 2,
     acquisition},
    {399, "FDwfAnalogInStatus", 2, "FDwfAnalogInStatus(@, 1, *)", Mode::Record, 1, acquisition},
    {399, "FDwfAnalogInStatus", 6, "FDwfAnalogInStatus(@, 1, *)", Mode::Record, 2, acquisition},
    {407, "FDwfAnalogInStatusRecord", 1, "FDwfAnalogInStatusRecord(@, *, *, *)", Mode::Record, 1,
     acquisition},
    {407, "FDwfAnalogInStatusRecord", 3, "FDwfAnalogInStatusRecord(@, *, *, *)", Mode::Record, 12,
     acquisition},
    {425, "FDwfAnalogInStatusData", 1, "FDwfAnalogInStatusData(@, 1, *, ", Mode::Record, 12,
     acquisition},
    {425, "FDwfAnalogInStatusData", 3, "FDwfAnalogInStatusData(@, 1, *, ", Mode::Record, 12,
     acquisition},
    {429, "FDwfAnalogInStatusData", 2, "FDwfAnalogInStatusData(@, 0, *, ", Mode::Record, 12,
     acquisition},
    {434, "FDwfAnalogInStatusData", 2, "FDwfAnalogInStatusData(@, 1, *, ", Mode::Record, 1,
     acquisition},
    {439, "FDwfAnalogInStatusData", 1, "FDwfAnalogInStatusData(@, 0, *, ", Mode::Record, 2,
     acquisition},

    {472, "FDwfAnalogOutNodePlayData", 1, "FDwfAnalogOutNodePlayData(@, 1, 0, [0.05x4096], 4096)",
     Mode::Single, 1, outputLevel},
    {472, "FDwfAnalogOutNodePlayData", 1, "FDwfAnalogOutNodePlayData(@, 1, 0, [0.05x4096], 4096)",
     Mode::Record, 2, replay},
    {481, "FDwfAnalogIOStatus", 1, "FDwfAnalogIOStatus(@)", Mode::Single, 1, aioListing},
    {484, "FDwfAnalogIOChannelCount", 1, "FDwfAnalogIOChannelCount(@, *)", Mode::Record, 12,
     aioListing},
    {486, "FDwfAnalogIOChannelInfo", 1, "FDwfAnalogIOChannelInfo(@, 0, *)", Mode::Single, 1,
     aioListing},
    {487, "FDwfAnalogIOChannelNodeStatus", 3, "FDwfAnalogIOChannelNodeStatus(@, 1, 0, *)",
     Mode::Record, 12, aioListing},
    {912, "FDwfAnalogIOChannelCount", 1, "FDwfAnalogIOChannelCount(@, *)", Mode::Single, 1,
     nodeAccess},
    {914, "FDwfAnalogIOChannelInfo", 1, "FDwfAnalogIOChannelInfo(@, 0, *)", Mode::Record, 2,
     nodeAccess},
    {911, "FDwfAnalogIOStatus", 1, "FDwfAnalogIOStatus(@)", Mode::Single, 12, nodeReading},
    {916, "FDwfAnalogIOChannelNodeStatus", 1, "FDwfAnalogIOChannelNodeStatus(@, 0, 1, *)",
     Mode::Single, 2, nodeReading},
    {925, "FDwfAnalogIOChannelNodeSetInfo", 1, "FDwfAnalogIOChannelNodeSetInfo(@, 0, 1, *, *, *)",
     Mode::Record, 1, nodeSetting},
    {929, "FDwfAnalogIOChannelNodeSet", 1, "FDwfAnalogIOChannelNodeSet(@, 0, 1, 2.5)", Mode::Single,
     12, nodeSetting},
    // After the bring-up's two supply enables.
    {931, "FDwfAnalogIOChannelNodeSet", 3, "FDwfAnalogIOChannelNodeSet(@, 0, 1, 2.5)", Mode::Record,
     1, nodeReplay},
    {545, "FDwfDeviceCloseAll", 1, "FDwfDeviceCloseAll()", Mode::Single, 1, unload},
    {107, "FDwfGetVersion", 1, "FDwfGetVersion(*)", Mode::Single, 12, version},
};

// The command that meets the fault on the roads that any command takes.
enum class Command { Configure, In, Out, Aio };
const char* const commandNames[] = {"Configure", "In", "Out", "Aio"};

struct Case {
    const Site* site;
    Path path;
    Command command;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.site->operation << " call " << c.site->nth << " at " << c.site->position << " on "
        << pathNames[static_cast<int>(c.path)];
}

// Every site on each of its roads; the roads that any command takes see the four in turn.
std::vector<Case> sweepCases() {
    std::vector<Case> cases;
    int turn = 0;
    for (const Site& site : sites) {
        for (Path path : site.paths) {
            cases.push_back({&site, path, static_cast<Command>(turn++ % 4)});
        }
    }
    return cases;
}

bool commandVaries(Path path) {
    return path == Path::FirstCall || path == Path::Reopen || path == Path::ReopenApply ||
           path == Path::ReopenReplay || path == Path::ReopenNodeReplay;
}

int sampleCount(Mode mode) {
    return mode == Mode::Single ? 1000 : 20000;
}

// The settings the failing command applies, and others of the same sample count that were
// there before; both fit the mode.
HostOutcome configureNew(Mode mode) {
    return configure(sampleCount(mode), 2e6, 25, "minmax", 2, "falling", 0.5);
}
HostOutcome configurePrevious(Mode mode) {
    return configure(sampleCount(mode), 1e6, 2.5, "average");
}

int handleOf(Path path) {
    return path == Path::Reopen || path == Path::ReopenApply || path == Path::ReopenReplay ||
                   path == Path::ReopenNodeReplay
               ? 2
               : 1;
}

std::string withHandle(std::string line, int handle) {
    size_t at = line.find('@');
    return at == std::string::npos ? line : line.replace(at, 1, std::to_string(handle));
}

// What the failure leaves, as the next calls show it.
struct Aftermath {
    bool configured;             // "in" acquires rather than raising the not-configured error
    bool reopens;                // the next call opens and brings up the instrument
    std::vector<int> sleepsOfIn; // the waits of that "in"
    bool configureApplies;       // then "configure" with the new settings applies and waits
};

Aftermath aftermathOf(Path path) {
    switch (path) {
    case Path::FirstCall:
    case Path::Unload:
        return {false, true, {100}, true};
    case Path::Reopen:
        return {true, true, {100, 3000}, false};
    case Path::FirstConfigure:
    case Path::ChangingConfigure:
    case Path::ReopenApply:
        return {false, false, {}, true};
    default:
        return {true, false, {}, false};
    }
}

void expectSamples(const HostOutcome& outcome, int readMode, int sampleCount) {
    ASSERT_FALSE(outcome.raised) << outcome.identifier << ": " << outcome.message;
    ASSERT_EQ(outcome.results.size(), readMode == 12 ? 2u : 1u);
    for (const HostOutcome::Result& result : outcome.results) {
        EXPECT_TRUE(result.present);
        EXPECT_EQ(result.rows, static_cast<size_t>(sampleCount));
        EXPECT_EQ(result.columns, 1u);
    }
}

class FaultSweep : public ModuleTest, public ::testing::WithParamInterface<Case> {
  protected:
    // The positive supply's voltage.
    HostOutcome setSupply() {
        return hostCall(0, {argText("aio"), argDouble(0), argDouble(1), argDouble(2.5)});
    }

    const Site& site() { return *GetParam().site; }

    // Brings the module to where the failing command starts.
    void prepare() {
        sineOnBothInputs();
        switch (GetParam().path) {
        case Path::FirstCall:
        case Path::FirstConfigure:
            break;
        case Path::ChangingConfigure:
            ASSERT_FALSE(configurePrevious(site().mode).raised);
            break;
        case Path::Reopen:
        case Path::ReopenApply:
            ASSERT_FALSE(configureNew(site().mode).raised);
            dwfsimUnplug();
            dwfsimPlug();
            break;
        case Path::ReopenReplay:
            ASSERT_FALSE(configureNew(site().mode).raised);
            ASSERT_FALSE(out(1, 0.25).raised);
            dwfsimUnplug();
            dwfsimPlug();
            break;
        case Path::ReopenNodeReplay:
            ASSERT_FALSE(configureNew(site().mode).raised);
            ASSERT_FALSE(setSupply().raised);
            dwfsimUnplug();
            dwfsimPlug();
            break;
        case Path::Acquisition:
        case Path::OutputLevel:
        case Path::Listing:
        case Path::Unload:
        case Path::Version:
        case Path::NodeReading:
        case Path::NodeSetting:
            ASSERT_FALSE(configureNew(site().mode).raised);
            break;
        }
    }

    HostOutcome run(Command command) {
        switch (command) {
        case Command::Configure:
            return configureNew(site().mode);
        case Command::In:
            return in(site().readMode);
        case Command::Out:
            return out(1, 0.25);
        case Command::Aio:
            return aio();
        }
        return {};
    }

    // The failing command.
    HostOutcome act() {
        switch (GetParam().path) {
        case Path::FirstConfigure:
        case Path::ChangingConfigure:
            return configureNew(site().mode);
        case Path::Acquisition:
            return in(site().readMode);
        case Path::OutputLevel:
            return out(1, 0.25);
        case Path::Listing:
            return aio();
        case Path::Unload:
            return hostUnload();
        case Path::Version:
            return hostCall(2, {argText("version")});
        case Path::NodeReading:
            return hostCall(1, {argText("aio"), argDouble(0), argDouble(1)});
        case Path::NodeSetting:
            return setSupply();
        default:
            return run(GetParam().command);
        }
    }

    // The calls a run without the fault makes up to and including the one that is to fail,
    // then the two queries of the error.
    std::vector<std::string> expectedCalls() {
        prepare();
        dwfsimClearLog();
        HostOutcome clean = act();
        EXPECT_FALSE(clean.raised) << clean.message;
        std::vector<std::string> log = simulatorLog();
        std::string call = std::string(site().operation) + "(";
        int seen = 0;
        for (size_t index = 0; index < log.size(); ++index) {
            if (log[index].rfind(call, 0) == 0 && ++seen == site().nth) {
                EXPECT_EQ(
                    log[index].rfind(withHandle(site().failingCall, handleOf(GetParam().path)), 0),
                    0u)
                    << log[index];
                std::vector<std::string> expected(log.begin(), log.begin() + index + 1);
                expected.push_back("FDwfGetLastError(*)");
                expected.push_back("FDwfGetLastErrorMsg(*)");
                return expected;
            }
        }
        ADD_FAILURE() << "the command makes no call " << site().nth << " of " << site().operation;
        return {};
    }

    void expectStateAndRecovery() {
        Aftermath after = aftermathOf(GetParam().path);
        int readMode = site().readMode;
        int samples = sampleCount(site().mode);

        dwfsimClearLog();
        hostClearSleeps();
        HostOutcome acquisition = in(readMode);
        EXPECT_EQ(reopened(simulatorLog()), after.reopens);
        EXPECT_EQ(hostSleeps(), after.sleepsOfIn);
        if (GetParam().path == Path::ReopenReplay) {
            // The level whose replay failed is played by this call.
            DwfsimState state;
            dwfsimGetState(&state);
            EXPECT_DOUBLE_EQ(state.output[1].level, 0.25);
        }
        if (GetParam().path == Path::ReopenNodeReplay) {
            // The node whose replay failed is set by this call.
            DwfsimState state;
            dwfsimGetState(&state);
            EXPECT_DOUBLE_EQ(state.analogIONode[0][1], 2.5);
        }
        if (after.configured) {
            expectSamples(acquisition, readMode, samples);
        } else {
            EXPECT_EQ(acquisition.identifier, "Function:Error:NotConfigured")
                << acquisition.message;
        }

        // Stored settings equal to the new ones make "configure" do nothing but the probe.
        dwfsimClearLog();
        hostClearSleeps();
        HostOutcome again = configureNew(site().mode);
        ASSERT_FALSE(again.raised) << again.message;
        std::vector<std::string> log = simulatorLog();
        if (after.configureApplies) {
            EXPECT_EQ(applies(log), 1);
            EXPECT_EQ(hostSleeps(), std::vector<int>{3000});
        } else {
            ASSERT_EQ(log.size(), 1u) << log.back();
            EXPECT_EQ(countCalls(log, "FDwfAnalogInStatus("), 1);
            EXPECT_TRUE(hostSleeps().empty());
        }

        expectSamples(in(readMode), readMode, samples);
        EXPECT_EQ(hostLiveArrays(), 0u);
    }
};

TEST_P(FaultSweep, RaisesTheLibraryErrorStopsThereAndRecovers) {
    const int code = 1000 + site().position;
    const std::string text = "Fault at " + std::to_string(site().position) + ".\nSecond line.";
    std::vector<std::string> expected = expectedCalls();
    ASSERT_FALSE(expected.empty());
    if (hostIsLoaded()) {
        reload();
    } else {
        hostLoad(SCOPEGATE_TESTHOST_MODULE);
    }
    dwfsimReset();

    prepare();
    dwfsimClearLog();
    ASSERT_EQ(dwfsimFail(site().operation, site().nth, code, text.c_str()), 1);
    HostOutcome failed = act();
    EXPECT_EQ(simulatorLog(), expected);
    if (GetParam().path == Path::Unload) {
        // Raising from the exit function would abort the host, so the error is printed.
        EXPECT_FALSE(failed.raised) << failed.message;
        EXPECT_EQ(failed.console, apiErrorMessage(code, text + "\n", site().position) + "\n");
        hostLoad(SCOPEGATE_TESTHOST_MODULE);
    } else {
        EXPECT_EQ(failed.identifier, "API:error");
        EXPECT_EQ(failed.message, apiErrorMessage(code, text + "\n", site().position));
        EXPECT_TRUE(failed.results.empty());
    }
    EXPECT_EQ(hostLiveArrays(), 0u);
    expectStateAndRecovery();
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    std::string name =
        "Site" + std::to_string(c.site->position) + "_" + pathNames[static_cast<int>(c.path)];
    if (commandVaries(c.path)) {
        name += std::string("_By") + commandNames[static_cast<int>(c.command)];
    }
    name += "_Call" + std::to_string(c.site->nth);
    if (c.site->mode == Mode::Record) {
        name += "_Record";
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySite, FaultSweep, ::testing::ValuesIn(sweepCases()), caseName);

// The first table's sites count among the rows of every family.
const bool siteTableRegistered = [] {
    for (const Site& site : sites) {
        registeredSweepPositions().push_back(site.position);
    }
    return true;
}();

TEST(FaultSweepCoverage, EveryCallSiteOfTheModuleHasARow) {
    CallSiteScan scan = scanCallSites(SCOPEGATE_SOURCE_DIR, moduleIndirectCallSites());
    for (const std::string& unread : scan.unread) {
        ADD_FAILURE() << unread
                      << ": a position the reading cannot follow; list it in "
                         "moduleIndirectCallSites (robust_call_sites.cpp)";
    }
    for (const std::string& stale : scan.staleIndirect) {
        ADD_FAILURE() << stale << ": listed as an indirect call site, but no raise names it";
    }
    std::set<int> covered(registeredSweepPositions().begin(), registeredSweepPositions().end());
    for (const SweepRow* row : registeredSweepRows()) {
        covered.insert(row->position);
    }
    std::string missing;
    size_t coveredCount = 0;
    for (int position : scan.positions) {
        if (covered.count(position) != 0) {
            ++coveredCount;
        } else {
            missing += " " + std::to_string(position);
        }
    }
    std::printf("fault sweep: rows for %zu of the %zu call sites the sources name\n", coveredCount,
                scan.positions.size());
    EXPECT_TRUE(missing.empty())
        << "call sites of the module without a row in any robust_fault_sweep*_test.cpp:" << missing;
    for (int position : covered) {
        EXPECT_EQ(scan.positions.count(position), 1u) << position << " names no call site";
    }
}

// The reading itself, on the sources as they are: it finds what each kind of raise names.
TEST(FaultSweepCoverage, TheReadingFindsEachKindOfRaise) {
    CallSiteScan scan = scanCallSites(SCOPEGATE_SOURCE_DIR, moduleIndirectCallSites());
    // A number given to requireSuccess; a number passed on through one and two functions
    // (stopWaveforms, indexOfSerialNumber -> readSerialNumber); raiseApiError; the worker's
    // recordLibraryFailure; an indirect site; the exit function's printed error; the second
    // position a function passes on (writeDioPins).
    for (int position : {562, 892, 1039, 1648, 1651, 1654, 374, 545, 1129, 1137}) {
        EXPECT_EQ(scan.positions.count(position), 1u) << position;
    }
    // Positions of errors that are not the library's.
    for (int position : {102, 118, 891, 895, 1612, 1646, 1647, 1655}) {
        EXPECT_EQ(scan.positions.count(position), 0u) << position;
    }
}

} // namespace

// The scope triggered by the pattern generator's start: "start" stopping the patterns, arming
// the record and only then starting them, as "in" does; and every way out of either before the
// patterns started, which plays them again, or from the next call on where that fails too.
#include "tests/unit/module_fixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

class PatternTriggerTest : public ModuleTest {};

HostOutcome configureTriggeredByPattern() {
    return hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                        argText("decimate"), argText("pattern")});
}

HostOutcome clockOnPinZero() {
    return hostCall(1, {argText("pattern"), argDouble(0), argText("clock"), argDouble(1e3)});
}

size_t indexOf(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), line) - log.begin());
}

// What FDwfDigitalOutStatus reports: 0 stopped, 3 running.
int patternState() {
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    return state.patternState;
}

TEST_F(PatternTriggerTest, StartStopsThePatternsArmsTheRecordThenStartsThem) {
    ASSERT_FALSE(configureTriggeredByPattern().raised);
    dwfsimClearLog();
    HostOutcome refused = hostCall(0, {argText("start"), argDouble(1)});
    EXPECT_EQ(refused.identifier, "Function:error");
    EXPECT_EQ(refused.message,
              functionErrorMessage("The trigger 'pattern' needs a pattern: set one with "
                                   "scopegate('pattern', pin, ...) first",
                                   1391));
    EXPECT_EQ(simulatorLog(), (std::vector<std::string>{"FDwfAnalogInStatus(1, 0, null)"}));

    ASSERT_FALSE(clockOnPinZero().raised);
    dwfsimClearLog();
    HostOutcome started = hostCall(0, {argText("start"), argDouble(1)});
    ASSERT_FALSE(started.raised) << started.message;
    std::vector<std::string> log = simulatorLog();
    size_t stop = indexOf(log, "FDwfDigitalOutConfigure(1, 0)");
    size_t arm = indexOf(log, "FDwfAnalogInConfigure(1, 0, 1)");
    size_t start = indexOf(log, "FDwfDigitalOutConfigure(1, 1)");
    ASSERT_LT(start, log.size());
    EXPECT_LT(stop, arm);
    EXPECT_LT(arm, start);
    EXPECT_EQ(log[start - 1], "FDwfAnalogInStatus(1, 1, *)");
    EXPECT_EQ(patternState(), 3);

    // The record triggered at the patterns' start: samples come at once, not after the
    // auto-timeout.
    size_t samples = 0;
    for (int attempt = 0; attempt < 2000 && samples < 2000; ++attempt) {
        HostOutcome read = hostCall(1, {argText("read")});
        ASSERT_FALSE(read.raised) << read.message;
        samples += read.results[0].values.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(samples, 2000u);
    ASSERT_FALSE(hostCall(0, {argText("stop")}).raised);
}

// A way out of an "in" or a "start" triggered by the patterns before they started.
struct WayOut {
    const char* name;
    const char* command; // "in" or "start"
    void (*arrange)();
    std::string message; // empty: the interrupt, handed back to the host
    bool restartFails;   // the patterns' start fails again on the way out
};

const std::string injected = "Injected.\n";
constexpr int triggeredState = 3;

// The probe is the first status; the stop for the trigger the first start or stop of the
// patterns.
const WayOut waysOut[] = {
    {"InArmFails", "in", [] { dwfsimFail("FDwfAnalogInConfigure", 1, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 354), false},
    {"InStatusFailsWhileArming", "in",
     [] { dwfsimFail("FDwfAnalogInStatus", 2, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 1395), false},
    {"InTriggeredBeforeArmed", "in", [] { dwfsimShowStateAtStatus(2, triggeredState); },
     functionErrorMessage("The acquisition triggered before the patterns started", 1397), false},
    {"InInterrupted", "in", [] { hostSetInterruptAfter(1); }, "", false},
    {"InStartFails", "in", [] { dwfsimFail("FDwfDigitalOutConfigure", 2, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 1399), false},
    {"InStartAndRestartFail", "in",
     [] {
         dwfsimFail("FDwfDigitalOutConfigure", 2, 7, "Injected.\n");
         dwfsimFail("FDwfDigitalOutConfigure", 3, 7, "Injected.\n");
     },
     apiErrorMessage(7, injected, 1399), true},
    {"StartBufferQueryFails", "start",
     [] { dwfsimFail("FDwfAnalogInBufferSizeInfo", 1, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 1641), false},
    {"StartArmFails", "start", [] { dwfsimFail("FDwfAnalogInConfigure", 1, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 1648), false},
    {"StartStatusFailsWhileArming", "start",
     [] { dwfsimFail("FDwfAnalogInStatus", 2, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 1395), false},
    {"StartTriggeredBeforeArmed", "start", [] { dwfsimShowStateAtStatus(2, triggeredState); },
     functionErrorMessage("The acquisition triggered before the patterns started", 1397), false},
    {"StartStartAndRestartFail", "start",
     [] {
         dwfsimFail("FDwfDigitalOutConfigure", 2, 7, "Injected.\n");
         dwfsimFail("FDwfDigitalOutConfigure", 3, 7, "Injected.\n");
     },
     apiErrorMessage(7, injected, 1399), true},
};

void PrintTo(const WayOut& wayOut, std::ostream* stream) {
    *stream << wayOut.name;
}

class PatternWayOutTest : public PatternTriggerTest,
                          public ::testing::WithParamInterface<WayOut> {};

// The clock plays again as the call leaves, or, where its start failed again, from the next
// call on, which otherwise leaves the patterns alone.
TEST_P(PatternWayOutTest, LeavesThePatternsWithoutEndPlaying) {
    const WayOut& wayOut = GetParam();
    ASSERT_FALSE(clockOnPinZero().raised);
    ASSERT_FALSE(configureTriggeredByPattern().raised);
    dwfsimClearLog();
    wayOut.arrange();
    int results = std::string(wayOut.command) == "in" ? 1 : 0;
    HostOutcome failed = hostCall(results, {argText(wayOut.command), argDouble(1)});
    if (wayOut.message.empty()) {
        EXPECT_TRUE(failed.interrupted);
    } else {
        EXPECT_EQ(failed.message, wayOut.message);
    }
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalOutConfigure(1, 0)"), 1);
    EXPECT_EQ(log.back(), "FDwfDigitalOutConfigure(1, 1)");
    EXPECT_EQ(patternState(), wayOut.restartFails ? 0 : 3);

    dwfsimClearFaults();
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    log = simulatorLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalOutConfigure(1, 1)"),
              wayOut.restartFails ? 1 : 0);
    EXPECT_EQ(patternState(), 3);
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
    EXPECT_FALSE(samples.raised) << samples.message;
}

INSTANTIATE_TEST_SUITE_P(Each, PatternWayOutTest, ::testing::ValuesIn(waysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                             return std::string(info.param.name);
                         });

// A burst is not fired by the way out: it waits, as after it played, for a call that plays it.
TEST_F(PatternTriggerTest, AWayOutLeavesABurstUnplayed) {
    ASSERT_FALSE(hostCall(1, {argText("pattern"), argDouble(0), argText("clock"), argDouble(1e3),
                              argText("cycles"), argDouble(3)})
                     .raised);
    ASSERT_FALSE(configureTriggeredByPattern().raised);
    dwfsimClearLog();
    dwfsimFail("FDwfAnalogInConfigure", 1, 7, "Injected.\n");
    EXPECT_EQ(hostCall(1, {argText("in"), argDouble(1)}).message,
              apiErrorMessage(7, injected, 354));
    dwfsimClearFaults();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalOutConfigure(1, 1)"), 0);
    EXPECT_EQ(patternState(), 0);
}

} // namespace

// "pattern" against the simulated pattern generator: the library calls of each form, the
// frequency played and its warning, the limits the instrument reports, the one run all pins
// share, 'off', the scope triggered by the patterns' start, the replay after a reconnect, and a
// clock measured by the logic analyzer.
#include "tests/unit/module_fixture.h"

#include <algorithm>
#include <functional>

namespace {

// Holds the expected limit queries and the log reading that the pattern tests share. The tests
// compare library calls as text, so the order of the calls is checked along with their arguments.
class PatternTest : public ModuleTest {
  protected:
    // The queries made before a pin is programmed, in their order. Three of them ask about the pin
    // itself; the others concern the whole generator.
    static std::vector<std::string> limitCalls(int pin) {
        std::string p = std::to_string(pin);
        return {"FDwfDigitalOutCount(1, *)",
                "FDwfDigitalOutInternalClockInfo(1, *)",
                "FDwfDigitalOutDividerInfo(1, " + p + ", *, *)",
                "FDwfDigitalOutCounterInfo(1, " + p + ", *, *)",
                "FDwfDigitalOutDataInfo(1, " + p + ", *)",
                "FDwfDigitalOutRunInfo(1, *, *)"};
    }
    static std::vector<std::string> callsAfterProbe() {
        std::vector<std::string> log = simulatorLog();
        // Leaves out the first logged call, which comes before the command's own work; the log
        // must not be empty.
        return std::vector<std::string>(log.begin() + 1, log.end());
    }
};

// One form of the command with what it must return and log. The calls for the pin and the settings
// of the shared run are kept apart because the run is written once, after the pin.
struct PatternCase {
    const char* name;
    // A function rather than a ready list, so the host arrays are created when the test runs and
    // not when the table of cases is built.
    std::function<std::vector<mxArray*>()> arguments;
    // The frequency or bit rate returned, in Hz.
    double played;
    std::vector<std::string> channelCalls; // after the limits, pin 4
    // "0" stands for an endless run. For a burst it is the cycles times the length of one cycle.
    std::string run;                       // seconds, as the log prints them
    // 0 goes with the endless run and 1 with a burst, which plays once.
    int repeat;
};

class PatternFormTest : public PatternTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternFormTest, ProgramsThePinThenStartsEveryPatternAndReturnsWhatPlays) {
    const PatternCase& form = GetParam();
    // Connects beforehand, so that the calls made on connecting are cleared away and do not mix
    // with the pattern's.
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    dwfsimClearLog();
    HostOutcome outcome = hostCall(1, form.arguments());
    ASSERT_FALSE(outcome.raised) << outcome.message;
    EXPECT_DOUBLE_EQ(outcome.results[0].values[0], form.played);
    // The frequencies in the table divide the 100 MHz clock exactly, and a result is asked for, so
    // no case has reason to warn.
    EXPECT_TRUE(outcome.warnings.empty());
    // The expected log is built in the order the command must keep: limits read, pin programmed,
    // run set, everything started. Starting last means the pin plays with its complete settings.
    std::vector<std::string> expected = limitCalls(4);
    expected.insert(expected.end(), form.channelCalls.begin(), form.channelCalls.end());
    expected.insert(expected.end(),
                    {"FDwfDigitalOutTriggerSourceSet(1, 0)",
                     "FDwfDigitalOutRunSet(1, " + form.run + ")",
                     "FDwfDigitalOutRepeatSet(1, " + std::to_string(form.repeat) + ")",
                     "FDwfDigitalOutConfigure(1, 1)"});
    EXPECT_EQ(callsAfterProbe(), expected);
}

// The calls that program pin 4 as a pulse. The period is low + high ticks of the clock after the
// divider. The initial counter gets level 1 and the high count, so the pattern begins with its
// high part; the later call takes low before high, the reverse of what one might expect.
std::vector<std::string> pulseCalls(int idle, int divider, int low, int high) {
    return {"FDwfDigitalOutEnableSet(1, 4, 1)",
            "FDwfDigitalOutOutputSet(1, 4, 0)",
            "FDwfDigitalOutTypeSet(1, 4, 0)",
            "FDwfDigitalOutIdleSet(1, 4, " + std::to_string(idle) + ")",
            "FDwfDigitalOutDividerInitSet(1, 4, 0)",
            "FDwfDigitalOutDividerSet(1, 4, " + std::to_string(divider) + ")",
            "FDwfDigitalOutCounterInitSet(1, 4, 1, " + std::to_string(high) + ")",
            "FDwfDigitalOutCounterSet(1, 4, " + std::to_string(low) + ", " + std::to_string(high) +
                ")"};
}

INSTANTIATE_TEST_SUITE_P(
    Each, PatternFormTest,
    ::testing::Values(
        PatternCase{"ClockOfOneMegahertz",
                    [] {
                        // 100 MHz / 1 MHz is 100 ticks, which split evenly into 50 low and 50 high
                        // with no dividing.
                        return std::vector<mxArray*>{argText("pattern"), argDouble(4),
                                                     argText("clock"), argDouble(1e6)};
                    },
                    1e6, pulseCalls(0, 1, 50, 50), "0", 0},
        // 1e5 ticks need a divider of 4 for the counters' 32767.
        PatternCase{"SlowClockDividesTheClock",
                    [] {
                        // The divider is chosen for the whole period, not for each half: 100000 /
                        // 32767 is 3.05, rounded up to 4. That leaves 25000 ticks, 12500 for each
                        // level. A divider of 2 would already fit each half, but not the period.
                        return std::vector<mxArray*>{argText("pattern"), argDouble(4),
                                                     argText("clock"), argDouble(1e3)};
                    },
                    1e3, pulseCalls(0, 4, 12500, 12500), "0", 0},
        PatternCase{"ClockWithDutyIdleAndCycles",
                    [] {
                        // 100 MHz / 200 kHz is 500 ticks; 25 % of them are the 125 high ones and
                        // 375 stay low. Ten periods of 5 µs make the run of 5e-05 s.
                        return std::vector<mxArray*>{
                            argText("pattern"), argDouble(4),  argText("clock"), argDouble(2e5),
                            argText("duty"),    argDouble(25), argText("idle"),  argText("z"),
                            argText("cycles"),  argDouble(10)};
                    },
                    2e5, pulseCalls(3, 1, 375, 125), "5e-05", 1},
        PatternCase{"CustomBits",
                    [] {
                        // For bits the frequency is the rate of single bits, so the divider alone
                        // sets it: 100 MHz / 1 MHz is 100. No counters are written. The idle 'low'
                        // gives 1, whereas leaving the option out gives 0.
                        return std::vector<mxArray*>{
                            argText("pattern"), argDouble(4),
                            argText("custom"),  argLogicals(1, 3, {true, false, true}),
                            argDouble(1e6),     argText("idle"),
                            argText("low")};
                    },
                    1e6,
                    {"FDwfDigitalOutEnableSet(1, 4, 1)", "FDwfDigitalOutOutputSet(1, 4, 0)",
                     "FDwfDigitalOutTypeSet(1, 4, 1)", "FDwfDigitalOutIdleSet(1, 4, 1)",
                     "FDwfDigitalOutDividerInitSet(1, 4, 0)", "FDwfDigitalOutDividerSet(1, 4, 100)",
                     "FDwfDigitalOutDataSet(1, 4, [1x3], 3)"},
                    "0",
                    0},
        PatternCase{"RandomBitsForCycles",
                    [] {
                        // A cycle of a random pattern is one bit: 100 bits at 10 MHz last 1e-05 s.
                        // The pin needs neither counters nor data.
                        return std::vector<mxArray*>{argText("pattern"), argDouble(4),
                                                     argText("random"),  argDouble(1e7),
                                                     argText("cycles"),  argDouble(100)};
                    },
                    1e7,
                    {"FDwfDigitalOutEnableSet(1, 4, 1)", "FDwfDigitalOutOutputSet(1, 4, 0)",
                     "FDwfDigitalOutTypeSet(1, 4, 2)", "FDwfDigitalOutIdleSet(1, 4, 0)",
                     "FDwfDigitalOutDividerInitSet(1, 4, 0)", "FDwfDigitalOutDividerSet(1, 4, 10)"},
                    "1e-05",
                    1}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST_F(PatternTest, AFrequencyPlayedOffByMoreThanATenthOfAPercentWarnsWithoutAResult) {
    HostOutcome warned =
        hostCall(0, {argText("pattern"), argDouble(3), argText("clock"), argDouble(40e6)});
    ASSERT_FALSE(warned.raised) << warned.message;
    EXPECT_EQ(warningsOf(warned),
              (std::vector<std::string>{"Function:Warning:PatternFrequency: The pattern plays "
                                        "33.3333 MHz, not the 40 MHz asked"}));
    // 30 kHz plays as 100 MHz / 3333, 0.01 % off.
    HostOutcome close =
        hostCall(0, {argText("pattern"), argDouble(3), argText("clock"), argDouble(3e4)});
    EXPECT_TRUE(close.warnings.empty());
    // With a result the caller receives the real frequency, and the warning is left out.
    HostOutcome asked =
        hostCall(1, {argText("pattern"), argDouble(3), argText("clock"), argDouble(40e6)});
    EXPECT_TRUE(asked.warnings.empty());
    EXPECT_DOUBLE_EQ(asked.results[0].values[0], 1e8 / 3);
}

// The bounds in the messages are worked out from the reported limits and the 100 MHz clock. A
// refused call may read limits but must leave the generator as it was, which the log check at the
// end proves for each case.
TEST_F(PatternTest, LimitsComeFromTheInstrumentAndRefuseBeforeAnythingIsSet) {
    struct Refusal {
        std::function<std::vector<mxArray*>()> arguments;
        const char* identifier;
        std::string message;
    };
    std::vector<Refusal> refusals = {
        {[] {
             // A clock needs at least one high and one low tick, hence the upper bound of 50 MHz.
             // The lower one needs both the largest divider and the longest count.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("clock"),
                                          argDouble(60e6)};
         },
         "Value:error",
         valueErrorMessage("Frequency must lie within 1.42113e-06 Hz and 50 MHz", 1345)},
        {[] {
             // Random bits have no counter to stretch them, so the lowest rate is far above a
             // clock's lowest frequency; the highest is one bit per tick, 100 MHz.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("random"),
                                          argDouble(1e-3)};
         },
         "Value:error", valueErrorMessage("Rate must lie within 0.0465661 Hz and 100 MHz", 1345)},
        {[] {
             // One bit more than the pin's memory holds.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("custom"),
                                          argLogicals(1, 1025, std::vector<bool>(1025, true)),
                                          argDouble(1e3)};
         },
         "Value:error",
         valueErrorMessage("Bits must number from 1 to 1024 on this instrument", 1347)},
        {[] {
             // The length is reckoned from the frequency really played. 1 Hz needs the divider
             // 3052 and 32765 ticks, together 99998780 ticks of the 100 MHz clock, or 0.9999878 s.
             // A hundred of those make 99.9988 s, not 100 s, and exceed the longest run.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1),      argText("clock"),
                                          argDouble(1),       argText("cycles"), argDouble(100)};
         },
         "Value:error",
         valueErrorMessage("Cycles must play for 0 s to 42.9497 s: 100 cycles play 99.9988 s",
                           1348)},
    };
    // Connecting first keeps its calls, which may include settings, out of the logs examined
    // below.
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    for (Refusal& refusal : refusals) {
        dwfsimClearLog();
        HostOutcome outcome = hostCall(0, refusal.arguments());
        EXPECT_EQ(outcome.identifier, refusal.identifier);
        EXPECT_EQ(outcome.message, refusal.message);
        for (const std::string& line : simulatorLog()) {
            // Matches the end of the function name with its bracket, so every kind of setting call
            // is caught, such as an enable or a divider, while the Info queries pass.
            EXPECT_TRUE(line.find("Set(") == std::string::npos &&
                        line.find("Configure(") == std::string::npos)
                << line;
        }
    }
}

// The run length belongs to the generator, not to a pin. Pin 0 plays 2 cycles at 1 kHz, a run of 2
// ms, and a pattern on another pin must have the same length to be accepted.
TEST_F(PatternTest, EveryPinSharesOneRun) {
    ASSERT_FALSE(hostCall(1, {argText("pattern"), argDouble(0), argText("clock"), argDouble(1e3),
                              argText("cycles"), argDouble(2)})
                     .raised);
    // An endless run differs from the 2 ms burst, so starting this one would change what pin 0
    // plays.
    HostOutcome endless =
        hostCall(1, {argText("pattern"), argDouble(1), argText("clock"), argDouble(1e3)});
    EXPECT_EQ(endless.identifier, "Function:error");
    EXPECT_EQ(endless.message,
              functionErrorMessage("The patterns play one run together: the others play a burst "
                                   "of other length, so end them first or give the same cycles",
                                   1349));
    // The same run is welcome, and the pin's own pattern may change its run.
    EXPECT_FALSE(hostCall(1, {argText("pattern"), argDouble(1), argText("custom"),
                              argLogicals(1, 2, {true, false}), argDouble(1e3), argText("cycles"),
                              argDouble(1)})
                     .raised);
    // Pin 0 can go from a burst to an endless run only when no other pin shares the run, so pin 1
    // is ended first.
    ASSERT_FALSE(hostCall(0, {argText("pattern"), argDouble(1), argText("off")}).raised);
    EXPECT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(0), argText("clock"), argDouble(1e3)}).raised);
}

// There is one start and stop for all pins. Ending a pin therefore stops everything, disables that
// pin and starts the rest again, which keeps the remaining patterns in step with each other.
TEST_F(PatternTest, OffEndsOnePinOrAllAndTheOthersPlayOnTogether) {
    for (double pin : {2.0, 5.0}) {
        ASSERT_FALSE(
            hostCall(1, {argText("pattern"), argDouble(pin), argText("clock"), argDouble(1e3)})
                .raised);
    }
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("pattern"), argDouble(2), argText("off")}).raised);
    EXPECT_EQ(callsAfterProbe(), (std::vector<std::string>{"FDwfDigitalOutConfigure(1, 0)",
                                                           "FDwfDigitalOutEnableSet(1, 2, 0)",
                                                           "FDwfDigitalOutConfigure(1, 1)"}));
    dwfsimClearLog();
    // Without a pin number every remaining pattern ends. Pin 5 is the last one, so nothing is left
    // to start and the second configure call is absent.
    ASSERT_FALSE(hostCall(0, {argText("pattern"), argText("off")}).raised);
    EXPECT_EQ(callsAfterProbe(), (std::vector<std::string>{"FDwfDigitalOutConfigure(1, 0)",
                                                           "FDwfDigitalOutEnableSet(1, 5, 0)"}));
    // The pin goes back to its dio state.
    ASSERT_FALSE(hostCall(0, {argText("dio"), argDouble(5), argDouble(1)}).raised);
    HostOutcome levels = hostCall(1, {argText("dio")});
    EXPECT_EQ(levels.results[0].values[5], 1.0);
}

// Ties the generator and the logic analyzer together. At 10 MHz a 100 kHz clock has 100 samples
// per period, of which 30 % duty makes 30 high.
TEST_F(PatternTest, AClockIsCapturedAtItsFrequencyAndDuty) {
    ASSERT_FALSE(hostCall(1, {argText("pattern"), argDouble(9), argText("clock"), argDouble(1e5),
                              argText("duty"), argDouble(30)})
                     .raised);
    ASSERT_FALSE(hostCall(1, {argText("logic"), argDouble(2000), argDouble(1e7), argDouble(9),
                              argText("rising")})
                     .raised);
    HostOutcome capture = hostCall(1, {argText("capture"), argDoubles(1, 1, {9})});
    ASSERT_FALSE(capture.raised) << capture.message;
    const std::vector<double>& bits = capture.results[0].values;
    ASSERT_EQ(bits.size(), 2000u);
    // The trigger's rising edge at the middle: sample 1000 is the first high one; then 30
    // samples high and 70 low, period after period.
    for (size_t k = 1000; k < 2000; ++k) {
        // The remainder gives the place within the period: sample 1029 is the last high one, 1030
        // the first low and 1100 high again. The assertion stops at the first wrong sample instead
        // of reporting up to a thousand.
        ASSERT_EQ(bits[k], (k - 1000) % 100 < 30 ? 1.0 : 0.0) << "sample " << k;
    }
    // The sample just before the trigger must be low, or sample 1000 would not be a rising edge.
    EXPECT_EQ(bits[999], 0.0);
}

// The trigger is the start of the patterns, so patterns that already run would have passed it
// before the scope could see it. An acquisition must stop them, arm the scope and start them
// again, in that order.
TEST_F(PatternTest, ThePatternTriggerStartsThePatternsOnceTheScopeIsArmed) {
    ASSERT_FALSE(hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                              argText("decimate"), argText("pattern")})
                     .raised);
    std::vector<std::string> configured = simulatorLog();
    EXPECT_NE(std::find(configured.begin(), configured.end(), "FDwfAnalogInTriggerSourceSet(1, 6)"),
              configured.end());
    // Configuring the trigger is allowed with no pattern set; the refusal comes when samples are
    // asked for, as the trigger could then not occur.
    HostOutcome refused = hostCall(1, {argText("in"), argDouble(1)});
    EXPECT_EQ(refused.message,
              functionErrorMessage("The trigger 'pattern' needs a pattern: set one with "
                                   "scopegate('pattern', pin, ...) first",
                                   1391));
    ASSERT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(0), argText("clock"), argDouble(1e3)}).raised);
    dwfsimClearLog();
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
    ASSERT_FALSE(samples.raised) << samples.message;
    std::vector<std::string> log = simulatorLog();
    // Gives the position of the first matching line, or the length of the log if there is none.
    auto at = [&log](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    auto stop = at("FDwfDigitalOutConfigure(1, 0)");
    auto arm = at("FDwfAnalogInConfigure(1, 0, 1)");
    auto start = at("FDwfDigitalOutConfigure(1, 1)");
    // Checks that the start was logged at all. Together with the two comparisons below it covers
    // the other lines too, as a missing one would have the largest position and break the order.
    ASSERT_LT(start, static_cast<long>(log.size()));
    EXPECT_LT(stop, arm);
    EXPECT_LT(arm, start);
    // The call right before the start must be a status read: the patterns wait until the scope has
    // been asked for its state after arming.
    EXPECT_EQ(log[start - 1], "FDwfAnalogInStatus(1, 1, *)");
}

// The replay restores pin 4 but leaves out pin 6, which the call is about to program anew;
// otherwise its old random bits would appear on the pin for a moment.
TEST_F(PatternTest, ReconnectPlaysEveryPatternAgainExceptOnThePinTheCallSets) {
    ASSERT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(4), argText("clock"), argDouble(1e6)}).raised);
    ASSERT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(6), argText("random"), argDouble(1e6)}).raised);
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    ASSERT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(6), argText("clock"), argDouble(2e6)}).raised);
    std::vector<std::string> log = simulatorLog();
    auto first = std::find(log.begin(), log.end(), "FDwfDigitalOutEnableSet(2, 4, 1)");
    ASSERT_NE(first, log.end());
    // Eight calls program the pin and four set and start the shared run. Pin 4 therefore plays
    // again before the call's own work on pin 6 begins.
    std::vector<std::string> replay(first, first + 12);
    EXPECT_EQ(
        replay,
        (std::vector<std::string>{
            "FDwfDigitalOutEnableSet(2, 4, 1)", "FDwfDigitalOutOutputSet(2, 4, 0)",
            "FDwfDigitalOutTypeSet(2, 4, 0)", "FDwfDigitalOutIdleSet(2, 4, 0)",
            "FDwfDigitalOutDividerInitSet(2, 4, 0)", "FDwfDigitalOutDividerSet(2, 4, 1)",
            "FDwfDigitalOutCounterInitSet(2, 4, 1, 50)", "FDwfDigitalOutCounterSet(2, 4, 50, 50)",
            "FDwfDigitalOutTriggerSourceSet(2, 0)", "FDwfDigitalOutRunSet(2, 0)",
            "FDwfDigitalOutRepeatSet(2, 0)", "FDwfDigitalOutConfigure(2, 1)"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalOutTypeSet(2, 6, 2)"), 0)
        << "the old random pattern of pin 6 is never played";
    // The one clock type set on pin 6 is that of the call itself.
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalOutTypeSet(2, 6, 0)"), 1);
}

// An endless pattern is meant to go on after a reconnect, but a burst started again would send its
// pulses a second time. The replay thus writes its settings and omits the start.
TEST_F(PatternTest, ABurstIsSetUpAgainButNotPlayedByTheReplay) {
    ASSERT_FALSE(hostCall(1, {argText("pattern"), argDouble(4), argText("clock"), argDouble(1e6),
                              argText("cycles"), argDouble(3)})
                     .raised);
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    // This command does not concern the patterns, so whatever is logged for them comes from the
    // replay.
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    std::vector<std::string> log = simulatorLog();
    // Three periods of 1 µs give the 3e-06 s.
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalOutRunSet(2, 3e-06)"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalOutConfigure(2, 1)"), 0);
}

// Starting a pattern and ending all of them must both be accepted while the scope streams, and the
// stream must still stop normally afterwards.
TEST_F(PatternTest, WorksDuringAStream) {
    ASSERT_FALSE(configure(1000, 1e5, 2.5, "decimate").raised);
    ASSERT_FALSE(hostCall(0, {argText("start"), argDouble(1)}).raised);
    HostOutcome played =
        hostCall(1, {argText("pattern"), argDouble(4), argText("clock"), argDouble(1e6)});
    EXPECT_FALSE(played.raised) << played.message;
    EXPECT_FALSE(hostCall(0, {argText("pattern"), argText("off")}).raised);
    ASSERT_FALSE(hostCall(0, {argText("stop")}).raised);
}

} // namespace

// "logic" and "capture" against the simulated logic analyzer: the settings each form writes,
// the results' classes and shapes, the trigger at the middle of a piece, records with their lost
// samples, 'arm', the mixed-signal capture that follows "in", Ctrl-C, the stream rule and the
// replay after a reconnect.
#include "tests/unit/module_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Drives logic and capture through hostCall against a simulated device and checks both sides: the
// library calls in the simulator's log and the arrays that come back. In the usual path a pattern
// or dio call puts known levels on the pins, logic sets the capture up, and capture runs and reads
// it. The order matters: capture reports NotConfigured until logic has succeeded, and one that
// follows 'in' also needs a triggered scope acquisition first. A setup stays in force for several
// captures, and dwfsimClearLog separates the calls of the preparation from those under test.
class CaptureTest : public ModuleTest {
  public:
    // The form without a trigger. Like the helpers below it returns the outcome unchecked, so a
    // test can examine a failure as well as a result.
    static HostOutcome logic(double samples, double rate) {
        return hostCall(1, {argText("logic"), argDouble(samples), argDouble(rate)});
    }
    // Adds a trigger pin and one of the words rising, falling, either, high and low.
    static HostOutcome logicOn(double samples, double rate, double pin, const char* condition) {
        return hostCall(1, {argText("logic"), argDouble(samples), argDouble(rate), argDouble(pin),
                            argText(condition)});
    }
    // 'in' stands in place of pin and condition: the scope's trigger then starts this capture.
    static HostOutcome logicFollowingIn(double samples, double rate) {
        return hostCall(1, {argText("logic"), argDouble(samples), argDouble(rate), argText("in")});
    }
    // Asks for one result, with a column for each pin in the order given. The form that returns
    // words and lost marks is called through hostCall directly.
    static HostOutcome capturePins(const std::vector<double>& pins) {
        return hostCall(1, {argText("capture"), argDoubles(1, pins.size(), pins)});
    }
    // Leaves duty and idle at their defaults; the tests count on equal high and low halves.
    static HostOutcome clock(double pin, double frequency) {
        return hostCall(
            1, {argText("pattern"), argDouble(pin), argText("clock"), argDouble(frequency)});
    }
    // Drops the first logged call, the status probe that a command makes before its own work. The
    // log must hold at least one entry.
    static std::vector<std::string> callsAfterProbe() {
        std::vector<std::string> log = simulatorLog();
        return std::vector<std::string>(log.begin() + 1, log.end());
    }
};

// The limits logic asks for before it writes a setting. They are compared in this order; an
// asterisk stands where the call takes a pointer.
const std::vector<std::string> limitCalls = {
    "FDwfDigitalInInternalClockInfo(1, *)", "FDwfDigitalInDividerInfo(1, *)",
    "FDwfDigitalInBufferSizeInfo(1, *)", "FDwfDigitalInTriggerPositionInfo(1, *)",
    "FDwfDigitalInBitsInfo(1, *)"};

// One form of logic with the rate and the library calls it must lead to.
struct LogicCase {
    const char* name;
    // Deferred, so the command runs inside the test, after the log has been cleared.
    std::function<HostOutcome()> call;
    // The rate in effect, which differs from the one asked for where the clock does not divide
    // evenly.
    double rate;
    std::vector<std::string> settings; // after the limits
};

class LogicFormTest : public CaptureTest, public ::testing::WithParamInterface<LogicCase> {};

// Spells out the calls logic must make, in order. The masks are low, high, rising and falling,
// with one bit per pin: rising on DIO 3 is 1 << 3 = 8 in third place, "0, 0, 8, 0". The count
// after is the number of samples from the trigger on: 501 of 1001 in a piece, but all 10000 in a
// record.
std::vector<std::string> settingCalls(int divider, const std::string& buffer,
                                      const std::string& mode, int source, const std::string& masks,
                                      int after, bool recorded, int timeout) {
    // These calls do not depend on the form, apart from the divider. The format of 16 bits gives
    // one word per sample, with a bit for each of the 16 pins.
    std::vector<std::string> calls = {"FDwfDigitalInClockSourceSet(1, 0)",
                                      "FDwfDigitalInDividerSet(1, " + std::to_string(divider) + ")",
                                      "FDwfDigitalInSampleFormatSet(1, 16)",
                                      "FDwfDigitalInSampleModeSet(1, 0)"};
    // An untriggered form still writes source 0 and empty masks, which removes the trigger of an
    // earlier logic call.
    calls.insert(calls.end(),
                 {"FDwfDigitalInBufferSizeSet(1, " + buffer + ")",
                  "FDwfDigitalInAcquisitionModeSet(1, " + mode + ")",
                  "FDwfDigitalInTriggerSourceSet(1, " + std::to_string(source) + ")",
                  "FDwfDigitalInTriggerSet(1, " + masks + ")", "FDwfDigitalInTriggerSlopeSet(1, 0)",
                  "FDwfDigitalInTriggerPositionSet(1, " + std::to_string(after) + ")"});
    // Only a record writes a prefill: 0, as it keeps nothing from before the trigger.
    if (recorded) {
        calls.push_back("FDwfDigitalInTriggerPrefillSet(1, 0)");
    }
    // Comes last in either case; it is 0 without a trigger and 10 with one.
    calls.push_back("FDwfDigitalInTriggerAutoTimeoutSet(1, " + std::to_string(timeout) + ")");
    return calls;
}

TEST_P(LogicFormTest, WritesEverySettingAndReturnsTheRateSet) {
    const LogicCase& form = GetParam();
    // An unrelated command goes first and its log is discarded, so what a session's first command
    // logs does not mix with the calls of logic.
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    dwfsimClearLog();
    HostOutcome outcome = form.call();
    ASSERT_FALSE(outcome.raised) << outcome.message;
    // The result is the rate the divider really gives, not the rate requested.
    EXPECT_DOUBLE_EQ(outcome.results[0].values[0], form.rate);
    EXPECT_EQ(outcome.console, "");
    std::vector<std::string> expected = limitCalls;
    expected.insert(expected.end(), form.settings.begin(), form.settings.end());
    // Compares the whole list, so an extra, absent or reordered call fails too.
    EXPECT_EQ(callsAfterProbe(), expected);
}

// At 3 MHz the clock of 100 MHz would need a divider of 33.3; 33 is set, and the rate returned is
// 1e8 / 33, about 3.03 MHz. With 1001 samples, 500 come before the trigger and 501 from it on.
// 10000 samples exceed the buffer of 4096, so the mode changes from 0 to 3, a record. Source 3
// goes with the pin conditions, source 2 with 'in'; there 4096 samples just fit one piece.
INSTANTIATE_TEST_SUITE_P(
    Each, LogicFormTest,
    ::testing::Values(
        LogicCase{"UntriggeredPieceBeginsAtOnce", [] { return CaptureTest::logic(1000, 3e6); },
                  1e8 / 33, settingCalls(33, "1000", "0", 0, "0, 0, 0, 0", 1000, false, 0)},
        LogicCase{"RisingEdgeAtTheMiddle",
                  [] { return CaptureTest::logicOn(1001, 1e6, 3, "rising"); }, 1e6,
                  settingCalls(100, "1001", "0", 3, "0, 0, 8, 0", 501, false, 10)},
        LogicCase{"FallingEdge", [] { return CaptureTest::logicOn(100, 1e6, 15, "falling"); }, 1e6,
                  settingCalls(100, "100", "0", 3, "0, 0, 0, 32768", 50, false, 10)},
        LogicCase{"EitherEdge", [] { return CaptureTest::logicOn(100, 1e6, 0, "either"); }, 1e6,
                  settingCalls(100, "100", "0", 3, "0, 0, 1, 1", 50, false, 10)},
        LogicCase{"HighLevel", [] { return CaptureTest::logicOn(100, 1e6, 1, "high"); }, 1e6,
                  settingCalls(100, "100", "0", 3, "0, 2, 0, 0", 50, false, 10)},
        LogicCase{"LowLevel", [] { return CaptureTest::logicOn(100, 1e6, 2, "low"); }, 1e6,
                  settingCalls(100, "100", "0", 3, "4, 0, 0, 0", 50, false, 10)},
        LogicCase{"BeyondTheBufferRecordsFromTheTrigger",
                  [] { return CaptureTest::logicOn(10000, 1e6, 2, "rising"); }, 1e6,
                  settingCalls(100, "4096", "3", 3, "0, 0, 4, 0", 10000, true, 10)},
        LogicCase{"FollowingInTakesTheScopesDetector",
                  [] { return CaptureTest::logicFollowingIn(4096, 1e8); }, 1e8,
                  settingCalls(1, "4096", "0", 2, "0, 0, 0, 0", 2048, false, 10)}),
    [](const ::testing::TestParamInfo<LogicCase>& info) { return std::string(info.param.name); });

TEST_F(CaptureTest, RatesAndSamplesAreHeldToTheInstrumentsLimits) {
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    dwfsimClearLog();
    // Twice the clock, which no whole divider can reach. The lower limit in the message is 100 MHz
    // / 2^31.
    HostOutcome fast = logic(100, 2e8);
    EXPECT_EQ(fast.message, valueErrorMessage("Rate must lie within 0.0465661 Hz and 100 MHz: the "
                                              "clock of 100 MHz divided by a whole number",
                                              1233));
    // One sample more than the buffer. With a pin trigger this would become a record; after 'in'
    // there is no such way out.
    HostOutcome mixed = logicFollowingIn(4097, 1e6);
    EXPECT_EQ(mixed.message,
              valueErrorMessage("A capture that follows 'in' is taken in one piece: at most 4096 "
                                "samples",
                                1235));
    // Setters have "Set(" in their logged name and limit queries "Info(", so the refused calls may
    // ask for limits but must change nothing.
    for (const std::string& line : simulatorLog()) {
        EXPECT_EQ(line.find("Set("), std::string::npos) << line;
    }
    // Neither refused call may count as a setup, so capture still finds none.
    HostOutcome capture = hostCall(1, {argText("capture")});
    EXPECT_EQ(capture.identifier, "Function:Error:NotConfigured");
    EXPECT_EQ(capture.message, "The device is not configured, you may want to run the config "
                               "first");
}

TEST_F(CaptureTest, ReturnsWordsLostMarksAndPinColumns) {
    // Pins 0, 5 and 15 high give the word 1 + 32 + 32768 = 32801, or 0x8021.
    ASSERT_FALSE(hostCall(0, {argText("dio"), argDoubles(1, 3, {0, 5, 15}), argDouble(1)}).raised);
    ASSERT_FALSE(logic(300, 1e6).raised);
    dwfsimClearLog();
    HostOutcome words = hostCall(2, {argText("capture")});
    ASSERT_FALSE(words.raised) << words.message;
    // The probe comes first, then the start: the last argument of Configure is 1 to start and 0 to
    // stop.
    EXPECT_EQ(simulatorLog().front(), "FDwfAnalogInStatus(1, 0, null)");
    EXPECT_EQ(simulatorLog()[1], "FDwfDigitalInConfigure(1, 0, 1)");
    // The size is in bytes: 300 samples of 2 bytes each.
    EXPECT_EQ(simulatorLog().back(), "FDwfDigitalInStatusData(1, *, 600)");
    EXPECT_EQ(words.results[0].classId, mxUINT16_CLASS);
    EXPECT_EQ(words.results[0].rows, 300u);
    EXPECT_EQ(words.results[0].columns, 1u);
    EXPECT_EQ(words.results[0].values, std::vector<double>(300, 0x8021));
    EXPECT_EQ(words.results[1].classId, mxLOGICAL_CLASS);
    // A piece that fits the buffer loses nothing, so no mark is set.
    EXPECT_EQ(words.results[1].values, std::vector<double>(300, 0.0));

    // A second capture under the same setup. The pins are out of numeric order on purpose of the
    // check: columns must follow the request.
    HostOutcome columns = capturePins({15, 1, 0});
    ASSERT_FALSE(columns.raised) << columns.message;
    // Double, because a lost sample is shown as NaN, which neither uint16 nor logical can hold.
    EXPECT_EQ(columns.results[0].classId, mxDOUBLE_CLASS);
    EXPECT_EQ(columns.results[0].rows, 300u);
    EXPECT_EQ(columns.results[0].columns, 3u);
    // Values lie column after column: 300 of pin 15, 300 of pin 1, which was never driven and
    // reads 0, then 300 of pin 0.
    std::vector<double> expected(300, 1.0);
    expected.insert(expected.end(), 300, 0.0);
    expected.insert(expected.end(), 300, 1.0);
    EXPECT_EQ(columns.results[0].values, expected);
}

struct TriggerCase {
    // Passed to logic as it stands and also used as the test's name.
    const char* condition;
    double before; // the level of the sample before the middle; -1 for either edge
    double at;     // the level at the middle: the trigger's sample
};

class TriggerTest : public CaptureTest, public ::testing::WithParamInterface<TriggerCase> {};

// Plays a clock on DIO 7, triggers on the same pin and looks at the two samples on either side of
// the middle.
TEST_P(TriggerTest, TheTriggerSitsAtTheMiddleOfAPiece) {
    const TriggerCase& trigger = GetParam();
    // 100 kHz sampled at 10 MHz: 50 samples high, 50 low.
    ASSERT_FALSE(clock(7, 1e5).raised);
    // Of 1000 samples, 500 come before the trigger, so it falls on index 500.
    ASSERT_FALSE(logicOn(1000, 1e7, 7, trigger.condition).raised);
    HostOutcome capture = capturePins({7});
    ASSERT_FALSE(capture.raised) << capture.message;
    const std::vector<double>& bits = capture.results[0].values;
    // For "either" the direction is unknown, so only a change between the two samples can be
    // required.
    if (trigger.before >= 0) {
        EXPECT_EQ(bits[499], trigger.before) << trigger.condition;
        EXPECT_EQ(bits[500], trigger.at) << trigger.condition;
    } else {
        EXPECT_NE(bits[499], bits[500]) << trigger.condition;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, TriggerTest,
                         ::testing::Values(TriggerCase{"rising", 0, 1},
                                           TriggerCase{"falling", 1, 0},
                                           TriggerCase{"either", -1, -1}),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) {
                             return std::string(info.param.condition);
                         });

TEST_F(CaptureTest, ACustomPatternIsCapturedBitByBit) {
    // The edge at bit 0 is followed by another 1 and the edge at bit 3 by a 0; that difference
    // tells which one triggered.
    std::vector<bool> bits = {true, true, false, true, false, false, false, false};
    ASSERT_FALSE(hostCall(1, {argText("pattern"), argDouble(12), argText("custom"),
                              argLogicals(1, 8, bits), argDouble(1e6)})
                     .raised);
    // Sampling runs at the pattern's bit rate, so one sample is one bit, and the trigger is sample
    // 200 of 400.
    ASSERT_FALSE(logicOn(400, 1e6, 12, "rising").raised);
    HostOutcome capture = capturePins({12});
    ASSERT_FALSE(capture.raised) << capture.message;
    const std::vector<double>& samples = capture.results[0].values;
    // The rising edges come at bits 0 and 3; whichever triggered, the bits repeat every 8.
    size_t first = samples[201] == 1.0 ? 0 : 3;
    // If bit 3 triggered, sample 201 must equal bit 4 and sample 205 bit (5 + 3) % 8 = 0, where
    // the pattern starts again.
    for (size_t k = 200; k < 400; ++k) {
        ASSERT_EQ(samples[k], bits[(k - 200 + first) % 8] ? 1.0 : 0.0) << "sample " << k;
    }
}

TEST_F(CaptureTest, ARecordBeyondTheBufferMarksItsLostSamples) {
    // 10 kHz sampled at 1 MHz is 100 samples per period, 50 of them high.
    ASSERT_FALSE(clock(1, 1e4).raised);
    // More than the buffer of 4096, so this is a record, and its sample 0 is the rising edge
    // itself.
    ASSERT_FALSE(logicOn(20000, 1e6, 1, "rising").raised);
    HostOutcome whole = hostCall(2, {argText("capture")});
    ASSERT_FALSE(whole.raised) << whole.message;
    EXPECT_TRUE(whole.warnings.empty());
    ASSERT_EQ(whole.results[0].values.size(), 20000u);
    for (size_t k = 0; k < 20000; ++k) {
        // Shifting by 1 picks DIO 1 out of the word. Since the record starts on the edge, k % 100
        // is the position within a period.
        ASSERT_EQ((static_cast<int>(whole.results[0].values[k]) >> 1) & 1, k % 100 < 50 ? 1 : 0)
            << "sample " << k;
    }
    EXPECT_EQ(std::count(whole.results[1].values.begin(), whole.results[1].values.end(), 1.0), 0);

    // A slow link loses samples: they are marked, 0 in the words and NaN in a pin's column.
    dwfsimSetTransferLimit(1e5);
    HostOutcome lossy = hostCall(2, {argText("capture")});
    ASSERT_FALSE(lossy.raised) << lossy.message;
    // Losing samples is a warning and not an error: the results still come back.
    EXPECT_EQ(warningsOf(lossy), std::vector<std::string>{samplesLostWarning});
    const std::vector<double>& lost = lossy.results[1].values;
    long lostCount = std::count(lost.begin(), lost.end(), 1.0);
    EXPECT_GT(lostCount, 0);
    // A word of 0 is also a valid reading, so only the second result can tell a lost sample from
    // low pins.
    for (size_t k = 0; k < lost.size(); ++k) {
        if (lost[k] == 1.0) {
            ASSERT_EQ(lossy.results[0].values[k], 0.0) << "sample " << k;
        }
    }
    // This is a new capture whose losses need not equal the last one's, so it is only required
    // that some samples are NaN.
    HostOutcome column = capturePins({1});
    ASSERT_FALSE(column.raised) << column.message;
    const std::vector<double>& values = column.results[0].values;
    EXPECT_GT(std::count_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
              0);

    // The marks are each capture's own: over the default link again, no sample reads NaN; over
    // a faster lossy link, as many as that link loses.
    auto nanCount = [](const HostOutcome& outcome) {
        const std::vector<double>& samples = outcome.results[0].values;
        return std::count_if(samples.begin(), samples.end(),
                             [](double v) { return std::isnan(v); });
    };
    dwfsimSetTransferLimit(4e6);
    // The setup made by logic is still in force; only the link has changed.
    HostOutcome again = capturePins({1});
    ASSERT_FALSE(again.raised) << again.message;
    EXPECT_EQ(nanCount(again), 0);
    dwfsimSetTransferLimit(5e5);
    HostOutcome fewer = hostCall(2, {argText("capture")});
    ASSERT_FALSE(fewer.raised) << fewer.message;
    long fewerLost =
        std::count(fewer.results[1].values.begin(), fewer.results[1].values.end(), 1.0);
    ASSERT_GT(fewerLost, 0);
    // The limit is five times the earlier one, so fewer samples are lost. Being strictly fewer
    // matters: marks left over from the slow capture would give a larger count below.
    ASSERT_LT(fewerLost, lostCount);
    HostOutcome pinsFewer = capturePins({1});
    ASSERT_FALSE(pinsFewer.raised) << pinsFewer.message;
    // Two captures over the same link must lose the same number, once seen as marks and once as
    // NaN.
    EXPECT_EQ(nanCount(pinsFewer), fewerLost);
}

// The words and lost marks the instrument was filling go with the error: no array is left.
TEST_F(CaptureTest, AFailedReadoutLeavesNoArray) {
    ASSERT_FALSE(clock(1, 1e4).raised);
    // One way of reading samples, the library call made to fail in it, and the position its error
    // carries.
    struct Failure {
        double samples; // beyond the buffer: a record
        const char* operation;
        int position;
    };
    // 100 samples are read as one piece and 20000 as a record, so each entry takes a different
    // path through the readout.
    for (const Failure& failure : {Failure{100, "FDwfDigitalInStatusData", 1287},
                                   Failure{20000, "FDwfDigitalInStatusRecord", 1291}}) {
        ASSERT_FALSE(logicOn(failure.samples, 1e6, 1, "rising").raised);
        // Set after logic, so the failure strikes in the capture.
        ASSERT_EQ(dwfsimFail(failure.operation, 1, 16, "Invalid parameter.\n"), 1);
        // Asks for pins and both results, so that the columns and the lost marks are both wanted
        // when the call fails.
        HostOutcome failed = hostCall(2, {argText("capture"), argDoubles(1, 2, {1, 2})});
        EXPECT_EQ(failed.message, apiErrorMessage(16, "Invalid parameter.\n", failure.position));
        EXPECT_EQ(hostLiveArrays(), 0u) << failure.operation;
        // Needs no new logic call: a failed readout leaves the setup usable.
        HostOutcome again = hostCall(2, {argText("capture")});
        EXPECT_FALSE(again.raised) << again.message;
    }
}

TEST_F(CaptureTest, ArmReturnsArmedAndTheNextCaptureShowsWhatCameAfter) {
    // 200 samples put the trigger at index 100.
    ASSERT_FALSE(logicOn(200, 1e6, 4, "rising").raised);
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("capture"), argText("arm")}).raised);
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(log[1], "FDwfDigitalInConfigure(1, 0, 1)");
    // Arming ends with a status read and not with a read of samples.
    EXPECT_EQ(log.back(), "FDwfDigitalInStatus(1, 1, *)");
    // A later command starts the clock that the armed capture triggers on; it idles low
    // before its start (its initial level would be high).
    ASSERT_FALSE(hostCall(1, {argText("pattern"), argDouble(4), argText("clock"), argDouble(1e4),
                              argText("idle"), argText("low")})
                     .raised);
    // Cleared again, so that the start made by 'arm' is not counted against the capture.
    dwfsimClearLog();
    HostOutcome capture = capturePins({4});
    ASSERT_FALSE(capture.raised) << capture.message;
    std::vector<std::string> reading = simulatorLog();
    EXPECT_EQ(std::count(reading.begin(), reading.end(), "FDwfDigitalInConfigure(1, 0, 1)"), 0)
        << "the armed capture is read, not started again";
    // The clock's rising edge at the middle, then 50 samples high and 50 low: the capture holds
    // what came after the arm, as no clock played before it.
    const std::vector<double>& bits = capture.results[0].values;
    // The sample before the trigger shows the idle level, low.
    EXPECT_EQ(bits[99], 0.0);
    for (size_t k = 100; k < 200; ++k) {
        ASSERT_EQ(bits[k], k < 150 ? 1.0 : 0.0) << "sample " << k;
    }
}

TEST_F(CaptureTest, AMixedCaptureFollowsTheScopesTriggerToTheSample) {
    // A 10 kHz square on the scope's input 1 and a 10 kHz clock on DIO 0: at every trigger of
    // the scope the clock has the same phase, so a capture locked to that trigger is the same
    // each time, and a longer one holds the shorter one around its middle.
    dwfsimSetSignal(1, DWFSIM_SIGNAL_SQUARE, 1.0, 1e4, 0.0);
    ASSERT_FALSE(clock(0, 1e4).raised);
    // Playing a pattern does not set up a capture.
    HostOutcome early = hostCall(1, {argText("capture")});
    EXPECT_EQ(early.identifier, "Function:Error:NotConfigured");
    ASSERT_FALSE(logicFollowingIn(1000, 1e6).raised);
    // The scope is configured without a trigger here, so 'in' itself must refuse to run with a
    // capture waiting on it.
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    HostOutcome untriggered = hostCall(1, {argText("in"), argDouble(1)});
    EXPECT_EQ(untriggered.message,
              functionErrorMessage("The capture follows the scope's trigger, and the scope has "
                                   "none: configure it with a trigger channel, condition and level",
                                   1296));
    // The refused 'in' acquired nothing, so there are still no digital samples to read.
    HostOutcome unarmed = capturePins({0});
    EXPECT_EQ(unarmed.message,
              functionErrorMessage("The capture follows 'in': run scopegate('in', ...) first, then "
                                   "capture its digital samples",
                                   1281));

    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate", 1, "rising", 0).raised);
    std::vector<std::vector<double>> digital;
    std::vector<std::vector<double>> analog;
    // Two equal lengths show that a capture repeats; the doubled one shows that it grows around
    // the trigger.
    for (double samples : {1000.0, 1000.0, 2000.0}) {
        // Both instruments get the same count and rate, so sample k of one belongs to sample k of
        // the other.
        ASSERT_FALSE(logicFollowingIn(samples, 1e6).raised);
        ASSERT_FALSE(configure(samples, 1e6, 2.5, "decimate", 1, "rising", 0).raised);
        // Time moves on between the acquisitions, by less than a period or more.
        ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
        // The scope's acquisition has to come before the capture, which then gives the samples
        // taken at its trigger.
        HostOutcome in = hostCall(1, {argText("in"), argDouble(1)});
        ASSERT_FALSE(in.raised) << in.message;
        HostOutcome capture = capturePins({0});
        ASSERT_FALSE(capture.raised) << capture.message;
        analog.push_back(in.results[0].values);
        digital.push_back(capture.results[0].values);
    }
    EXPECT_EQ(digital[0], digital[1]);
    // The middle is index 500 of 1000 and 1000 of 2000, so sample k of the short capture is sample
    // k + 500 of the long one.
    EXPECT_EQ(digital[0], std::vector<double>(digital[2].begin() + 500, digital[2].begin() + 1500));
    // The scope's samples are aligned the same way: its trigger, the rising edge, at the middle.
    EXPECT_LT(analog[2][999], 0.0);
    // The square swings around 0, so the change of sign between indices 999 and 1000 is the rising
    // edge.
    EXPECT_GT(analog[2][1000], 0.0);
    // And the clock, locked to the square, has one edge per half period (50 samples).
    long edges = 0;
    // Edges at samples 50, 100 and so on to 1950 make 39. A shifted clock would have 40 within the
    // 2000 samples.
    for (size_t k = 1; k < digital[2].size(); ++k) {
        edges += digital[2][k] != digital[2][k - 1] ? 1 : 0;
    }
    EXPECT_EQ(edges, 39);
}

TEST_F(CaptureTest, CtrlCStopsTheCaptureAndTheNextOneWorks) {
    // 1000 samples at 1 kHz take a second, and nothing drives pin 2, so the capture is still under
    // way when the interrupt comes.
    ASSERT_FALSE(logicOn(1000, 1e3, 2, "rising").raised);
    hostSetInterruptAfter(3);
    HostOutcome interrupted = hostCall(2, {argText("capture")});
    // An interrupt is not an error: it has a flag of its own, and both results come back empty.
    EXPECT_FALSE(interrupted.raised);
    EXPECT_TRUE(interrupted.interrupted);
    EXPECT_EQ(interrupted.results[0].rows, 0u);
    EXPECT_EQ(interrupted.results[1].rows, 0u);
    // The final 0 stops the instrument, so it is not left running after Ctrl-C.
    EXPECT_EQ(simulatorLog().back(), "FDwfDigitalInConfigure(1, 0, 0)");
    ASSERT_FALSE(logic(100, 1e6).raised);
    HostOutcome next = hostCall(1, {argText("capture")});
    EXPECT_FALSE(next.raised) << next.message;
    EXPECT_EQ(next.results[0].rows, 100u);
}

TEST_F(CaptureTest, AStreamRefusesLogicAndCaptureWithPositionsOfTheirOwn) {
    // Set up before the stream, so the refusals below come from the stream and not from an absent
    // setup.
    ASSERT_FALSE(logic(100, 1e6).raised);
    ASSERT_FALSE(configure(1000, 1e5, 2.5, "decimate").raised);
    ASSERT_FALSE(hostCall(0, {argText("start"), argDouble(1)}).raised);
    std::string running = "a stream is running: stop it first";
    EXPECT_EQ(logic(100, 1e6).message, functionErrorMessage(running, 1265));
    EXPECT_EQ(hostCall(1, {argText("capture")}).message, functionErrorMessage(running, 1267));
    // Arming passes the same check as a plain capture, hence the same position.
    EXPECT_EQ(hostCall(0, {argText("capture"), argText("arm")}).message,
              functionErrorMessage(running, 1267));
    ASSERT_FALSE(hostCall(0, {argText("stop")}).raised);
    // The setup from before the stream is still valid; no new logic call is needed.
    EXPECT_FALSE(hostCall(1, {argText("capture")}).raised);
}

TEST_F(CaptureTest, ReconnectProgramsTheCaptureAgain) {
    ASSERT_FALSE(logicOn(100, 1e6, 5, "falling").raised);
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    // A command that has nothing to do with the capture notices the new device and replays the
    // setup.
    ASSERT_FALSE(hostCall(0, {argText("dio"), argDouble(5), argDouble(1)}).raised);
    std::vector<std::string> log = simulatorLog();
    // The handle is now 2, and falling on DIO 5 is 1 << 5 = 32 in the fourth mask. It must be
    // written exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfDigitalInTriggerSet(2, 0, 0, 0, 32)"), 1);
    // The failed replay of a setting leaves the capture not configured until it is done.
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimFail("FDwfDigitalInDividerSet", 1, 16, "Invalid parameter.\n");
    // The replay runs inside this capture, so the capture reports the error of the divider
    // setting.
    HostOutcome failed = hostCall(1, {argText("capture")});
    EXPECT_EQ(failed.message, apiErrorMessage(16, "Invalid parameter.\n", 1243));
    // The failed replay is not tried again: the setup counts as absent until logic is called.
    EXPECT_EQ(hostCall(1, {argText("capture")}).identifier, "Function:Error:NotConfigured");
    ASSERT_FALSE(logicOn(100, 1e6, 5, "falling").raised);
    EXPECT_FALSE(hostCall(1, {argText("capture")}).raised);
}

} // namespace

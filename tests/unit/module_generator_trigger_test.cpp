// The scope triggered by the generator: configure's 'out1'/'out2', and "in" arming the
// acquisition before it starts the waveform, so that the waveform's first sample is the
// trigger's sample.
#include "tests/unit/module_fixture.h"

#include <algorithm>

namespace {

class GeneratorTriggerTest : public ModuleTest {};

HostOutcome configureTriggeredBy(double samples, const char* source) {
    return hostCall(0, {argText("configure"), argDouble(samples), argDouble(1e6), argDouble(2.5),
                        argText("decimate"), argText(source)});
}

HostOutcome squareBurst(double channel) {
    return hostCall(0, {argText("wave"), argDouble(channel), argText("square"), argDouble(1000),
                        argDouble(1), argDouble(0), argText("cycles"), argDouble(1)});
}

size_t indexOf(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), line) - log.begin());
}

struct TriggeredRead {
    const char* name;
    const char* source;
    int userChannel;
    int deviceChannel;
    int librarySource;
    int sampleCount;
    int largestBuffer; // below sampleCount: record mode
    size_t triggerSample;
};

class TriggeredReadTest : public GeneratorTriggerTest,
                          public ::testing::WithParamInterface<TriggeredRead> {};

TEST_P(TriggeredReadTest, FindsTheWaveformsFirstSampleAtTheTriggersSample) {
    const TriggeredRead& read = GetParam();
    dwfsimSetMaxBuffer(read.largestBuffer);
    ASSERT_FALSE(squareBurst(read.userChannel).raised);
    ASSERT_FALSE(configureTriggeredBy(read.sampleCount, read.source).raised);
    std::vector<std::string> log = simulatorLog();
    EXPECT_NE(
        indexOf(log, "FDwfAnalogInTriggerSourceSet(1, " + std::to_string(read.librarySource) + ")"),
        log.size());

    dwfsimClearLog();
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(read.userChannel)});
    ASSERT_FALSE(samples.raised) << samples.message;
    // Stopped, armed, and only then started.
    log = simulatorLog();
    std::string channel = std::to_string(read.deviceChannel);
    size_t stop = indexOf(log, "FDwfAnalogOutConfigure(1, " + channel + ", 0)");
    size_t arm = indexOf(log, "FDwfAnalogInConfigure(1, 0, 1)");
    size_t start = indexOf(log, "FDwfAnalogOutConfigure(1, " + channel + ", 1)");
    ASSERT_LT(start, log.size());
    EXPECT_LT(stop, arm);
    EXPECT_LT(arm, start);
    EXPECT_EQ(log[start - 1], "FDwfAnalogInStatus(1, 1, *)");

    // At rest (the offset) before the trigger; from it one period, high then low (500 samples
    // each at 1 MHz); then at rest again.
    const std::vector<double>& volts = samples.results[0].values;
    for (size_t k = 0; k < volts.size(); ++k) {
        double expected = k < read.triggerSample          ? 0.0
                          : k < read.triggerSample + 500  ? 1.0
                          : k < read.triggerSample + 1000 ? -1.0
                                                          : 0.0;
        ASSERT_NEAR(volts[k], expected, 1e-3) << "sample " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, TriggeredReadTest,
    ::testing::Values(TriggeredRead{"Out1SingleMode", "out1", 1, 1, 8, 2000, 8192, 1000},
                      TriggeredRead{"Out2SingleMode", "out2", 2, 0, 7, 2001, 8192, 1000},
                      TriggeredRead{"Out1RecordMode", "out1", 1, 1, 8, 3000, 2048, 0}),
    [](const ::testing::TestParamInfo<TriggeredRead>& info) {
        return std::string(info.param.name);
    });

TEST_F(GeneratorTriggerTest, InRaisesWhenTheTriggerOutputPlaysNoWaveform) {
    std::string noWave = functionErrorMessage("The trigger output 'out1' plays no waveform: set "
                                              "one with scopegate('wave', 1, ...) first",
                                              891);
    // The other output's waveform does not trigger it.
    ASSERT_FALSE(squareBurst(2).raised);
    ASSERT_FALSE(configureTriggeredBy(1000, "out1").raised);
    dwfsimClearLog();
    HostOutcome refused = hostCall(1, {argText("in"), argDouble(1)});
    EXPECT_EQ(refused.identifier, "Function:error");
    EXPECT_EQ(refused.message, noWave);
    EXPECT_EQ(simulatorLog(), (std::vector<std::string>{"FDwfAnalogInStatus(1, 0, null)"}));

    // "out" ends the waveform, and with it the trigger.
    ASSERT_FALSE(squareBurst(1).raised);
    ASSERT_FALSE(hostCall(1, {argText("in"), argDouble(1)}).raised);
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(1), argDouble(0)}).raised);
    EXPECT_EQ(hostCall(1, {argText("in"), argDouble(1)}).message, noWave);
}

TEST_F(GeneratorTriggerTest, SixArgumentsWithoutAGeneratorSourceAreRefusedAsBefore) {
    for (mxArray* (*source)() : {+[] { return argText("out3"); }, +[] { return argText("OUT1"); },
                                 +[] { return argDouble(1); }}) {
        HostOutcome refused = hostCall(0, {argText("configure"), argDouble(100), argDouble(1e6),
                                           argDouble(2.5), argText("decimate"), source()});
        EXPECT_EQ(refused.identifier, "Argument:error");
        EXPECT_EQ(refused.message, argumentErrorMessage("", 162));
    }
    EXPECT_EQ(dwfsimLogCount(), 0);
}

// A way out of an "in" triggered by output 1 before its waveforms started.
struct WayOut {
    const char* name;
    void (*arrange)();
    std::string message; // empty: the interrupt, handed back to the host
    bool scopeStopped;   // the acquisition is stopped on the way out
};

const std::string injected = "Injected.\n";
constexpr int triggeredState = 3;

const WayOut waysOut[] = {
    {"ArmFails", [] { dwfsimFail("FDwfAnalogInConfigure", 1, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 354), false},
    // The probe is the first status.
    {"StatusFailsWhileArming", [] { dwfsimFail("FDwfAnalogInStatus", 2, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 893), false},
    {"TriggeredBeforeArmed", [] { dwfsimShowStateAtStatus(2, triggeredState); },
     functionErrorMessage("The acquisition triggered before the generator started", 895), true},
    {"Interrupted", [] { hostSetInterruptAfter(1); }, "", true},
    // The stop is the first start or stop of the outputs.
    {"StartFails", [] { dwfsimFail("FDwfAnalogOutConfigure", 2, 7, "Injected.\n"); },
     apiErrorMessage(7, injected, 897), false},
    {"StartAndRestartFail",
     [] {
         dwfsimFail("FDwfAnalogOutConfigure", 2, 7, "Injected.\n");
         dwfsimFail("FDwfAnalogOutConfigure", 3, 7, "Injected.\n");
     },
     apiErrorMessage(7, injected, 897), false},
};

void PrintTo(const WayOut& wayOut, std::ostream* stream) {
    *stream << wayOut.name;
}

class WayOutTest : public GeneratorTriggerTest, public ::testing::WithParamInterface<WayOut> {};

DwfsimOutputState outputState(int deviceChannel) {
    DwfsimState state;
    dwfsimGetState(&state);
    return state.output[deviceChannel];
}

// Both sines play again after the call, or, where their start failed again, from the next
// call on; the burst on neither output is fired by the failure.
TEST_P(WayOutTest, LeavesTheWaveformsWithoutEndPlaying) {
    const WayOut& wayOut = GetParam();
    for (double channel : {1.0, 2.0}) {
        ASSERT_FALSE(hostCall(0, {argText("wave"), argDouble(channel), argText("sine"),
                                  argDouble(1000), argDouble(1), argDouble(0)})
                         .raised);
    }
    ASSERT_FALSE(configureTriggeredBy(1000, "out1").raised);
    wayOut.arrange();
    HostOutcome failed = hostCall(1, {argText("in"), argDouble(1)});
    if (wayOut.message.empty()) {
        EXPECT_TRUE(failed.interrupted);
    } else {
        EXPECT_EQ(failed.message, wayOut.message);
    }
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "FDwfAnalogInConfigure(1, 0, 0)"),
              wayOut.scopeStopped ? 1 : 0);
    bool restartFailed = std::string(wayOut.name) == "StartAndRestartFail";
    EXPECT_EQ(outputState(0).running, restartFailed ? 0 : 1);
    EXPECT_EQ(outputState(1).running, restartFailed ? 0 : 1);
    EXPECT_EQ(simulatorLog().back(), "FDwfAnalogOutConfigure(1, -1, 1)");

    // The next call that touches nothing of the generator finds them playing, or plays them.
    dwfsimClearFaults();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    EXPECT_EQ(outputState(0).running, 1);
    EXPECT_EQ(outputState(1).running, 1);
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
    ASSERT_FALSE(samples.raised) << samples.message;
    const std::vector<double>& volts = samples.results[0].values;
    EXPECT_NEAR(*std::max_element(volts.begin(), volts.end()), 1.0, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Each, WayOutTest, ::testing::ValuesIn(waysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

// Outputs after a reconnect: each restored as last set, waveform or level; a call that sets an
// output never first plays that output's old setting; a replay that keeps failing is given up.
#include "tests/unit/module_fixture.h"

#include <algorithm>

namespace {

class OutputRestoreTest : public ModuleTest {
  protected:
    void reconnect() {
        dwfsimUnplug();
        dwfsimPlug();
        dwfsimClearLog();
    }
    DwfsimOutputState output(int deviceChannel) {
        DwfsimState state;
        dwfsimGetState(&state);
        return state.output[deviceChannel];
    }
};

HostOutcome out(double channel, double volts) {
    return hostCall(0, {argText("out"), argDouble(channel), argDouble(volts)});
}
HostOutcome aio() {
    return hostCall(0, {argText("aio")});
}
HostOutcome squareBurst(double channel, double offset) {
    return hostCall(0, {argText("wave"), argDouble(channel), argText("square"), argDouble(1000),
                        argDouble(1), argDouble(offset), argText("cycles"), argDouble(3)});
}

// The log's lines after the reopen's bring-up, up to the command's own first call.
std::vector<std::string> afterBringUp(const std::vector<std::string>& log) {
    auto start = std::find(log.begin(), log.end(), "FDwfAnalogOutConfigure(2, -1, 1)");
    return start == log.end() ? log : std::vector<std::string>(start + 3, log.end());
}

int linesWith(const std::vector<std::string>& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

TEST_F(OutputRestoreTest, ReconnectRestoresEachOutputAsLastSet) {
    ASSERT_FALSE(squareBurst(1, 0.5).raised);
    ASSERT_FALSE(out(2, -1).raised);
    reconnect();
    ASSERT_FALSE(aio().raised);
    std::vector<std::string> restored = afterBringUp(simulatorLog());
    restored.resize(std::min<size_t>(restored.size(), 15));
    EXPECT_EQ(
        restored,
        (std::vector<std::string>{
            "FDwfAnalogOutStatus(2, 0, *)", "FDwfAnalogOutNodePlayStatus(2, 0, 0, *, *, *)",
            "FDwfAnalogOutNodePlayData(2, 0, 0, [-0.2x4096], 4096)",
            "FDwfAnalogOutNodeEnableSet(2, 1, 0, 1)", "FDwfAnalogOutNodeFunctionSet(2, 1, 0, 2)",
            "FDwfAnalogOutNodeFrequencySet(2, 1, 0, 1000)",
            "FDwfAnalogOutNodeAmplitudeSet(2, 1, 0, 1)", "FDwfAnalogOutNodeOffsetSet(2, 1, 0, 0.5)",
            "FDwfAnalogOutNodeSymmetrySet(2, 1, 0, 50)", "FDwfAnalogOutNodePhaseSet(2, 1, 0, 0)",
            "FDwfAnalogOutRunSet(2, 1, 0.003)", "FDwfAnalogOutRepeatSet(2, 1, 1)",
            "FDwfAnalogOutIdleSet(2, 1, 1)", "FDwfAnalogIOStatus(2)",
            "FDwfAnalogIOChannelCount(2, *)"}));
    EXPECT_EQ(output(1).function[0], 2);
    EXPECT_DOUBLE_EQ(output(0).level, -1.0);

    // Restored once: the next call makes only the probe before its own work.
    dwfsimClearLog();
    ASSERT_FALSE(aio().raised);
    EXPECT_EQ(simulatorLog().front(), "FDwfAnalogInStatus(2, 0, null)");
    EXPECT_EQ(simulatorLog()[1], "FDwfAnalogIOStatus(2)");
}

// A call that sets an output after a reconnect: its old setting is not played first.
struct SetAfterReconnect {
    const char* name;
    bool oldWasWaveform;
    bool newIsWaveform;
};

class SetAfterReconnectTest : public OutputRestoreTest,
                              public ::testing::WithParamInterface<SetAfterReconnect> {};

TEST_P(SetAfterReconnectTest, DoesNotFirstPlayTheOldSetting) {
    const SetAfterReconnect& set = GetParam();
    ASSERT_FALSE((set.oldWasWaveform ? squareBurst(1, 0.5) : out(1, 1.5)).raised);
    ASSERT_FALSE(out(2, 2).raised);
    reconnect();
    HostOutcome outcome = set.newIsWaveform
                              ? hostCall(0, {argText("wave"), argDouble(1), argText("sine"),
                                             argDouble(200), argDouble(1), argDouble(0)})
                              : out(1, 0);
    ASSERT_FALSE(outcome.raised) << outcome.message;
    std::vector<std::string> log = afterBringUp(simulatorLog());
    // Output 2 is restored; output 1 gets only its new setting.
    EXPECT_EQ(linesWith(log, "PlayData(2, 0, 0, [0.4x4096]"), 1);
    EXPECT_EQ(linesWith(log, "[0.3x4096]"), 0);
    EXPECT_EQ(linesWith(log, "FunctionSet(2, 1, 0, 2)"), 0);
    EXPECT_EQ(linesWith(log, "OffsetSet(2, 1, 0, 0.5)"), 0);
    EXPECT_EQ(output(1).function[0], set.newIsWaveform ? 1 : 31);
    EXPECT_DOUBLE_EQ(output(0).level, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Each, SetAfterReconnectTest,
                         ::testing::Values(SetAfterReconnect{"OutAfterOut", false, false},
                                           SetAfterReconnect{"OutAfterWave", true, false},
                                           SetAfterReconnect{"WaveAfterOut", false, true},
                                           SetAfterReconnect{"WaveAfterWave", true, true}),
                         [](const ::testing::TestParamInfo<SetAfterReconnect>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OutputRestoreTest, ARefusedWaveAfterAReconnectLeavesTheOldSettingToBeRestored) {
    ASSERT_FALSE(out(1, 2).raised);
    reconnect();
    HostOutcome refused = hostCall(0, {argText("wave"), argDouble(1), argText("sine"),
                                       argDouble(2e7), argDouble(1), argDouble(0)});
    EXPECT_EQ(refused.identifier, "Value:error");
    EXPECT_DOUBLE_EQ(output(1).level, 0.0);
    ASSERT_FALSE(aio().raised);
    EXPECT_DOUBLE_EQ(output(1).level, 2.0);
}

TEST_F(OutputRestoreTest, AReplayThatFailsOnTwoCallsIsGivenUpAndNoLongerBlocksCommands) {
    ASSERT_FALSE(squareBurst(2, 0).raised);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average").raised);
    reconnect();
    // Only a waveform's replay sets the symmetry: it fails every time.
    for (int nth = 1; nth <= 5; ++nth) {
        dwfsimFail("FDwfAnalogOutNodeSymmetrySet", nth, 0x10, "Invalid parameter.");
    }
    std::string failed = apiErrorMessage(0x10, "Invalid parameter.\n", 866);
    EXPECT_EQ(aio().message, failed);
    EXPECT_EQ(hostCall(1, {argText("in"), argDouble(1)}).message, failed);
    // Given up: the output stays at the bring-up's 0 V, and every command works again.
    dwfsimClearLog();
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(2)});
    ASSERT_FALSE(samples.raised) << samples.message;
    EXPECT_EQ(linesWith(simulatorLog(), "FDwfAnalogOutNode"), 0);
    EXPECT_NEAR(samples.results[0].values[0], 0.0, 1e-3);
    ASSERT_FALSE(aio().raised);
    // Forgotten: a later reconnect does not bring the old waveform back either.
    reconnect();
    ASSERT_FALSE(aio().raised);
    EXPECT_EQ(linesWith(simulatorLog(), "FDwfAnalogOutNodeSymmetrySet"), 0);
    EXPECT_EQ(output(0).function[0], 31);
}

TEST_F(OutputRestoreTest, ACallSettingTheOutputSetsItWhateverItsFailingReplay) {
    ASSERT_FALSE(squareBurst(1, 0).raised);
    reconnect();
    for (int nth = 1; nth <= 5; ++nth) {
        dwfsimFail("FDwfAnalogOutNodeSymmetrySet", nth, 0x10, "Invalid parameter.");
    }
    HostOutcome level = out(1, 0.5);
    ASSERT_FALSE(level.raised) << level.message;
    EXPECT_DOUBLE_EQ(output(1).level, 0.5);
    // The level is now what a reconnect restores.
    reconnect();
    ASSERT_FALSE(aio().raised);
    EXPECT_DOUBLE_EQ(output(1).level, 0.5);
}

// The waveforms of both outputs before a reconnect, and what the replay must start.
struct ReplayedPair {
    const char* name;
    int firstCycles;   // output 1 (device channel 1): 0 without end, else a burst
    int secondCycles;  // output 2 (device channel 0)
    const char* start; // the one start of the replay, or empty for none
};

HostOutcome sine(double channel, int cycles) {
    std::vector<mxArray*> arguments = {argText("wave"), argDouble(channel), argText("sine"),
                                       argDouble(1000), argDouble(1),       argDouble(0)};
    if (cycles > 0) {
        arguments.push_back(argText("cycles"));
        arguments.push_back(argDouble(cycles));
    }
    return hostCall(0, arguments);
}

void PrintTo(const ReplayedPair& pair, std::ostream* stream) {
    *stream << pair.name;
}

class ReplayedPairTest : public OutputRestoreTest,
                         public ::testing::WithParamInterface<ReplayedPair> {};

// Every output is set up first; then the waveforms without end start once, together; a burst
// is not fired by a call that plays nothing.
TEST_P(ReplayedPairTest, SetsEveryOutputUpThenStartsTheContinuousOnesOnce) {
    const ReplayedPair& pair = GetParam();
    ASSERT_FALSE(sine(1, pair.firstCycles).raised);
    ASSERT_FALSE(sine(2, pair.secondCycles).raised);
    reconnect();
    ASSERT_FALSE(hostCall(0, {argText("aio"), argDouble(2), argDouble(0)}).raised);
    std::vector<std::string> log = afterBringUp(simulatorLog());
    std::vector<std::string> starts;
    size_t lastSetUp = 0;
    for (size_t index = 0; index < log.size(); ++index) {
        if (log[index].rfind("FDwfAnalogOutConfigure(", 0) == 0) {
            starts.push_back(log[index]);
            EXPECT_GT(index, lastSetUp) << "a start before both outputs are set up";
        } else if (log[index].rfind("FDwfAnalogOutIdleSet(", 0) == 0) {
            lastSetUp = index;
        }
    }
    EXPECT_EQ(linesWith(log, "FDwfAnalogOutIdleSet("), 2);
    EXPECT_EQ(starts, pair.start[0] == '\0' ? std::vector<std::string>{}
                                            : std::vector<std::string>{pair.start});
    EXPECT_EQ(output(1).running, pair.firstCycles == 0 ? 1 : 0);
    EXPECT_EQ(output(0).running, pair.secondCycles == 0 ? 1 : 0);

    // A burst plays when a call plays it: here an "in" triggered by its output.
    if (pair.firstCycles > 0) {
        ASSERT_FALSE(hostCall(0, {argText("configure"), argDouble(4000), argDouble(1e6),
                                  argDouble(2.5), argText("decimate"), argText("out1")})
                         .raised);
        HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
        ASSERT_FALSE(samples.raised) << samples.message;
        const std::vector<double>& volts = samples.results[0].values;
        EXPECT_NEAR(*std::max_element(volts.begin(), volts.end()), 1.0, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, ReplayedPairTest,
    ::testing::Values(ReplayedPair{"BothWithoutEnd", 0, 0, "FDwfAnalogOutConfigure(2, -1, 1)"},
                      ReplayedPair{"BurstAndWithoutEnd", 2, 0, "FDwfAnalogOutConfigure(2, 0, 1)"},
                      ReplayedPair{"TwoBursts", 2, 3, ""}),
    [](const ::testing::TestParamInfo<ReplayedPair>& info) {
        return std::string(info.param.name);
    });

} // namespace

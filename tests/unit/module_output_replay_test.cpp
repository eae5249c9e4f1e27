// The output levels after a reconnect: each level "out" set is played again once the reopened
// instrument is brought up and its settings applied, before the command's own work; a level
// whose play fails is played on a later call.
#include "tests/unit/module_fixture.h"

#include <algorithm>

namespace {

class OutputReplayTest : public ModuleTest {
  protected:
    HostOutcome out(double channel, double volts) {
        return hostCall(0, {argText("out"), argDouble(channel), argDouble(volts)});
    }
    HostOutcome aio() { return hostCall(0, {argText("aio")}); }
    void reconnect() {
        dwfsimUnplug();
        dwfsimPlug();
        dwfsimClearLog();
        hostClearSleeps();
    }
    double levelOf(int deviceChannel) {
        DwfsimState state;
        dwfsimGetState(&state);
        return state.output[deviceChannel].level;
    }
};

// The calls of "out" on one output: its two status queries and the play of the block.
std::vector<std::string> playCalls(int handle, int deviceChannel, const std::string& sample) {
    std::string prefix = std::to_string(handle) + ", " + std::to_string(deviceChannel);
    return {"FDwfAnalogOutStatus(" + prefix + ", *)",
            "FDwfAnalogOutNodePlayStatus(" + prefix + ", 0, *, *, *)",
            "FDwfAnalogOutNodePlayData(" + prefix + ", 0, [" + sample + "x4096], 4096)"};
}

// The first calls of the log, as many as expected holds.
std::vector<std::string> logStart(const std::vector<std::string>& expected) {
    std::vector<std::string> log = simulatorLog();
    log.resize(std::min(log.size(), expected.size()));
    return log;
}

// The failed probe of the lost instrument and the bring-up of the new one, to handle.
std::vector<std::string> reopenCalls(int handle) {
    return joined({"FDwfAnalogInStatus(" + std::to_string(handle - 1) + ", 0, null)"},
                  bringUpCalls(handle));
}

std::vector<std::string> applyCalls(int handle) {
    return singleModeApplyCalls(handle, "1", "2.5", "1000000", 1000, 0, 1, 0, "0");
}

TEST_F(OutputReplayTest, ReconnectPlaysTheLastLevelOfEachOutputSetAfterTheReapply) {
    ASSERT_FALSE(out(1, 1.0).raised);
    ASSERT_FALSE(out(1, 1.5).raised);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average").raised);
    reconnect();
    ASSERT_FALSE(aio().raised);
    // Output 2 (device channel index 0) was never set: the bring-up's 0 V stays.
    std::vector<std::string> expected =
        joined(joined(joined(reopenCalls(2), applyCalls(2)), playCalls(2, 1, "0.3")),
               {"FDwfAnalogIOStatus(2)"});
    EXPECT_EQ(logStart(expected), expected);
    EXPECT_EQ(hostSleeps(), (std::vector<int>{100, 3000}));
    EXPECT_DOUBLE_EQ(levelOf(1), 1.5);
    EXPECT_DOUBLE_EQ(levelOf(0), 0.0);

    // With both outputs set, device channel index 0 is played first.
    ASSERT_FALSE(out(2, -4.0).raised);
    reconnect();
    ASSERT_FALSE(aio().raised);
    expected = joined(joined(joined(reopenCalls(3), applyCalls(3)),
                             joined(playCalls(3, 0, "-0.8"), playCalls(3, 1, "0.3"))),
                      {"FDwfAnalogIOStatus(3)"});
    EXPECT_EQ(logStart(expected), expected);
    EXPECT_DOUBLE_EQ(levelOf(0), -4.0);
    EXPECT_DOUBLE_EQ(levelOf(1), 1.5);

    // Played once: the next call makes only the probe before its own work.
    dwfsimClearLog();
    ASSERT_FALSE(aio().raised);
    expected = {"FDwfAnalogInStatus(3, 0, null)", "FDwfAnalogIOStatus(3)"};
    EXPECT_EQ(logStart(expected), expected);
}

TEST_F(OutputReplayTest, LevelCountsOnlyOnceItsPlaySucceeded) {
    ASSERT_FALSE(out(1, 2.0).raised);
    dwfsimFail("FDwfAnalogOutNodePlayData", 1, 0x10, "Invalid parameter.");
    EXPECT_EQ(out(1, 4.0).message, apiErrorMessage(0x10, "Invalid parameter.\n", 472));
    reconnect();
    ASSERT_FALSE(aio().raised);
    std::vector<std::string> expected =
        joined(joined(reopenCalls(2), playCalls(2, 1, "0.4")), {"FDwfAnalogIOStatus(2)"});
    EXPECT_EQ(logStart(expected), expected);
    EXPECT_DOUBLE_EQ(levelOf(1), 2.0);
}

TEST_F(OutputReplayTest, FailedReplayRaisesItsPlayErrorAndIsPlayedOnTheNextCall) {
    ASSERT_FALSE(out(2, 2.5).raised);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average").raised);
    reconnect();
    dwfsimFail("FDwfAnalogOutNodePlayData", 1, 0x10, "Invalid parameter.");
    HostOutcome failed = aio();
    EXPECT_EQ(failed.identifier, "API:error");
    EXPECT_EQ(failed.message, apiErrorMessage(0x10, "Invalid parameter.\n", 472));
    EXPECT_EQ(failed.console, "");
    EXPECT_EQ(hostSleeps(), (std::vector<int>{100, 3000}));
    EXPECT_EQ(simulatorLog(),
              joined(joined(joined(reopenCalls(2), applyCalls(2)), playCalls(2, 0, "0.5")),
                     {"FDwfGetLastError(*)", "FDwfGetLastErrorMsg(*)"}));
    EXPECT_DOUBLE_EQ(levelOf(0), 0.0);

    // The instrument stays open and configured; the next call plays the level, then works.
    dwfsimClearLog();
    hostClearSleeps();
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(2)});
    ASSERT_FALSE(samples.raised) << samples.message;
    std::vector<std::string> expected =
        joined({"FDwfAnalogInStatus(2, 0, null)"}, playCalls(2, 0, "0.5"));
    EXPECT_EQ(logStart(expected), expected);
    EXPECT_TRUE(hostSleeps().empty());
    EXPECT_DOUBLE_EQ(levelOf(0), 2.5);
    EXPECT_NEAR(samples.results[0].values[0], 2.5, 5.0 / 16384);
}

TEST_F(OutputReplayTest, LevelsArePlayedByTheCallAfterAFailedReapply) {
    ASSERT_FALSE(out(1, -1.0).raised);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average").raised);
    reconnect();
    dwfsimFail("FDwfAnalogInChannelFilterSet", 1, 1, "Unknown error.");
    EXPECT_EQ(aio().message, apiErrorMessage(1, "Unknown error.\n", 566));
    EXPECT_DOUBLE_EQ(levelOf(1), 0.0);
    dwfsimClearLog();
    ASSERT_FALSE(out(2, 1.0).raised);
    EXPECT_EQ(simulatorLog(),
              joined(joined({"FDwfAnalogInStatus(2, 0, null)"}, playCalls(2, 1, "-0.2")),
                     playCalls(2, 0, "0.2")));
    EXPECT_DOUBLE_EQ(levelOf(1), -1.0);
}

} // namespace

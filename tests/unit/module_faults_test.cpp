// Failing library calls during the bring-up and the applies: the API error of each call site,
// no call after the failing one, the instrument state afterwards and the recovery.
#include "tests/unit/module_fixture.h"

namespace {

class FaultTest : public ModuleTest {};

struct FailingCall {
    int position;
    const char* operation;
    int nth; // which call of the operation within the first "configure" fails
    bool recordMode;
};

HostOutcome firstConfigure(bool recordMode) {
    return configure(recordMode ? 100000 : 1000, 1e6, 2.5, "average", 1, "rising", 0.5);
}

const FailingCall failingCalls[] = {
    {290, "FDwfDeviceOpen", 1, false},
    {723, "FDwfAnalogIOReset", 1, false},
    {725, "FDwfAnalogIOEnableSet", 1, false},
    {730, "FDwfAnalogIOChannelNodeSet", 1, false},
    {735, "FDwfAnalogIOChannelNodeSet", 2, false},
    {642, "FDwfAnalogOutNodeEnableSet", 1, false},
    {645, "FDwfAnalogOutNodeFunctionSet", 1, false},
    {650, "FDwfAnalogOutNodeFrequencySet", 1, false},
    {653, "FDwfAnalogOutNodeAmplitudeSet", 1, false},
    {656, "FDwfAnalogOutNodeOffsetSet", 1, false},
    {659, "FDwfAnalogOutRepeatSet", 1, false},
    {667, "FDwfAnalogOutNodeDataSet", 1, false},
    {675, "FDwfAnalogOutConfigure", 1, false},
    {562, "FDwfAnalogInChannelEnableSet", 1, false},
    {566, "FDwfAnalogInChannelFilterSet", 1, false},
    {570, "FDwfAnalogInChannelRangeSet", 1, false},
    {581, "FDwfAnalogInFrequencySet", 1, false},
    {585, "FDwfAnalogInBufferSizeInfo", 1, false},
    {589, "FDwfAnalogInTriggerSourceSet", 1, false},
    {593, "FDwfAnalogInChannelOffsetSet", 1, false},
    {599, "FDwfAnalogInBufferSizeSet", 1, true},
    {603, "FDwfAnalogInAcquisitionModeSet", 1, true},
    {607, "FDwfAnalogInFrequencyGet", 1, true},
    {610, "FDwfAnalogInRecordLengthSet", 1, true},
    {616, "FDwfAnalogInBufferSizeSet", 1, false},
    {619, "FDwfAnalogInAcquisitionModeSet", 1, false},
    {698, "FDwfAnalogInTriggerSourceSet", 2, false},
    {700, "FDwfAnalogInTriggerAutoTimeoutSet", 1, false},
    {702, "FDwfAnalogInTriggerHoldOffSet", 1, false},
    {704, "FDwfAnalogInTriggerTypeSet", 1, false},
    {706, "FDwfAnalogInTriggerChannelSet", 1, false},
    {708, "FDwfAnalogInTriggerConditionSet", 1, false},
    {710, "FDwfAnalogInTriggerLevelSet", 1, false},
    {712, "FDwfAnalogInTriggerHysteresisSet", 1, false},
};

TEST_F(FaultTest, EachCallSiteRaisesTheLibraryErrorAndTheNextCallRecovers) {
    for (const FailingCall& failing : failingCalls) {
        SCOPED_TRACE(failing.position);
        reload();
        dwfsimReset();
        hostClearSleeps();
        ASSERT_EQ(dwfsimFail(failing.operation, failing.nth, 0x13, "Simulated fault.\nLine two."),
                  1);
        HostOutcome outcome = firstConfigure(failing.recordMode);
        ASSERT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, "API:error");
        EXPECT_EQ(outcome.message,
                  apiErrorMessage(0x13, "Simulated fault.\nLine two.\n", failing.position));
        // The failing call is the last one made; only the error's own queries follow it.
        std::vector<std::string> log = simulatorLog();
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[log.size() - 3].rfind(failing.operation, 0), 0u) << log[log.size() - 3];
        EXPECT_EQ(log[log.size() - 2], "FDwfGetLastError(*)");
        EXPECT_EQ(log[log.size() - 1], "FDwfGetLastErrorMsg(*)");
        EXPECT_TRUE(hostSleeps().empty() || hostSleeps() == std::vector<int>{100});

        // Nothing was configured: the same call stores, applies and waits again.
        hostClearSleeps();
        HostOutcome again = firstConfigure(failing.recordMode);
        EXPECT_FALSE(again.raised) << again.message;
        EXPECT_EQ(hostSleeps().back(), 3000);
        dwfsimClearLog();
        EXPECT_FALSE(firstConfigure(failing.recordMode).raised);
        EXPECT_EQ(simulatorLog().size(), 1u);
    }
}

TEST_F(FaultTest, FailedBringUpIsRedoneByTheNextCall) {
    dwfsimFail("FDwfAnalogOutNodeFunctionSet", 1, 4, "Not supported.");
    EXPECT_EQ(hostCall(0, {argText("aio")}).message, apiErrorMessage(4, "Not supported.\n", 645));
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(1), argDouble(1)}).raised);
    std::vector<std::string> log = simulatorLog();
    // The half-set instrument is not taken as ready: it is closed, opened and set up anew.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.end() - 3),
              joined({"FDwfAnalogInStatus(0, 0, null)"}, bringUpCalls(2)));
    DwfsimState state;
    dwfsimGetState(&state);
    EXPECT_EQ(state.output[1].function[0], 31);
}

TEST_F(FaultTest, FailedBringUpIsRedoneWhenTheLibraryReusesHandles) {
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    // Lost and back: the reopen gets handle 1 again, and its bring-up fails halfway.
    dwfsimReuseHandles(1);
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimFail("FDwfAnalogOutNodeFunctionSet", 1, 4, "Not supported.");
    EXPECT_EQ(hostCall(0, {argText("aio")}).message, apiErrorMessage(4, "Not supported.\n", 645));
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(1), argDouble(1)}).raised);
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.end() - 3),
              joined({"FDwfAnalogInStatus(0, 0, null)"}, bringUpCalls(1)));
}

TEST_F(FaultTest, FailedFirstApplyLeavesTheInstrumentNotConfigured) {
    dwfsimFail("FDwfAnalogInTriggerLevelSet", 1, 0x10, "Invalid parameter.");
    EXPECT_TRUE(configure(1000, 1e6, 2.5, "average", 1, "rising", 0.5).raised);
    EXPECT_EQ(hostCall(1, {argText("in"), argDouble(1)}).identifier,
              "Function:Error:NotConfigured");
    // A different "configure" now is a first apply again, with its wait.
    hostClearSleeps();
    ASSERT_FALSE(configure(500, 1e6, 2.5, "average").raised);
    EXPECT_EQ(hostSleeps(), std::vector<int>{3000});
}

TEST_F(FaultTest, FailedChangingApplyLeavesTheInstrumentNotConfigured) {
    // The next "configure", with the same values as the failed one or with others, is a full
    // first apply with its wait, since the instrument holds a mix of old and new settings.
    struct Next {
        const char* what;
        double samples;
        double rate;
        const char* rateText;
    };
    const Next nexts[] = {{"the same values", 2000, 2e6, "2000000"},
                          {"other values", 3000, 5e6, "5000000"}};
    for (const Next& next : nexts) {
        SCOPED_TRACE(next.what);
        reload();
        dwfsimReset();
        ASSERT_FALSE(configure(1000, 1e6, 2.5, "average", 1, "rising", 0.5).raised);
        dwfsimFail("FDwfAnalogInTriggerSourceSet", 2, 0x10, "Invalid parameter.");
        EXPECT_EQ(configure(2000, 2e6, 25, "average", 1, "rising", 0.5).message,
                  apiErrorMessage(0x10, "Invalid parameter.\n", 698));
        EXPECT_EQ(hostCall(1, {argText("in"), argDouble(1)}).identifier,
                  "Function:Error:NotConfigured");
        dwfsimClearLog();
        hostClearSleeps();
        ASSERT_FALSE(configure(next.samples, next.rate, 25, "average", 1, "rising", 0.5).raised);
        EXPECT_EQ(simulatorLog(),
                  joined({"FDwfAnalogInStatus(1, 0, null)"},
                         singleModeApplyCalls(1, "1", "25", next.rateText,
                                              static_cast<int>(next.samples), 2, 1, 0, "0.5")));
        EXPECT_EQ(hostSleeps(), std::vector<int>{3000});
        HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
        ASSERT_FALSE(samples.raised) << samples.message;
        EXPECT_EQ(samples.results[0].rows, static_cast<size_t>(next.samples));
    }
}

TEST_F(FaultTest, FailedApplyAfterReopenLeavesTheInstrumentNotConfigured) {
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average").raised);
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimFail("FDwfAnalogInChannelFilterSet", 1, 1, "Unknown error.");
    hostClearSleeps();
    HostOutcome outcome = hostCall(0, {argText("aio")});
    EXPECT_EQ(outcome.message, apiErrorMessage(1, "Unknown error.\n", 566));
    EXPECT_EQ(hostSleeps(), std::vector<int>{100});
    EXPECT_EQ(hostCall(1, {argText("in"), argDouble(2)}).identifier,
              "Function:Error:NotConfigured");
    // The stored settings apply again on the next "configure", with the wait.
    hostClearSleeps();
    dwfsimClearLog();
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average").raised);
    EXPECT_EQ(hostSleeps(), std::vector<int>{3000});
    EXPECT_EQ(simulatorLog(),
              joined({"FDwfAnalogInStatus(2, 0, null)"},
                     singleModeApplyCalls(2, "1", "2.5", "1000000", 1000, 0, 1, 0, "0")));
}

TEST_F(FaultTest, UnreadableLastErrorGivesCodeZeroAndEmptyText) {
    dwfsimFail("FDwfAnalogIOReset", 1, 5, "never read");
    dwfsimFail("FDwfGetLastError", 1, 0, "");
    dwfsimFail("FDwfGetLastErrorMsg", 1, 0, "");
    EXPECT_EQ(hostCall(0, {argText("aio")}).message, "API error 0: Position: 723");
}

} // namespace

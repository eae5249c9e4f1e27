// The call log: one line per call, in order, in the documented argument format, bounded to
// the newest 100000 lines.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class SimulatorLog : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        dwfsimClearLog();
    }

    std::string lastLine() {
        int count = dwfsimLogCount();
        return count > 0 ? dwfsimLogLine(count - 1) : "(empty)";
    }

    HDWF handle = 0;
};

TEST_F(SimulatorLog, LinesFollowTheArgumentFormat) {
    double samples[4096];
    for (double& sample : samples) {
        sample = 0.4;
    }
    double zero = 0;
    double volts[16];
    int value = 0;
    double number = 0;
    char name[32], label[16];
    unsigned char type = 0;
    struct Case {
        std::function<void(HDWF)> call;
        const char* line;
    } cases[] = {
        {[&](HDWF) { FDwfGetLastError(&value); }, "FDwfGetLastError(*)"},
        {[&](HDWF) { FDwfGetLastErrorMsg(name); }, "FDwfGetLastErrorMsg(*)"},
        {[&](HDWF) { FDwfGetVersion(name); }, "FDwfGetVersion(*)"},
        {[&](HDWF h) { FDwfAnalogInStatus(h, 0, nullptr); }, "FDwfAnalogInStatus(1, 0, null)"},
        {[&](HDWF h) { FDwfAnalogInBufferSizeInfo(h, nullptr, &value); },
         "FDwfAnalogInBufferSizeInfo(1, null, *)"},
        {[&](HDWF h) { FDwfAnalogInChannelRangeSet(h, -1, 2.5); },
         "FDwfAnalogInChannelRangeSet(1, -1, 2.5)"},
        {[&](HDWF h) { FDwfAnalogInFrequencySet(h, 1.0 / 3); },
         "FDwfAnalogInFrequencySet(1, 0.3333333333)"},
        {[&](HDWF h) { FDwfAnalogInFrequencySet(h, 123456789012.0); },
         "FDwfAnalogInFrequencySet(1, 1.23456789e+11)"},
        {[&](HDWF h) { FDwfAnalogInTriggerSourceSet(h, 2); }, "FDwfAnalogInTriggerSourceSet(1, 2)"},
        {[&](HDWF h) { FDwfAnalogOutNodeFunctionSet(h, 0, 0, 31); },
         "FDwfAnalogOutNodeFunctionSet(1, 0, 0, 31)"},
        {[&](HDWF h) { FDwfAnalogOutNodeDataSet(h, 1, 0, &zero, 1); },
         "FDwfAnalogOutNodeDataSet(1, 1, 0, [0x1], 1)"},
        {[&](HDWF h) { FDwfAnalogOutNodePlayData(h, 0, 0, samples, 4096); },
         "FDwfAnalogOutNodePlayData(1, 0, 0, [0.4x4096], 4096)"},
        {[&](HDWF h) { FDwfAnalogOutNodePlayData(h, 0, 0, nullptr, 0); },
         "FDwfAnalogOutNodePlayData(1, 0, 0, null, 0)"},
        {[&](HDWF h) { FDwfAnalogInStatusData(h, 0, volts, 16); },
         "FDwfAnalogInStatusData(1, 0, *, 16)"},
        {[&](HDWF h) { FDwfAnalogInStatusRecord(h, &value, nullptr, &value); },
         "FDwfAnalogInStatusRecord(1, *, null, *)"},
        {[&](HDWF h) { FDwfAnalogIOChannelName(h, 2, name, label); },
         "FDwfAnalogIOChannelName(1, 2, *, *)"},
        {[&](HDWF h) { FDwfAnalogIOChannelNodeInfo(h, 0, 1, &type); },
         "FDwfAnalogIOChannelNodeInfo(1, 0, 1, *)"},
        {[&](HDWF h) { FDwfAnalogIOChannelNodeSet(h, 0, 1, -0.125); },
         "FDwfAnalogIOChannelNodeSet(1, 0, 1, -0.125)"},
        {[&](HDWF h) { FDwfAnalogIOChannelNodeStatus(h, 2, 0, &number); },
         "FDwfAnalogIOChannelNodeStatus(1, 2, 0, *)"},
        {[&](HDWF) { FDwfAnalogIOReset(7); }, "FDwfAnalogIOReset(7)"},
        {[&](HDWF) { FDwfDeviceOpen(-1, &value); }, "FDwfDeviceOpen(-1, *)"},
        {[&](HDWF) { FDwfDeviceCloseAll(); }, "FDwfDeviceCloseAll()"},
    };
    for (const Case& c : cases) {
        c.call(handle);
        EXPECT_EQ(lastLine(), c.line);
    }
    EXPECT_EQ(dwfsimLogCount(), static_cast<int>(sizeof cases / sizeof cases[0]));
}

TEST_F(SimulatorLog, FailingCallsAreLoggedInOrder) {
    dwfsimFail("FDwfAnalogInFrequencySet", 1, 1, "no");
    FDwfAnalogInFrequencySet(handle, 5e3);
    FDwfAnalogInFrequencySet(99, 5e3);
    FDwfAnalogInFrequencySet(handle, -1);
    ASSERT_EQ(dwfsimLogCount(), 3);
    EXPECT_STREQ(dwfsimLogLine(0), "FDwfAnalogInFrequencySet(1, 5000)");
    EXPECT_STREQ(dwfsimLogLine(1), "FDwfAnalogInFrequencySet(99, 5000)");
    EXPECT_STREQ(dwfsimLogLine(2), "FDwfAnalogInFrequencySet(1, -1)");
    EXPECT_EQ(dwfsimLogLine(3), nullptr);
    EXPECT_EQ(dwfsimLogLine(-1), nullptr);
}

TEST_F(SimulatorLog, KeepsTheNewestHundredThousandLines) {
    const int calls = 100000 + 250;
    for (int i = 0; i < calls; ++i) {
        FDwfAnalogInBufferSizeSet(handle, i);
    }
    ASSERT_EQ(dwfsimLogCount(), 100000);
    EXPECT_STREQ(dwfsimLogLine(0), "FDwfAnalogInBufferSizeSet(1, 250)");
    EXPECT_STREQ(dwfsimLogLine(99999), "FDwfAnalogInBufferSizeSet(1, 100249)");
    FDwfAnalogIOStatus(handle);
    EXPECT_STREQ(dwfsimLogLine(0), "FDwfAnalogInBufferSizeSet(1, 251)");
    EXPECT_STREQ(dwfsimLogLine(99999), "FDwfAnalogIOStatus(1)");

    dwfsimClearLog();
    EXPECT_EQ(dwfsimLogCount(), 0);
    FDwfAnalogIOStatus(handle);
    EXPECT_STREQ(dwfsimLogLine(0), "FDwfAnalogIOStatus(1)");
}

} // namespace

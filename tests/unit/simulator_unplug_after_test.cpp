// The armed unplug: the device goes right after the nth next call of an operation, so that a
// test can lose the instrument in the middle of a sequence of calls.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SimulatorUnplugAfter : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    }

    bool answers() { return FDwfAnalogInStatus(handle, 0, nullptr) == 1; }
    int attached() {
        DwfsimState state;
        dwfsimGetState(&state);
        return state.attachedDevices;
    }

    HDWF handle = 0;
};

TEST_F(SimulatorUnplugAfter, DeviceGoesRightAfterTheNthCallOfTheOperation) {
    ASSERT_EQ(dwfsimUnplugAfter("FDwfAnalogInFrequencySet", 2), 1);
    // Calls of other operations do not count.
    EXPECT_TRUE(answers());
    EXPECT_EQ(FDwfAnalogInFrequencySet(handle, 1e6), 1);
    EXPECT_TRUE(answers());
    // The counted call itself still succeeds; the next one finds the device gone.
    EXPECT_EQ(FDwfAnalogInFrequencySet(handle, 2e6), 1);
    EXPECT_EQ(FDwfAnalogInFrequencySet(handle, 3e6), 0);
    int code = 0;
    char text[512] = "";
    FDwfGetLastError(&code);
    FDwfGetLastErrorMsg(text);
    EXPECT_EQ(code, 0x10);
    EXPECT_EQ(std::string(text), "Invalid device handle.\n");
    EXPECT_EQ(attached(), 0);
    // It fires once.
    dwfsimPlug();
    HDWF reopened = 0;
    ASSERT_EQ(FDwfDeviceOpen(-1, &reopened), 1);
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(FDwfAnalogInFrequencySet(reopened, 1e6), 1);
    }
}

TEST_F(SimulatorUnplugAfter, ControlInterfaceSeesTheUnplugBeforeAnyFurtherCall) {
    ASSERT_EQ(dwfsimUnplugAfter("FDwfAnalogInStatus", 1), 1);
    EXPECT_TRUE(answers());
    EXPECT_EQ(attached(), 0);

    // A plug right after the counted call attaches the device again, but not its handle.
    ASSERT_EQ(dwfsimUnplugAfter("FDwfAnalogInStatus", 1), 1);
    HDWF reopened = 0;
    dwfsimPlug();
    ASSERT_EQ(FDwfDeviceOpen(-1, &reopened), 1);
    handle = reopened;
    EXPECT_TRUE(answers());
    dwfsimPlug();
    EXPECT_EQ(attached(), 1);
    EXPECT_FALSE(answers());
    HDWF third = 0;
    EXPECT_EQ(FDwfDeviceOpen(-1, &third), 1);
    EXPECT_EQ(third, reopened + 1);
}

TEST_F(SimulatorUnplugAfter, BadArmingChangesNothingAndArmingAgainReplaces) {
    EXPECT_EQ(dwfsimUnplugAfter("FDwfNoSuchCall", 1), 0);
    EXPECT_EQ(dwfsimUnplugAfter(nullptr, 1), 0);
    EXPECT_EQ(dwfsimUnplugAfter("FDwfAnalogInStatus", 0), 0);
    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(answers());
    }

    ASSERT_EQ(dwfsimUnplugAfter("FDwfAnalogInStatus", 1), 1);
    ASSERT_EQ(dwfsimUnplugAfter("FDwfAnalogInStatus", 3), 1);
    EXPECT_TRUE(answers());
    EXPECT_TRUE(answers());
    EXPECT_TRUE(answers());
    EXPECT_FALSE(answers());
}

TEST_F(SimulatorUnplugAfter, ResetDisarms) {
    ASSERT_EQ(dwfsimUnplugAfter("FDwfDeviceOpen", 1), 1);
    dwfsimReset();
    ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    EXPECT_TRUE(answers());
    EXPECT_EQ(attached(), 1);
}

} // namespace

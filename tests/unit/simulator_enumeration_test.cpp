// The simulated instruments one by one: enumeration by index, device configurations and their
// buffers, opening in a configuration, closing one, another program holding one, and
// unplugging one alone.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the simulated devices are listed, configured, held busy, opened and closed, with the
// dwfsim calls arranging the bench and the FDwf calls observing it. The fixture gives its tests a
// reset simulator with two devices; the last test uses no fixture and resets for itself. Two
// numberings meet here: enumeration indexes start at 0 and shift when a device is unplugged, while
// the simulator's own device numbers start at 1 and stay put.
class SimulatorEnumeration : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        dwfsimSetDeviceCount(2);
    }
};

std::string serialAt(int index) {
    // Zeroed, so the returned text is terminated even if the call writes nothing; a failed call is
    // recorded but doesn't stop the test.
    char serial[32] = {};
    EXPECT_EQ(FDwfEnumSN(index, serial), 1);
    return serial;
}

int lastErrorCode() {
    int code = -1;
    FDwfGetLastError(&code);
    return code;
}

std::string lastErrorText() {
    char text[512] = {};
    FDwfGetLastErrorMsg(text);
    return text;
}

TEST_F(SimulatorEnumeration, ListsTheAttachedInOrderWithDistinctSerialNumbers) {
    int count = -1;
    ASSERT_EQ(FDwfEnum(0, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_NE(serialAt(0), serialAt(1));
    char name[32] = {};
    ASSERT_EQ(FDwfEnumDeviceName(1, name), 1);
    EXPECT_STREQ(name, "Analog Discovery 2");
    EXPECT_EQ(FDwfEnumSN(2, name), 0);
    EXPECT_EQ(lastErrorCode(), 0x10);

    // One unplugged alone: the other moves to index 0, and k stays with its device.
    std::string second = serialAt(1);
    // Device number 1 is the one listed at index 0. Unplugging it moves the second serial number
    // from index 1 to 0, and plugging it back restores the old order.
    ASSERT_EQ(dwfsimUnplugDevice(1), 1);
    ASSERT_EQ(FDwfEnum(0, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(serialAt(0), second);
    ASSERT_EQ(dwfsimPlugDevice(1), 1);
    EXPECT_EQ(serialAt(1), second);
    EXPECT_EQ(dwfsimUnplugDevice(3), 0);
}

TEST_F(SimulatorEnumeration, AConfigurationSetsTheLargestBufferOfTheOpenDevice) {
    int configurations = 0;
    ASSERT_EQ(FDwfEnumConfig(0, &configurations), 1);
    EXPECT_EQ(configurations, 4);
    int buffer = 0;
    ASSERT_EQ(FDwfEnumConfigInfo(1, 7, &buffer), 1);
    EXPECT_EQ(buffer, 16384);
    // The four configurations are 0 to 3, so 4 is the first index refused.
    EXPECT_EQ(FDwfEnumConfigInfo(4, 7, &buffer), 0);

    HDWF handle = 0;
    ASSERT_EQ(FDwfDeviceConfigOpen(1, 1, &handle), 1);
    int largest = 0;
    ASSERT_EQ(FDwfAnalogInBufferSizeInfo(handle, nullptr, &largest), 1);
    EXPECT_EQ(largest, 16384);
    DwfsimState state;
    dwfsimGetState(&state);
    // Enumeration index 1 is device number 2, whereas the configuration keeps the zero-based index
    // it was opened with.
    EXPECT_EQ(state.openDevice, 2);
    EXPECT_EQ(state.openConfiguration, 1);
    EXPECT_EQ(FDwfDeviceConfigOpen(0, 4, &handle), 0);
    // A refused open overwrites the caller's handle with 0, so the handle of the earlier open is
    // gone from this variable.
    EXPECT_EQ(handle, 0);
}

TEST_F(SimulatorEnumeration, ABusyDeviceIsListedOpenedAndRefusesToOpen) {
    ASSERT_EQ(dwfsimSetBusy(1, 1), 1);
    int opened = 0;
    ASSERT_EQ(FDwfEnumDeviceIsOpened(0, &opened), 1);
    EXPECT_EQ(opened, 1);
    // Starts at -1 so that the 0 found afterwards must have been written by the refused open.
    HDWF handle = -1;
    EXPECT_EQ(FDwfDeviceOpen(0, &handle), 0);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(lastErrorCode(), 1);
    EXPECT_EQ(lastErrorText(), "Devices are busy, used by other applications.\n");
    // The first available skips it.
    ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    DwfsimDeviceInfo info;
    ASSERT_EQ(dwfsimGetDeviceInfo(2, &info), 1);
    EXPECT_EQ(info.handle, handle);
}

TEST_F(SimulatorEnumeration, ClosingOneLeavesTheOtherOpenAndStopsItsOutputs) {
    HDWF first = 0;
    HDWF second = 0;
    ASSERT_EQ(FDwfDeviceOpen(0, &first), 1);
    ASSERT_EQ(FDwfDeviceOpen(1, &second), 1);
    // Function 0 plays a constant, so the output's level is its offset, 1 V.
    ASSERT_EQ(FDwfAnalogOutNodeOffsetSet(first, 0, 0, 1.0), 1);
    ASSERT_EQ(FDwfAnalogOutNodeFunctionSet(first, 0, 0, 0), 1);
    ASSERT_EQ(FDwfAnalogOutConfigure(first, 0, 1), 1);
    DwfsimState state;
    ASSERT_EQ(dwfsimGetDeviceState(1, &state), 1);
    // Without a level of 1 V before the close, the 0 V afterwards would prove nothing.
    ASSERT_DOUBLE_EQ(state.output[0].level, 1.0);

    ASSERT_EQ(FDwfDeviceClose(first), 1);
    EXPECT_EQ(FDwfAnalogInStatus(first, 0, nullptr), 0);
    EXPECT_EQ(FDwfAnalogInStatus(second, 0, nullptr), 1);
    ASSERT_EQ(dwfsimGetDeviceState(1, &state), 1);
    EXPECT_DOUBLE_EQ(state.output[0].level, 0.0);
    EXPECT_EQ(FDwfDeviceClose(first), 0);
}

} // namespace

namespace {

// A test may list fewer configurations, none at all, or report other channel counts for one.
TEST(SimulatorConfigurationOverrides, ListFewerAndReportOtherChannelCounts) {
    dwfsimReset();
    int count = -1;
    ASSERT_EQ(dwfsimSetConfigurationCount(0), 1);
    ASSERT_EQ(FDwfEnumConfig(0, &count), 1);
    EXPECT_EQ(count, 0);
    HDWF handle = 0;
    EXPECT_EQ(FDwfDeviceConfigOpen(0, 0, &handle), 0);
    EXPECT_EQ(dwfsimSetConfigurationCount(5), 0);

    // Resetting also drops the override of the count, which reads 4 again below.
    dwfsimReset();
    ASSERT_EQ(dwfsimSetConfigurationChannels(1, 1, 2), 1);
    EXPECT_EQ(dwfsimSetConfigurationChannels(4, 1, 2), 0);
    ASSERT_EQ(FDwfEnumConfig(0, &count), 1);
    EXPECT_EQ(count, 4);
    int inputs = 0;
    int outputs = 0;
    ASSERT_EQ(FDwfEnumConfigInfo(1, 1, &inputs), 1);
    ASSERT_EQ(FDwfEnumConfigInfo(1, 2, &outputs), 1);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(outputs, 2);
    // Configuration 0 still reports two inputs: the override touches configuration 1 alone.
    ASSERT_EQ(FDwfEnumConfigInfo(0, 1, &inputs), 1);
    EXPECT_EQ(inputs, 2);
}

} // namespace

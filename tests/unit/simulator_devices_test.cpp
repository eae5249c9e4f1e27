// The simulated instrument's devices and handles: opening, closing, unplugging, plugging and
// the last error they leave.
#include "platform/dwf.h"
#include "simulator/control.h"
#include "simulator/control_sdk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct LastError {
    int code;
    std::string text;
};

LastError lastError() {
    int code = -1;
    char text[512];
    memset(text, 'Z', sizeof text);
    FDwfGetLastError(&code);
    FDwfGetLastErrorMsg(text);
    return {code, text};
}

int openFirst() {
    HDWF handle = -1;
    FDwfDeviceOpen(-1, &handle);
    return handle;
}

// Whether the module's liveness probe succeeds with handle.
bool answers(HDWF handle) {
    return FDwfAnalogInStatus(handle, 0, nullptr) == 1;
}

class SimulatorDevices : public ::testing::Test {
  protected:
    void SetUp() override { dwfsimReset(); }
};

TEST_F(SimulatorDevices, OpensEachAttachedDeviceOnceWithNewHandles) {
    dwfsimSetDeviceCount(2);
    EXPECT_EQ(openFirst(), 1);
    EXPECT_EQ(openFirst(), 2);

    HDWF handle = 55;
    EXPECT_EQ(FDwfDeviceOpen(-1, &handle), 0);
    EXPECT_EQ(handle, 0);
    LastError error = lastError();
    EXPECT_EQ(error.code, 1);
    EXPECT_EQ(error.text, "No device available to open.\n");
}

TEST_F(SimulatorDevices, CloseAllInvalidatesHandlesForGood) {
    HDWF first = openFirst();
    ASSERT_TRUE(answers(first));
    EXPECT_EQ(FDwfDeviceCloseAll(), 1);
    EXPECT_FALSE(answers(first));

    HDWF second = openFirst();
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(answers(second));
    EXPECT_FALSE(answers(first));
}

TEST_F(SimulatorDevices, OpenByIndexChecksTheIndex) {
    dwfsimSetDeviceCount(2);
    struct Case {
        int index;
        int result;
        int code;
        const char* text;
    } cases[] = {
        {-2, 0, 0x10, "Invalid device index.\n"},
        {2, 0, 0x10, "Invalid device index.\n"},
        {1, 1, 0, ""},
        {1, 0, 3, "Device already opened.\n"},
        {0, 1, 0, ""},
        {-1, 0, 1, "No device available to open.\n"},
    };
    for (const Case& c : cases) {
        HDWF handle = 77;
        EXPECT_EQ(FDwfDeviceOpen(c.index, &handle), c.result) << "index " << c.index;
        EXPECT_EQ(handle != 0, c.result == 1) << "index " << c.index;
        LastError error = lastError();
        EXPECT_EQ(error.code, c.code) << "index " << c.index;
        EXPECT_EQ(error.text, c.text) << "index " << c.index;
    }
}

TEST_F(SimulatorDevices, HandlesOfNoOpenDeviceFailTheProbe) {
    for (HDWF handle : {0, 1, -1, 1000}) {
        EXPECT_FALSE(answers(handle)) << handle;
        LastError error = lastError();
        EXPECT_EQ(error.code, 0x10);
        EXPECT_EQ(error.text, "Invalid device handle.\n");
    }
    HDWF handle = openFirst();
    EXPECT_TRUE(answers(handle));
    EXPECT_FALSE(answers(handle + 1));
}

TEST_F(SimulatorDevices, UnpluggedDeviceMustBeOpenedAnewAfterPlugging) {
    HDWF old = openFirst();
    dwfsimUnplug();
    EXPECT_FALSE(answers(old));
    HDWF none = 9;
    EXPECT_EQ(FDwfDeviceOpen(-1, &none), 0);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(lastError().code, 1);

    dwfsimPlug();
    EXPECT_FALSE(answers(old));
    HDWF fresh = openFirst();
    EXPECT_GT(fresh, old);
    EXPECT_TRUE(answers(fresh));
    EXPECT_FALSE(answers(old));
}

TEST_F(SimulatorDevices, UnplugTakesTheOpenDeviceElseTheFirst) {
    dwfsimSetDeviceCount(2);
    HDWF second = 0;
    ASSERT_EQ(FDwfDeviceOpen(1, &second), 1);
    dwfsimUnplug(); // the open device goes, not the first attached
    EXPECT_FALSE(answers(second));
    DwfsimState state;
    dwfsimGetState(&state);
    EXPECT_EQ(state.attachedDevices, 1);
    HDWF first = openFirst();
    EXPECT_TRUE(answers(first));

    FDwfDeviceCloseAll();
    dwfsimUnplug(); // nothing open: the first attached goes
    dwfsimGetState(&state);
    EXPECT_EQ(state.attachedDevices, 0);
    EXPECT_EQ(openFirst(), 0);
}

TEST_F(SimulatorDevices, RemovingDevicesSilencesTheirHandles) {
    dwfsimSetDeviceCount(3);
    HDWF first = openFirst();
    HDWF second = openFirst();
    dwfsimSetDeviceCount(1);
    EXPECT_TRUE(answers(first));
    EXPECT_FALSE(answers(second));
    dwfsimSetDeviceCount(0);
    EXPECT_FALSE(answers(first));
}

TEST_F(SimulatorDevices, EveryOpenStartsFromPowerOn) {
    HDWF handle = openFirst();
    FDwfAnalogInFrequencySet(handle, 1000);
    FDwfAnalogInChannelRangeSet(handle, -1, 2);
    FDwfAnalogIOEnableSet(handle, 1);
    FDwfDeviceCloseAll();
    DwfsimState before;
    dwfsimGetState(&before);
    EXPECT_EQ(before.frequency, 1000);

    handle = openFirst();
    DwfsimState state;
    dwfsimGetState(&state);
    EXPECT_EQ(state.openHandle, handle);
    EXPECT_EQ(state.frequency, 100e6);
    EXPECT_EQ(state.range[0], 50.0);
    EXPECT_EQ(state.range[1], 50.0);
    EXPECT_EQ(state.analogIOEnabled, 0);
    EXPECT_EQ(state.bufferSize, 8192);
}

TEST_F(SimulatorDevices, SuccessClearsTheLastErrorAndReadingItDoesNot) {
    HDWF handle = openFirst();
    EXPECT_EQ(FDwfAnalogInFrequencySet(handle, -1), 0);
    EXPECT_EQ(lastError().code, 0x10);
    LastError again = lastError(); // reading the error leaves it in place
    EXPECT_EQ(again.code, 0x10);
    EXPECT_EQ(again.text, "Invalid parameter.\n");

    EXPECT_EQ(FDwfAnalogInFrequencySet(handle, 1e6), 1);
    LastError cleared = lastError();
    EXPECT_EQ(cleared.code, 0);
    EXPECT_EQ(cleared.text, "");
}

TEST_F(SimulatorDevices, ErrorTextFitsTheBufferWithItsNul) {
    std::string longText(700, 'e');
    dwfsimFail("FDwfDeviceCloseAll", 1, 2, longText.c_str());
    EXPECT_EQ(FDwfDeviceCloseAll(), 0);
    char buffer[600];
    memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(FDwfGetLastErrorMsg(buffer), 1);
    size_t length = strnlen(buffer, sizeof buffer);
    EXPECT_EQ(length, 511u);
    EXPECT_EQ(buffer[510], '\n');
    for (size_t i = 512; i < sizeof buffer; ++i) {
        ASSERT_EQ(buffer[i], 'Z') << "written past the 512-byte buffer at " << i;
    }
}

TEST_F(SimulatorDevices, ResetReturnsToOneClosedDevice) {
    dwfsimSetDeviceCount(4);
    HDWF handle = openFirst();
    dwfsimUnplug();
    dwfsimReset();
    EXPECT_FALSE(answers(handle));
    DwfsimState state;
    dwfsimGetState(&state);
    EXPECT_EQ(state.attachedDevices, 1);
    EXPECT_EQ(state.openHandle, 0);
    EXPECT_EQ(openFirst(), 1);
    EXPECT_EQ(openFirst(), 0);
}

} // namespace

TEST(SimulatorHandles, CloseAllRenumbersHandlesOnlyWhenReuseIsSet) {
    dwfsimReset();
    HDWF first = 0, second = 0;
    ASSERT_EQ(FDwfDeviceOpen(-1, &first), 1);
    ASSERT_EQ(FDwfDeviceCloseAll(), 1);
    ASSERT_EQ(FDwfDeviceOpen(-1, &second), 1);
    EXPECT_EQ(second, first + 1);

    dwfsimReuseHandles(1);
    ASSERT_EQ(FDwfDeviceCloseAll(), 1);
    ASSERT_EQ(FDwfDeviceOpen(-1, &second), 1);
    EXPECT_EQ(second, 1);
    dwfsimReset();
    ASSERT_EQ(FDwfDeviceOpen(-1, &first), 1);
    ASSERT_EQ(FDwfDeviceCloseAll(), 1);
    ASSERT_EQ(FDwfDeviceOpen(-1, &second), 1);
    EXPECT_EQ(second, 2) << "reset turns reuse off";
}

TEST_F(SimulatorDevices, VersionNeedsNoDeviceAndFitsItsBuffer) {
    dwfsimSetDeviceCount(0);
    dwfsimFail("FDwfDeviceCloseAll", 1, 2, "left over");
    FDwfDeviceCloseAll();
    char buffer[40];
    memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(FDwfGetVersion(buffer), 1);
    // Digits and dots, within the 16 bytes the library's own samples pass.
    EXPECT_STREQ(buffer, "3.21.3");
    for (size_t i = 16; i < sizeof buffer; ++i) {
        ASSERT_EQ(buffer[i], 'Z') << "written past a 16-byte buffer at " << i;
    }
    EXPECT_STREQ(dwfsimLibraryVersion(), "3.21.3 (simulated)");
    LastError cleared = lastError();
    EXPECT_EQ(cleared.code, 0);
    EXPECT_EQ(cleared.text, "");

    dwfsimFail("FDwfGetVersion", 1, 4, "Not supported.");
    EXPECT_EQ(FDwfGetVersion(buffer), 0);
    EXPECT_EQ(lastError().code, 4);
}

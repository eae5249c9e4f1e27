// Fault injection: the nth next call of an operation fails once, changes nothing, writes no
// output and leaves the armed code and text as the last error.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Arms failures by operation name, makes the calls, and compares their results, the last error and
// the simulator's state with what a refused call may leave behind. SetUp resets the simulator,
// which also drops faults left armed by an earlier test, and opens a device whose handle the tests
// share. Outputs are filled beforehand with values no successful call would give, so an unwritten
// one is recognisable. Each error is read before the next fault fires, since that one replaces it.
class SimulatorFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    }

    std::string lastErrorText() {
        // If the reader itself fails, this text comes back and the comparison in the test fails
        // visibly.
        char text[512] = "unread";
        FDwfGetLastErrorMsg(text);
        return text;
    }
    int lastErrorCode() {
        int code = -1;
        FDwfGetLastError(&code);
        return code;
    }

    HDWF handle = 0;
};

TEST_F(SimulatorFaults, NthNextCallFailsOnceWithTheArmedError) {
    for (int nth : {1, 2, 5}) {
        ASSERT_EQ(dwfsimFail("FDwfAnalogInFrequencySet", nth, 0x11, "Rate refused."), 1);
        std::vector<int> results;
        // Two calls beyond the nth show that the fault is spent after firing. For nth 2 the
        // results are 1, 0, 1, 1.
        for (int call = 1; call <= nth + 2; ++call) {
            results.push_back(FDwfAnalogInFrequencySet(handle, 1e6));
            if (call == nth) {
                EXPECT_EQ(lastErrorCode(), 0x11);
                // The armed text has no line break; one is added when it is read.
                EXPECT_EQ(lastErrorText(), "Rate refused.\n");
            }
        }
        std::vector<int> expected(static_cast<size_t>(nth + 2), 1);
        expected[static_cast<size_t>(nth - 1)] = 0;
        EXPECT_EQ(results, expected) << "nth " << nth;
    }
}

TEST_F(SimulatorFaults, TextEndingInALineBreakIsKeptAsItIs) {
    dwfsimFail("FDwfAnalogIOStatus", 1, 2, "Lock time-out.\nTry again.\n");
    EXPECT_EQ(FDwfAnalogIOStatus(handle), 0);
    EXPECT_EQ(lastErrorText(), "Lock time-out.\nTry again.\n");
}

// Every call of an operation counts for all faults armed on it, even a call that another fault
// makes fail. The first status call fires "first" and takes "third" from 3 to 2, the second
// succeeds, and the third fails with code 5. Configure calls in between count only for their own
// fault.
TEST_F(SimulatorFaults, SeveralFaultsCountDownIndependently) {
    dwfsimFail("FDwfAnalogIOStatus", 3, 5, "third");
    dwfsimFail("FDwfAnalogIOStatus", 1, 6, "first");
    dwfsimFail("FDwfAnalogInConfigure", 2, 7, "configure");

    EXPECT_EQ(FDwfAnalogIOStatus(handle), 0);
    EXPECT_EQ(lastErrorText(), "first\n");
    EXPECT_EQ(FDwfAnalogInConfigure(handle, 1, 0), 1);
    EXPECT_EQ(FDwfAnalogIOStatus(handle), 1);
    EXPECT_EQ(FDwfAnalogInConfigure(handle, 1, 0), 0);
    EXPECT_EQ(lastErrorCode(), 7);
    EXPECT_EQ(FDwfAnalogIOStatus(handle), 0);
    EXPECT_EQ(lastErrorCode(), 5);
    EXPECT_EQ(FDwfAnalogIOStatus(handle), 1);
    EXPECT_EQ(FDwfAnalogInConfigure(handle, 1, 0), 1);
}

TEST_F(SimulatorFaults, FailedSetterChangesNothing) {
    FDwfAnalogInFrequencySet(handle, 1e6);
    dwfsimFail("FDwfAnalogInFrequencySet", 1, 1, "no");
    EXPECT_EQ(FDwfAnalogInFrequencySet(handle, 5e3), 0);
    DwfsimState state;
    dwfsimGetState(&state);
    // The rate set before the fault stands, not the 5 kHz of the refused call.
    EXPECT_EQ(state.frequency, 1e6);

    dwfsimFail("FDwfDeviceCloseAll", 1, 1, "no");
    EXPECT_EQ(FDwfDeviceCloseAll(), 0);
    // The handle still works, so the refused close closed nothing.
    EXPECT_EQ(FDwfAnalogInStatus(handle, 0, nullptr), 1);
}

TEST_F(SimulatorFaults, FailedGetterWritesNoOutput) {
    dwfsimFail("FDwfAnalogInFrequencyGet", 1, 1, "no");
    double hertz = -3;
    EXPECT_EQ(FDwfAnalogInFrequencyGet(handle, &hertz), 0);
    EXPECT_EQ(hertz, -3);

    dwfsimFail("FDwfAnalogInBufferSizeInfo", 1, 1, "no");
    int minimum = -3, maximum = -3;
    EXPECT_EQ(FDwfAnalogInBufferSizeInfo(handle, &minimum, &maximum), 0);
    EXPECT_EQ(minimum, -3);
    EXPECT_EQ(maximum, -3);

    dwfsimFail("FDwfAnalogIOChannelName", 1, 1, "no");
    char name[32] = "untouched", label[16] = "untouched";
    EXPECT_EQ(FDwfAnalogIOChannelName(handle, 0, name, label), 0);
    EXPECT_STREQ(name, "untouched");
    EXPECT_STREQ(label, "untouched");
}

// Opening is the exception to leaving outputs alone: the handle goes from 42 to 0, so a caller
// can't mistake an old value for an open device. The device from SetUp is closed first, so that
// openHandle shows the effect of this open alone.
TEST_F(SimulatorFaults, FailedOpenWritesNoDeviceAndTakesNone) {
    FDwfDeviceCloseAll();
    dwfsimFail("FDwfDeviceOpen", 1, 3, "Device busy.");
    HDWF opened = 42;
    EXPECT_EQ(FDwfDeviceOpen(-1, &opened), 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(lastErrorCode(), 3);
    DwfsimState state;
    dwfsimGetState(&state);
    EXPECT_EQ(state.openHandle, 0);
    EXPECT_EQ(FDwfDeviceOpen(-1, &opened), 1);
    EXPECT_GT(opened, 0);
}

TEST_F(SimulatorFaults, ErrorReadersCanFailToo) {
    dwfsimFail("FDwfGetLastError", 1, 9, "reader");
    dwfsimFail("FDwfGetLastErrorMsg", 1, 9, "reader");
    int code = -4;
    char text[512] = "untouched";
    EXPECT_EQ(FDwfGetLastError(&code), 0);
    EXPECT_EQ(FDwfGetLastErrorMsg(text), 0);
    EXPECT_EQ(code, -4);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(FDwfGetLastError(&code), 1);
    // The reader's own fault became the last error, and the next, successful read reports its
    // code.
    EXPECT_EQ(code, 9);
}

TEST_F(SimulatorFaults, BadArmingArmsNothing) {
    EXPECT_EQ(dwfsimFail("FDwfNoSuchThing", 1, 1, "x"), 0);
    EXPECT_EQ(dwfsimFail("FDwfAnalogIOStatus", 0, 1, "x"), 0);
    EXPECT_EQ(dwfsimFail("FDwfAnalogIOStatus", -1, 1, "x"), 0);
    EXPECT_EQ(dwfsimFail(nullptr, 1, 1, "x"), 0);
    // Three clean calls show that the refused armings left no countdown behind.
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(FDwfAnalogIOStatus(handle), 1);
    }
}

TEST_F(SimulatorFaults, ClearingAndResetDisarm) {
    dwfsimFail("FDwfAnalogIOStatus", 1, 1, "x");
    dwfsimClearFaults();
    EXPECT_EQ(FDwfAnalogIOStatus(handle), 1);
    dwfsimFail("FDwfDeviceOpen", 1, 1, "x");
    dwfsimReset();
    EXPECT_EQ(FDwfDeviceOpen(-1, &handle), 1);
}

TEST_F(SimulatorFaults, AFaultFiresBeforeTheHandleIsChecked) {
    dwfsimFail("FDwfAnalogInStatus", 1, 0x12, "armed");
    // Handle 0 is what a refused open gives, so the result alone doesn't tell the two refusals
    // apart; the code 0x12 does.
    EXPECT_EQ(FDwfAnalogInStatus(0, 0, nullptr), 0);
    EXPECT_EQ(lastErrorCode(), 0x12);
}

} // namespace

// The sum is 348, so valid indexes run from 0 to 347 and both neighbours give null. Adding or
// removing an operation means changing the matching term. The faults armed in the loop don't fire,
// because none of those operations is called before the next reset.
TEST_F(SimulatorFaults, EveryListedOperationCanBeArmed) {
    // Every operation of platform/dwf.h, the SDK's further device, enumeration and analog
    // calls (simulator/sdk_*.h), then the digital sections of sdk_digital.h, then the protocols
    // of sdk_protocols.h.
    ASSERT_EQ(dwfsimOperationCount(), 68 + 172 + 66 + 42);
    for (int index = 0; index < dwfsimOperationCount(); ++index) {
        ASSERT_NE(dwfsimOperationName(index), nullptr);
        EXPECT_EQ(dwfsimFail(dwfsimOperationName(index), 1, 1, "armed"), 1)
            << dwfsimOperationName(index);
    }
    EXPECT_EQ(dwfsimOperationName(-1), nullptr);
    EXPECT_EQ(dwfsimOperationName(dwfsimOperationCount()), nullptr);
}

// What the analog-in and analog-out setters leave on the device, as its getters and
// dwfsimGetState show it, and how they refuse bad arguments.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

class SimulatorSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    }

    DwfsimState state() {
        DwfsimState s;
        dwfsimGetState(&s);
        return s;
    }
    // The failure the last call left: code and text.
    std::string lastError() {
        int code = -1;
        char text[512] = "";
        FDwfGetLastError(&code);
        FDwfGetLastErrorMsg(text);
        return std::to_string(code) + " " + text;
    }

    HDWF handle = 0;
};

TEST_F(SimulatorSettings, RateIsTheConverterClockOverAWholeDivider) {
    struct Case {
        double asked;
        double set;
    } cases[] = {
        {1, 1},       {1e8, 1e8},     {3e7, 1e8 / 3}, {7e6, 1e8 / 14},
        {2e8, 1e8},   {6e7, 1e8 / 2}, {1e6, 1e6},     {123456, 1e8 / 810},
        {0.25, 0.25}, {4e7, 1e8 / 3}, // a divider of 2.5 rounds up
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FDwfAnalogInFrequencySet(handle, c.asked), 1) << c.asked;
        double readBack = 0;
        ASSERT_EQ(FDwfAnalogInFrequencyGet(handle, &readBack), 1);
        EXPECT_DOUBLE_EQ(readBack, c.set) << "asked " << c.asked;
        EXPECT_EQ(state().frequency, readBack);
    }
}

TEST_F(SimulatorSettings, RateMustBePositiveAndFinite) {
    FDwfAnalogInFrequencySet(handle, 1e6);
    for (double bad : {0.0, -5.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(FDwfAnalogInFrequencySet(handle, bad), 0) << bad;
        EXPECT_EQ(lastError(), "16 Invalid parameter.\n");
    }
    EXPECT_EQ(state().frequency, 1e6);
}

TEST_F(SimulatorSettings, BufferSizeIsClampedToTheReportedLimits) {
    int minimum = 0, maximum = 0;
    ASSERT_EQ(FDwfAnalogInBufferSizeInfo(handle, &minimum, &maximum), 1);
    EXPECT_EQ(minimum, 16);
    EXPECT_EQ(maximum, 8192);
    EXPECT_EQ(state().bufferSize, 8192);

    dwfsimSetMaxBuffer(4096);
    maximum = 0;
    ASSERT_EQ(FDwfAnalogInBufferSizeInfo(handle, nullptr, &maximum), 1);
    EXPECT_EQ(maximum, 4096);
    EXPECT_EQ(state().bufferSize, 4096);

    struct Case {
        int asked;
        int set;
    } cases[] = {{1, 16}, {16, 16}, {1000, 1000}, {4096, 4096}, {5000, 4096}};
    for (const Case& c : cases) {
        ASSERT_EQ(FDwfAnalogInBufferSizeSet(handle, c.asked), 1);
        EXPECT_EQ(state().bufferSize, c.set) << "asked " << c.asked;
    }
    for (int bad : {0, -16}) {
        EXPECT_EQ(FDwfAnalogInBufferSizeSet(handle, bad), 0);
        EXPECT_EQ(lastError(), "16 Invalid parameter.\n");
    }
    EXPECT_EQ(state().bufferSize, 4096);

    // A largest buffer below 16 is the smallest one too.
    dwfsimSetMaxBuffer(8);
    ASSERT_EQ(FDwfAnalogInBufferSizeInfo(handle, &minimum, &maximum), 1);
    EXPECT_EQ(minimum, 8);
    EXPECT_EQ(maximum, 8);
    ASSERT_EQ(FDwfAnalogInBufferSizeSet(handle, 1), 1);
    EXPECT_EQ(state().bufferSize, 8);
}

TEST_F(SimulatorSettings, RangeAskedIsAPeakToPeakSpan) {
    struct Case {
        double asked;
        double set;
    } cases[] = {{0.01, 5}, {5, 5}, {5.0001, 50}, {10, 50}, {50, 50}, {400, 50}};
    for (const Case& c : cases) {
        ASSERT_EQ(FDwfAnalogInChannelRangeSet(handle, 1, c.asked), 1);
        EXPECT_EQ(state().range[1], c.set) << "asked " << c.asked;
    }
    for (double bad : {0.0, -5.0, std::nan("")}) {
        EXPECT_EQ(FDwfAnalogInChannelRangeSet(handle, 0, bad), 0);
        EXPECT_EQ(lastError(), "16 Invalid parameter.\n");
    }
    EXPECT_EQ(state().range[0], 50);
}

TEST_F(SimulatorSettings, ChannelMinusOneSetsBothInputs) {
    ASSERT_EQ(FDwfAnalogInChannelRangeSet(handle, -1, 2), 1);
    ASSERT_EQ(FDwfAnalogInChannelOffsetSet(handle, -1, 0.5), 1);
    ASSERT_EQ(FDwfAnalogInChannelFilterSet(handle, -1, 1), 1);
    ASSERT_EQ(FDwfAnalogInChannelEnableSet(handle, -1, 0), 1);
    ASSERT_EQ(FDwfAnalogInChannelFilterSet(handle, 1, 2), 1);
    ASSERT_EQ(FDwfAnalogInChannelOffsetSet(handle, 0, -1), 1);
    DwfsimState s = state();
    EXPECT_EQ(s.range[0], 5);
    EXPECT_EQ(s.range[1], 5);
    EXPECT_EQ(s.offset[0], -1);
    EXPECT_EQ(s.offset[1], 0.5);
    EXPECT_EQ(s.filter[0], 1);
    EXPECT_EQ(s.filter[1], 2);
    EXPECT_EQ(s.inputEnabled[0], 0);
    EXPECT_EQ(s.inputEnabled[1], 0);
}

TEST_F(SimulatorSettings, BadChannelsAndCodesAreRefused) {
    struct Case {
        std::function<int(HDWF)> call;
        const char* error;
    } cases[] = {
        {[](HDWF h) { return FDwfAnalogInChannelRangeSet(h, 2, 5); },
         "16 Invalid channel index.\n"},
        {[](HDWF h) { return FDwfAnalogInChannelEnableSet(h, -2, 1); },
         "16 Invalid channel index.\n"},
        {[](HDWF h) { return FDwfAnalogInChannelFilterSet(h, 0, 3); }, "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogInAcquisitionModeSet(h, 4); }, "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogInTriggerSourceSet(h, 18); }, "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogInTriggerTypeSet(h, 4); }, "16 Invalid parameter.\n"},
        // The library's codes that the model cannot honour: an external trigger pin, a pulse
        // trigger.
        {[](HDWF h) { return FDwfAnalogInTriggerSourceSet(h, 11); },
         "4 Not supported by the device.\n"},
        {[](HDWF h) { return FDwfAnalogInTriggerTypeSet(h, 1); },
         "4 Not supported by the device.\n"},
        {[](HDWF h) { return FDwfAnalogInTriggerChannelSet(h, -1); },
         "16 Invalid channel index.\n"},
        {[](HDWF h) { return FDwfAnalogInTriggerConditionSet(h, 3); }, "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogInTriggerHoldOffSet(h, -1); }, "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogInRecordLengthSet(h, -0.5); }, "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogInStatusData(h, 2, nullptr, 0); },
         "16 Invalid channel index.\n"},
        {[](HDWF h) { return FDwfAnalogOutNodeAmplitudeSet(h, 0, 3, 1); },
         "16 Invalid node index.\n"},
        {[](HDWF h) { return FDwfAnalogOutNodeOffsetSet(h, 2, 0, 1); },
         "16 Invalid channel index.\n"},
        {[](HDWF h) { return FDwfAnalogOutNodeFunctionSet(h, 0, 0, 29); },
         "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogOutConfigure(h, 0, 2); }, "16 Invalid parameter.\n"},
        {[](HDWF h) { return FDwfAnalogOutNodePlayData(h, 0, 0, nullptr, 4); },
         "16 Invalid parameter.\n"},
    };
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(handle), 0) << "row " << row;
        EXPECT_EQ(lastError(), c.error) << "row " << row;
        ++row;
    }
    DwfsimState s = state();
    EXPECT_EQ(s.filter[0], 0);
    EXPECT_EQ(s.acquisitionMode, 0);
    EXPECT_EQ(s.triggerChannel, 0);
    EXPECT_EQ(s.triggerCondition, 0);
    EXPECT_EQ(s.output[0].amplitude[0], 1);
}

TEST_F(SimulatorSettings, ModeRecordLengthAndTriggerAreKept) {
    ASSERT_EQ(FDwfAnalogInAcquisitionModeSet(handle, 3), 1);
    int mode = -1;
    ASSERT_EQ(FDwfAnalogInAcquisitionModeGet(handle, &mode), 1);
    EXPECT_EQ(mode, 3);
    ASSERT_EQ(FDwfAnalogInRecordLengthSet(handle, 2.5), 1);
    ASSERT_EQ(FDwfAnalogInTriggerSourceSet(handle, 2), 1);
    ASSERT_EQ(FDwfAnalogInTriggerAutoTimeoutSet(handle, 0.75), 1);
    ASSERT_EQ(FDwfAnalogInTriggerHoldOffSet(handle, 0.01), 1);
    ASSERT_EQ(FDwfAnalogInTriggerTypeSet(handle, 0), 1);
    ASSERT_EQ(FDwfAnalogInTriggerChannelSet(handle, 1), 1);
    ASSERT_EQ(FDwfAnalogInTriggerConditionSet(handle, 1), 1);
    ASSERT_EQ(FDwfAnalogInTriggerLevelSet(handle, -1.25), 1);
    ASSERT_EQ(FDwfAnalogInTriggerHysteresisSet(handle, 0.05), 1);
    ASSERT_EQ(FDwfDeviceAutoConfigureSet(handle, 0), 1);
    DwfsimState s = state();
    EXPECT_EQ(s.acquisitionMode, 3);
    EXPECT_EQ(s.recordLength, 2.5);
    EXPECT_EQ(s.triggerSource, 2);
    EXPECT_EQ(s.triggerAutoTimeout, 0.75);
    EXPECT_EQ(s.triggerHoldOff, 0.01);
    EXPECT_EQ(s.triggerType, 0);
    EXPECT_EQ(s.triggerChannel, 1);
    EXPECT_EQ(s.triggerCondition, 1);
    EXPECT_EQ(s.triggerLevel, -1.25);
    EXPECT_EQ(s.triggerHysteresis, 0.05);
    EXPECT_EQ(s.autoConfigure, 0);
}

TEST_F(SimulatorSettings, OutputNodesAreSetPerChannelAndNode) {
    ASSERT_EQ(FDwfAnalogOutNodeEnableSet(handle, -1, 0, 1), 1);
    ASSERT_EQ(FDwfAnalogOutNodeFunctionSet(handle, 1, 0, 31), 1);
    ASSERT_EQ(FDwfAnalogOutNodeFrequencySet(handle, 1, 0, 1e6), 1);
    ASSERT_EQ(FDwfAnalogOutNodeAmplitudeSet(handle, 1, 2, 0.5), 1);
    ASSERT_EQ(FDwfAnalogOutNodeOffsetSet(handle, 0, 1, -0.25), 1);
    ASSERT_EQ(FDwfAnalogOutRepeatSet(handle, 1, 3), 1);
    DwfsimState s = state();
    EXPECT_EQ(s.output[0].nodeEnabled[0], 1);
    EXPECT_EQ(s.output[1].nodeEnabled[0], 1);
    EXPECT_EQ(s.output[1].nodeEnabled[1], 0);
    EXPECT_EQ(s.output[1].function[0], 31);
    EXPECT_EQ(s.output[0].function[0], 0);
    EXPECT_EQ(s.output[1].frequency[0], 1e6);
    EXPECT_EQ(s.output[1].amplitude[2], 0.5);
    EXPECT_EQ(s.output[1].amplitude[0], 1);
    EXPECT_EQ(s.output[0].offset[1], -0.25);
    EXPECT_EQ(s.output[1].repeat, 3);
    EXPECT_EQ(s.output[0].repeat, 0);
}

// The module's output setup: play on the carrier, amplitude 5, then blocks of samples.
TEST_F(SimulatorSettings, PlayedLevelShowsOnceStarted) {
    FDwfAnalogOutNodeFunctionSet(handle, -1, 0, 31);
    FDwfAnalogOutNodeFrequencySet(handle, -1, 0, 1e6);
    FDwfAnalogOutNodeAmplitudeSet(handle, -1, 0, 5);
    FDwfAnalogOutNodeOffsetSet(handle, -1, 0, 0);
    FDwfAnalogOutRepeatSet(handle, -1, 0);
    double block[3] = {0.1, 0.2, 0.3};
    ASSERT_EQ(FDwfAnalogOutNodePlayData(handle, 0, 0, block, 3), 1);
    EXPECT_EQ(state().output[0].level, 0) << "not started yet";
    DwfState outputState = 9;
    ASSERT_EQ(FDwfAnalogOutStatus(handle, 0, &outputState), 1);
    EXPECT_EQ(outputState, 0);

    ASSERT_EQ(FDwfAnalogOutConfigure(handle, -1, 1), 1);
    DwfsimState s = state();
    EXPECT_DOUBLE_EQ(s.output[0].level, 1.5);
    EXPECT_EQ(s.output[0].started, 1);
    EXPECT_EQ(s.output[1].level, 0);
    ASSERT_EQ(FDwfAnalogOutStatus(handle, 0, &outputState), 1);
    EXPECT_EQ(outputState, 3);

    double single = -0.4;
    ASSERT_EQ(FDwfAnalogOutNodeDataSet(handle, 1, 0, &single, 1), 1);
    EXPECT_DOUBLE_EQ(state().output[1].level, -2.0);

    int free = 0, lost = -1, corrupted = -1;
    ASSERT_EQ(FDwfAnalogOutNodePlayStatus(handle, 0, 0, &free, &lost, &corrupted), 1);
    EXPECT_EQ(free, 4096);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupted, 0);

    // With auto-configure on, a new offset plays on at once; with it off, only once the
    // channel is configured, by a start or an apply (3), which leaves it playing.
    FDwfAnalogOutNodeOffsetSet(handle, 0, 0, 1);
    EXPECT_EQ(state().output[0].started, 1);
    EXPECT_DOUBLE_EQ(state().output[0].level, 2.5);
    FDwfDeviceAutoConfigureSet(handle, 0);
    FDwfAnalogOutNodeOffsetSet(handle, 0, 0, 2);
    EXPECT_DOUBLE_EQ(state().output[0].level, 2.5);
    ASSERT_EQ(FDwfAnalogOutConfigure(handle, 0, 3), 1);
    EXPECT_DOUBLE_EQ(state().output[0].level, 3.5);
    EXPECT_EQ(state().output[0].started, 1);
    FDwfDeviceAutoConfigureSet(handle, 1);
    // Any other change stops the channel until it is configured again.
    FDwfAnalogOutNodeFunctionSet(handle, 0, 0, 31);
    EXPECT_EQ(state().output[0].started, 0);
    EXPECT_EQ(state().output[0].level, 0);
    FDwfAnalogOutConfigure(handle, 0, 1);
    EXPECT_DOUBLE_EQ(state().output[0].level, 3.5);
    FDwfAnalogOutConfigure(handle, 0, 0);
    EXPECT_EQ(state().output[0].level, 0);
    EXPECT_EQ(FDwfAnalogOutConfigure(handle, 0, 2), 0) << "2 is no configure code";
}

} // namespace

// The SDK's calls beyond scopegate's: getters that read back what the setters left, the calls
// the model cannot honour failing as on a device without the feature, the PC's trigger and
// forcing, bursts counted down in virtual time, and opening by options.
#include "platform/dwf.h"
#include "simulator/control.h"
#include "simulator/control_sdk.h"
#include "simulator/sdk_analog_in.h"
#include "simulator/sdk_analog_io.h"
#include "simulator/sdk_analog_out.h"
#include "simulator/sdk_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const char notSupported[] = "4 Not supported by the device.\n";

class SimulatorSdkCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    }

    std::string lastError() {
        int code = -1;
        char text[512] = "";
        FDwfGetLastError(&code);
        FDwfGetLastErrorMsg(text);
        return std::to_string(code) + " " + text;
    }

    DwfState outputState(int channel) {
        DwfState state = 99;
        EXPECT_EQ(FDwfAnalogOutStatus(handle, channel, &state), 1);
        return state;
    }

    DwfState scopeState() {
        DwfState state = 99;
        EXPECT_EQ(FDwfAnalogInStatus(handle, 1, &state), 1);
        return state;
    }

    HDWF handle = 0;
};

TEST_F(SimulatorSdkCalls, GettersReadBackWhatTheSettersLeft) {
    struct Case {
        const char* what;
        std::function<int(HDWF)> set;
        std::function<double(HDWF)> get;
        double expected;
    };
    auto getDouble = [](auto call) {
        return [call](HDWF h) {
            double value = -99;
            EXPECT_EQ(call(h, &value), 1);
            return value;
        };
    };
    auto getInt = [](auto call) {
        return [call](HDWF h) {
            int value = -99;
            EXPECT_EQ(call(h, &value), 1);
            return static_cast<double>(value);
        };
    };
    std::vector<Case> cases = {
        {"range", [](HDWF h) { return FDwfAnalogInChannelRangeSet(h, 1, 3); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogInChannelRangeGet(h, 1, v); }), 5},
        {"offset", [](HDWF h) { return FDwfAnalogInChannelOffsetSet(h, 0, 0.25); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogInChannelOffsetGet(h, 0, v); }), 0.25},
        {"filter", [](HDWF h) { return FDwfAnalogInChannelFilterSet(h, 0, 2); },
         getInt([](HDWF h, int* v) { return FDwfAnalogInChannelFilterGet(h, 0, v); }), 2},
        {"buffer", [](HDWF h) { return FDwfAnalogInBufferSizeSet(h, 100000); },
         getInt([](HDWF h, int* v) { return FDwfAnalogInBufferSizeGet(h, v); }), 8192},
        {"record length", [](HDWF h) { return FDwfAnalogInRecordLengthSet(h, 2.5); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogInRecordLengthGet(h, v); }), 2.5},
        {"hold-off", [](HDWF h) { return FDwfAnalogInTriggerHoldOffSet(h, 1e-3); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogInTriggerHoldOffGet(h, v); }), 1e-3},
        {"level", [](HDWF h) { return FDwfAnalogInTriggerLevelSet(h, -0.5); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogInTriggerLevelGet(h, v); }), -0.5},
        {"slope", [](HDWF h) { return FDwfAnalogInTriggerConditionSet(h, 1); },
         getInt([](HDWF h, int* v) { return FDwfAnalogInTriggerConditionGet(h, v); }), 1},
        {"wait", [](HDWF h) { return FDwfAnalogOutWaitSet(h, -1, 0.5); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogOutWaitGet(h, 1, v); }), 0.5},
        {"run", [](HDWF h) { return FDwfAnalogOutRunSet(h, 0, 0.25); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogOutRunGet(h, 0, v); }), 0.25},
        {"repeat", [](HDWF h) { return FDwfAnalogOutRepeatSet(h, 1, 7); },
         getInt([](HDWF h, int* v) { return FDwfAnalogOutRepeatGet(h, 1, v); }), 7},
        {"idle", [](HDWF h) { return FDwfAnalogOutIdleSet(h, 1, 2); },
         getInt([](HDWF h, int* v) { return FDwfAnalogOutIdleGet(h, 1, v); }), 2},
        {"older frequency form", [](HDWF h) { return FDwfAnalogOutFrequencySet(h, 1, 1234); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogOutNodeFrequencyGet(h, 1, 0, v); }),
         1234},
        {"node symmetry", [](HDWF h) { return FDwfAnalogOutNodeSymmetrySet(h, 0, 0, 25); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogOutSymmetryGet(h, 0, v); }), 25},
        {"device parameter", [](HDWF h) { return FDwfDeviceParamSet(h, 4, 1); },
         getInt([](HDWF h, int* v) { return FDwfDeviceParamGet(h, 4, v); }), 1},
        {"supply voltage", [](HDWF h) { return FDwfAnalogIOChannelNodeSet(h, 1, 1, -3.3021); },
         getDouble([](HDWF h, double* v) { return FDwfAnalogIOChannelNodeGet(h, 1, 1, v); }), -3.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.set(handle), 1) << lastError();
        EXPECT_DOUBLE_EQ(c.get(handle), c.expected);
    }
    FDwfDeviceReset(handle);
    int repeat = -1;
    ASSERT_EQ(FDwfAnalogOutRepeatGet(handle, 1, &repeat), 1);
    EXPECT_EQ(repeat, 0) << "a device reset puts the settings back";
}

TEST_F(SimulatorSdkCalls, FeaturesTheModelLacksAreNotSupported) {
    double value = 0;
    int number = 0;
    std::vector<std::pair<const char*, std::function<int(HDWF)>>> cases = {
        {"AM node", [](HDWF h) { return FDwfAnalogOutNodeEnableSet(h, 0, 2, 1); }},
        {"custom AM/FM", [](HDWF h) { return FDwfAnalogOutCustomAMFMEnableSet(h, 0, 1); }},
        {"current mode", [](HDWF h) { return FDwfAnalogOutModeSet(h, 1, 1); }},
        {"limitation", [](HDWF h) { return FDwfAnalogOutLimitationSet(h, 0, 0.1); }},
        {"wavegen on the scope's trigger",
         [](HDWF h) { return FDwfAnalogOutTriggerSourceSet(h, 0, 2); }},
        {"bandwidth", [&](HDWF h) { return FDwfAnalogInChannelBandwidthGet(h, 0, &value); }},
        {"impedance", [](HDWF h) { return FDwfAnalogInChannelImpedanceSet(h, 0, 1e6); }},
        {"AC coupling", [](HDWF h) { return FDwfAnalogInChannelCouplingSet(h, 0, 1); }},
        {"counter", [](HDWF h) { return FDwfAnalogInCounterSet(h, 1); }},
        {"noise buffer", [](HDWF h) { return FDwfAnalogInNoiseSizeSet(h, 100); }},
        {"queued buffers", [&](HDWF h) { return FDwfAnalogInBuffersStatus(h, &number); }},
        {"window trigger", [](HDWF h) { return FDwfAnalogInTriggerTypeSet(h, 3); }},
        {"outside sampling", [](HDWF h) { return FDwfAnalogInSamplingSourceSet(h, 11); }},
        {"another clock", [](HDWF h) { return FDwfDeviceParamSet(h, 8, 50000000); }},
        {"network device",
         [](HDWF) {
             HDWF other = 0;
             return FDwfDeviceOpenEx("ip:192.0.2.1", &other);
         }},
    };
    for (auto& [what, call] : cases) {
        SCOPED_TRACE(what);
        dwfsimClearLog();
        EXPECT_EQ(call(handle), 0);
        EXPECT_EQ(lastError(), notSupported);
    }
    // Without an answering device the handle's error comes first.
    EXPECT_EQ(FDwfAnalogInCounterSet(handle + 100, 1), 0);
    EXPECT_EQ(lastError(), "16 Invalid device handle.\n");
}

TEST_F(SimulatorSdkCalls, ThePcTriggerStartsArmedOutputsAndTriggersTheScope) {
    ASSERT_EQ(FDwfAnalogOutTriggerSourceSet(handle, 0, 1), 1);
    FDwfAnalogOutNodeFunctionSet(handle, 0, 0, 0);
    FDwfAnalogOutNodeOffsetSet(handle, 0, 0, 1.25);
    FDwfAnalogOutIdleSet(handle, 0, 0); // 0 V until it starts
    ASSERT_EQ(FDwfAnalogOutConfigure(handle, 0, 1), 1);
    EXPECT_EQ(outputState(0), 1) << "armed for the PC's trigger";
    FDwfAnalogInFrequencySet(handle, 1e6);
    FDwfAnalogInBufferSizeSet(handle, 1000);
    FDwfAnalogInTriggerSourceSet(handle, 1);
    FDwfAnalogInConfigure(handle, 1, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(scopeState(), 2) << "no trigger without the PC's";
    }
    ASSERT_EQ(FDwfDeviceTriggerPC(handle), 1);
    EXPECT_EQ(outputState(0), 3);
    DwfState state = 0;
    while ((state = scopeState()) != 2) {
        ASSERT_TRUE(state == 1 || state == 3) << int(state);
    }
    std::vector<double> samples(1000);
    ASSERT_EQ(FDwfAnalogInStatusData(handle, 0, samples.data(), 1000), 1);
    EXPECT_NEAR(samples[499], 0, 1e-2) << "before the trigger, the armed output rested";
    EXPECT_NEAR(samples[501], 1.25, 1e-2) << "from the trigger on, it plays";
    int automatic = 1;
    ASSERT_EQ(FDwfAnalogInStatusAutoTriggered(handle, &automatic), 1);
    EXPECT_EQ(automatic, 0);
}

TEST_F(SimulatorSdkCalls, ForcingAndTheAutoTimeoutTriggerWithoutAnEdge) {
    FDwfAnalogInFrequencySet(handle, 1e6);
    FDwfAnalogInBufferSizeSet(handle, 100);
    FDwfAnalogInTriggerSourceSet(handle, 2);
    FDwfAnalogInTriggerAutoTimeoutSet(handle, 1e-3);
    FDwfAnalogInConfigure(handle, 1, 1);
    while (scopeState() != 2) {
    }
    int automatic = 0;
    ASSERT_EQ(FDwfAnalogInStatusAutoTriggered(handle, &automatic), 1);
    EXPECT_EQ(automatic, 1);
    FDwfAnalogInTriggerAutoTimeoutSet(handle, 0);
    FDwfAnalogInConfigure(handle, 1, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(scopeState(), 2) << "a flat input never triggers";
    }
    ASSERT_EQ(FDwfAnalogInTriggerForce(handle), 1);
    int polls = 0;
    while (scopeState() != 2 && ++polls < 10) {
    }
    EXPECT_LT(polls, 10);
    ASSERT_EQ(FDwfAnalogInStatusAutoTriggered(handle, &automatic), 1);
    EXPECT_EQ(automatic, 0);
}

TEST_F(SimulatorSdkCalls, ABurstCountsItsRunsDownInVirtualTime) {
    FDwfAnalogOutNodeFunctionSet(handle, 0, 0, 1);
    FDwfAnalogOutRunSet(handle, 0, 2e-3);
    FDwfAnalogOutWaitSet(handle, 0, 1e-3);
    FDwfAnalogOutRepeatSet(handle, 0, 3);
    ASSERT_EQ(FDwfAnalogOutConfigure(handle, 0, 1), 1);
    std::vector<int> states;
    std::vector<int> repeats;
    for (int poll = 0; poll < 12; ++poll) {
        int left = -1;
        FDwfAnalogOutRepeatStatus(handle, 0, &left);
        repeats.push_back(left);
        states.push_back(outputState(0));
    }
    // Each status moves the clock 1 ms; the start takes effect one tick after the call, so the
    // first two polls fall in the 1 ms wait, and each later one a tick before a whole
    // millisecond: two of each 2 ms run, one of each wait between the runs, then done.
    EXPECT_EQ(states, (std::vector<int>{7, 7, 3, 3, 7, 3, 3, 7, 3, 3, 2, 2}));
    EXPECT_EQ(repeats, (std::vector<int>{3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0}));
    double left = -1;
    ASSERT_EQ(FDwfAnalogOutRunStatus(handle, 0, &left), 1);
    EXPECT_EQ(left, 0) << "nothing left once done";
}

TEST_F(SimulatorSdkCalls, OpensByOptionsAndEnumeratesEachDevice) {
    dwfsimReset();
    dwfsimSetDeviceCount(2);
    char serial[32];
    ASSERT_EQ(FDwfEnumSN(1, serial), 1);
    HDWF opened = 0;
    std::string options = std::string("sn:") + (serial + 3) + " config:2";
    ASSERT_EQ(FDwfDeviceOpenEx(options.c_str(), &opened), 1) << lastError();
    DwfsimDeviceInfo info;
    ASSERT_EQ(dwfsimGetDeviceInfo(2, &info), 1);
    EXPECT_EQ(info.handle, opened);
    EXPECT_EQ(info.configuration, 2);
    HDWF again = 0;
    EXPECT_EQ(FDwfDeviceOpenEx("index:0", &again), 1);
    EXPECT_EQ(FDwfDeviceOpenEx("index:5", &again), 0);
    EXPECT_EQ(lastError(), "16 Invalid device index.\n");
    EXPECT_EQ(FDwfDeviceOpenEx("colour:red", &again), 0);
    EXPECT_EQ(again, 0);
    char text[32];
    ASSERT_EQ(FDwfEnumConfig(1, nullptr) == 0 && FDwfEnumConfigInfo(3, -1, (int*)text) == 0, true)
        << "no configuration described before an enumeration of them";
    int count = 0;
    ASSERT_EQ(FDwfEnumConfig(1, &count), 1);
    ASSERT_EQ(FDwfEnumConfigInfo(3, -1, reinterpret_cast<int*>(text)), 1);
    EXPECT_STREQ(text, "Scope 512 Wave 256 Logic 16k");
}

// dwfsim('help') and the simulator's guide give one line for each call the simulator can be
// asked to fail, the digital and protocol calls included, and for no other name.
TEST(SimulatorCallSummaries, OneLineForEachOperationAndNoOther) {
    std::set<std::string> operations;
    for (int index = 0; index < dwfsimOperationCount(); ++index) {
        operations.insert(dwfsimOperationName(index));
    }
    std::set<std::string> summarised;
    for (int index = 0; index < dwfsimCallCount(); ++index) {
        ASSERT_NE(dwfsimCallSummary(index), nullptr) << dwfsimCallName(index);
        EXPECT_GT(std::string(dwfsimCallSummary(index)).size(), 0u) << dwfsimCallName(index);
        EXPECT_TRUE(summarised.insert(dwfsimCallName(index)).second)
            << dwfsimCallName(index) << " has two lines";
    }
    EXPECT_EQ(summarised, operations);
    EXPECT_EQ(dwfsimCallName(dwfsimCallCount()), nullptr);
}

} // namespace

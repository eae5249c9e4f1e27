// Single-mode acquisition in virtual time: the states, the number of status calls it takes,
// and where the trigger lands in the buffer.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kConfiguring = 4, kPrefilling = 5, kArmed = 1, kRunning = 3, kDone = 2;

class SimulatorAcquisition : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    }

    void setUp(double rate, int buffer, int mode) {
        ASSERT_EQ(FDwfAnalogInFrequencySet(handle, rate), 1);
        ASSERT_EQ(FDwfAnalogInBufferSizeSet(handle, buffer), 1);
        ASSERT_EQ(FDwfAnalogInAcquisitionModeSet(handle, mode), 1);
    }
    void triggerOn(int channel, int slope, double level) {
        FDwfAnalogInTriggerSourceSet(handle, 2);
        FDwfAnalogInTriggerChannelSet(handle, channel);
        FDwfAnalogInTriggerConditionSet(handle, slope);
        FDwfAnalogInTriggerLevelSet(handle, level);
    }
    // Starts an acquisition and polls with read data until done or limit calls; returns the
    // calls made.
    int runToDone(int limit) {
        EXPECT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
        for (int calls = 1; calls <= limit; ++calls) {
            DwfState state = 0;
            EXPECT_EQ(FDwfAnalogInStatus(handle, 1, &state), 1);
            if (state == kDone) {
                return calls;
            }
        }
        return limit + 1;
    }
    std::vector<double> data(int channel, int count) {
        std::vector<double> samples(static_cast<size_t>(count), -99);
        EXPECT_EQ(FDwfAnalogInStatusData(handle, channel, samples.data(), count), 1);
        return samples;
    }
    double clock() {
        DwfsimState state;
        dwfsimGetState(&state);
        return state.clock;
    }

    HDWF handle = 0;
};

TEST_F(SimulatorAcquisition, StatesProgressFromConfiguringToDone) {
    setUp(1000, 16, 0);
    dwfsimSetSignal(0, DWFSIM_SIGNAL_SINE, 1, 50, 0);
    triggerOn(0, 0, 0.0);
    ASSERT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
    std::vector<int> seen;
    for (int call = 0; call < 200 && (seen.empty() || seen.back() != kDone); ++call) {
        DwfState state = 0;
        ASSERT_EQ(FDwfAnalogInStatus(handle, 1, &state), 1);
        if (seen.empty() || seen.back() != state) {
            seen.push_back(state);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{kConfiguring, kPrefilling, kArmed, kRunning, kDone}));
}

TEST_F(SimulatorAcquisition, StatusWithoutReadDataLeavesTimeAlone) {
    setUp(1000, 16, 0);
    ASSERT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
    double before = clock();
    DwfState state = 0;
    for (int call = 0; call < 5; ++call) {
        ASSERT_EQ(FDwfAnalogInStatus(handle, 0, &state), 1);
        EXPECT_EQ(state, kConfiguring);
    }
    EXPECT_EQ(clock(), before);
    ASSERT_EQ(FDwfAnalogInStatus(handle, 1, &state), 1);
    EXPECT_GT(clock(), before);
}

TEST_F(SimulatorAcquisition, NeedsAtMostOneStatusPerSample) {
    struct Case {
        double rate;
        int buffer;
        int maxCalls;
    } cases[] = {
        {1, 16, 1 + 16},    {1000, 16, 1 + 16},  {1e6, 8192, 1 + 9},
        {1e8, 8192, 1 + 1}, {33e6, 8192, 1 + 1}, {20, 4096, 1 + 4096},
    };
    for (const Case& c : cases) {
        setUp(c.rate, c.buffer, 0);
        double start = clock();
        int calls = runToDone(c.maxCalls + 5);
        EXPECT_LE(calls, c.maxCalls) << "rate " << c.rate << " buffer " << c.buffer;
        // The clock covers the whole buffer, and not much more.
        double span = c.buffer / (1e8 / std::round(1e8 / c.rate));
        EXPECT_GE(clock() - start, span * (c.buffer - 1) / c.buffer);
        EXPECT_LE(clock() - start, span + 0.0021 + 1.0 / c.rate);
    }
}

TEST_F(SimulatorAcquisition, TriggerSitsInTheMiddleOfTheBuffer) {
    struct Case {
        int channel;
        int slope;
        double level;
    } cases[] = {{0, 0, 0.3}, {0, 1, 0.3}, {0, 0, -0.8}, {1, 1, -0.5}, {1, 0, 0.0}};
    const int buffer = 8192, middle = buffer / 2;
    for (const Case& c : cases) {
        setUp(1e6, buffer, 0);
        dwfsimSetSignal(c.channel, DWFSIM_SIGNAL_SINE, 1, 1000, 0);
        dwfsimSetSignal(1 - c.channel, DWFSIM_SIGNAL_NONE, 0, 0, 0);
        FDwfAnalogInChannelRangeSet(handle, -1, 5);
        triggerOn(c.channel, c.slope, c.level);
        ASSERT_LE(runToDone(100), 100);
        std::vector<double> samples = data(c.channel, buffer);
        double before = samples[middle - 1], at = samples[middle];
        if (c.slope == 0) {
            EXPECT_LT(before, c.level) << "rising at " << c.level;
            EXPECT_GE(at, c.level) << "rising at " << c.level;
        } else {
            EXPECT_GT(before, c.level) << "falling at " << c.level;
            EXPECT_LE(at, c.level) << "falling at " << c.level;
        }
    }
}

TEST_F(SimulatorAcquisition, HysteresisIgnoresSmallWiggles) {
    // A square of 0.2 V around 0 never goes below level - hysteresis, so only the auto-timeout
    // ends the acquisition; without hysteresis the first edge triggers.
    setUp(1e6, 1024, 0);
    FDwfAnalogInChannelRangeSet(handle, -1, 5);
    dwfsimSetSignal(0, DWFSIM_SIGNAL_SQUARE, 0.1, 1000, 0);
    triggerOn(0, 0, 0.0);
    FDwfAnalogInTriggerAutoTimeoutSet(handle, 0.05);
    double start = clock();
    runToDone(1000);
    double withoutHysteresis = clock() - start;
    FDwfAnalogInTriggerHysteresisSet(handle, 0.2);
    start = clock();
    runToDone(1000);
    double withHysteresis = clock() - start;
    EXPECT_LT(withoutHysteresis, 0.005);
    EXPECT_GT(withHysteresis, 0.05);
}

TEST_F(SimulatorAcquisition, HoldOffDelaysTheTrigger) {
    setUp(1e6, 1024, 0);
    dwfsimSetSignal(0, DWFSIM_SIGNAL_SINE, 1, 1000, 0);
    triggerOn(0, 0, 0.0);
    double start = clock();
    runToDone(100);
    double plain = clock() - start;
    FDwfAnalogInTriggerHoldOffSet(handle, 0.0033);
    start = clock();
    runToDone(100);
    double held = clock() - start;
    EXPECT_GT(held - plain, 0.0022);
    EXPECT_LT(held - plain, 0.0055);
}

TEST_F(SimulatorAcquisition, AutoTimeoutAcquiresWithoutAnEdge) {
    setUp(1e6, 4096, 0);
    triggerOn(0, 0, 1.0); // the input stays at 0 V
    ASSERT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
    DwfState state = 0;
    for (int call = 0; call < 2000; ++call) {
        FDwfAnalogInStatus(handle, 1, &state);
    }
    EXPECT_EQ(state, kArmed) << "without auto-timeout it waits for good";

    FDwfAnalogInTriggerAutoTimeoutSet(handle, 0.1);
    double start = clock();
    int calls = runToDone(1000);
    EXPECT_LE(calls, 110);
    EXPECT_NEAR(clock() - start, 0.1 + 0.004, 0.003);
    for (double sample : data(0, 4096)) {
        ASSERT_EQ(sample, 0.0);
    }
}

TEST_F(SimulatorAcquisition, ReadsAtMostTheWholeBuffer) {
    setUp(1e6, 1000, 0);
    runToDone(10);
    double samples[1001];
    EXPECT_EQ(FDwfAnalogInStatusData(handle, 0, samples, 1000), 1);
    EXPECT_EQ(FDwfAnalogInStatusData(handle, 1, samples, 1001), 0);
    int code = 0;
    FDwfGetLastError(&code);
    EXPECT_EQ(code, 0x10);
    EXPECT_EQ(FDwfAnalogInStatusData(handle, 0, samples, -1), 0);
    EXPECT_EQ(FDwfAnalogInStatusData(handle, 0, nullptr, 10), 0);
}

TEST_F(SimulatorAcquisition, SettingsChangedMidwayWaitForTheNextStart) {
    setUp(1000, 64, 0);
    ASSERT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
    DwfState state;
    FDwfAnalogInStatus(handle, 1, &state);
    FDwfAnalogInBufferSizeSet(handle, 16);
    FDwfAnalogInFrequencySet(handle, 1e8);
    int calls = 1;
    while (state != kDone && calls < 500) {
        FDwfAnalogInStatus(handle, 1, &state);
        ++calls;
    }
    EXPECT_GE(calls, 64) << "still 64 samples at 1 kHz";
    double samples[64];
    EXPECT_EQ(FDwfAnalogInStatusData(handle, 0, samples, 64), 1);
}

} // namespace

namespace {

// A scripted status reports its state once, at the status chosen; the others their own.
TEST(SimulatorScriptedStatus, ShowsTheChosenStateOnceAtTheNthStatus) {
    dwfsimReset();
    HDWF handle = 0;
    ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    ASSERT_EQ(FDwfAnalogInConfigure(handle, 0, 1), 1);
    ASSERT_EQ(dwfsimShowStateAtStatus(2, 3), 1);
    EXPECT_EQ(dwfsimShowStateAtStatus(-1, 3), 0);
    std::vector<int> states;
    for (int call = 0; call < 3; ++call) {
        DwfState state = 0;
        ASSERT_EQ(FDwfAnalogInStatus(handle, 0, &state), 1);
        states.push_back(state);
    }
    EXPECT_EQ(states[1], 3);
    EXPECT_NE(states[0], 3);
    EXPECT_NE(states[2], 3);
}

} // namespace

// What the inputs see: the output of the same channel, generated waveforms and seeded noise,
// through the filters, the range's clipping and 14-bit quantisation.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

double stepOf(double range) {
    return range / 16384;
}

double deviation(const std::vector<double>& values) {
    double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    double sum = 0;
    for (double v : values) {
        sum += (v - mean) * (v - mean);
    }
    return std::sqrt(sum / values.size());
}

class SimulatorSignal : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        FDwfAnalogInFrequencySet(handle, 1e6);
        FDwfAnalogInBufferSizeSet(handle, kBuffer);
    }

    // The module's output sequence: play on the carrier, amplitude 5, one block, start.
    void playLevel(int channel, double volts) {
        FDwfAnalogOutNodeFunctionSet(handle, channel, 0, 31);
        FDwfAnalogOutNodeFrequencySet(handle, channel, 0, 1e6);
        FDwfAnalogOutNodeAmplitudeSet(handle, channel, 0, 5);
        FDwfAnalogOutNodeOffsetSet(handle, channel, 0, 0);
        FDwfAnalogOutRepeatSet(handle, channel, 0);
        FDwfAnalogOutConfigure(handle, channel, 1);
        double sample = volts / 5;
        ASSERT_EQ(FDwfAnalogOutNodePlayData(handle, channel, 0, &sample, 1), 1);
    }
    // One single acquisition; the samples of a channel.
    std::vector<double> acquire(int channel) {
        EXPECT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
        DwfState state = 0;
        for (int call = 0; call < 1000 && state != 2; ++call) {
            FDwfAnalogInStatus(handle, 1, &state);
        }
        EXPECT_EQ(state, 2);
        std::vector<double> samples(kBuffer);
        EXPECT_EQ(FDwfAnalogInStatusData(handle, channel, samples.data(), kBuffer), 1);
        return samples;
    }

    static constexpr int kBuffer = 4096;
    HDWF handle = 0;
};

TEST_F(SimulatorSignal, EachInputSeesTheOutputOfItsIndex) {
    struct Case {
        double range;
        double level0;
        double level1;
    } cases[] = {{5, 1.5, -0.7}, {5, 0.0001, 2.2}, {50, 12.3, -20}, {50, -0.5, 0}};
    for (const Case& c : cases) {
        FDwfAnalogInChannelRangeSet(handle, -1, c.range);
        playLevel(0, c.level0);
        playLevel(1, c.level1);
        for (int channel = 0; channel < 2; ++channel) {
            double level = channel == 0 ? c.level0 : c.level1;
            for (double sample : acquire(channel)) {
                ASSERT_NEAR(sample, level, stepOf(c.range) / 2 + 1e-12)
                    << "channel " << channel << " range " << c.range;
            }
        }
    }
}

TEST_F(SimulatorSignal, SamplesAreWholeStepsAndClipAtTheRange) {
    struct Case {
        double range;
        double level;
        double expected;
    } cases[] = {
        {5, 4.0, 2.5}, {5, -3.0, -2.5}, {50, 30, 25}, {50, -100, -25}, {5, 2.4, 2.4},
    };
    for (const Case& c : cases) {
        FDwfAnalogInChannelRangeSet(handle, 0, c.range);
        playLevel(0, c.level);
        double step = stepOf(c.range);
        double sample = acquire(0)[100];
        EXPECT_NEAR(sample, c.expected, step + 1e-12) << c.level << " V on " << c.range;
        EXPECT_LE(std::fabs(sample), c.range / 2);
        double codes = sample / step;
        EXPECT_NEAR(codes, std::round(codes), 1e-6);
    }
}

TEST_F(SimulatorSignal, OffsetCentresTheRange) {
    FDwfAnalogInChannelRangeSet(handle, 0, 5);
    FDwfAnalogInChannelOffsetSet(handle, 0, 2);
    playLevel(0, 4.0);
    EXPECT_NEAR(acquire(0)[10], 4.0, stepOf(5));
}

TEST_F(SimulatorSignal, OutputIsZeroUntilStarted) {
    FDwfAnalogInChannelRangeSet(handle, 0, 5);
    double sample = 0.3;
    FDwfAnalogOutNodeFunctionSet(handle, 0, 0, 31);
    FDwfAnalogOutNodeAmplitudeSet(handle, 0, 0, 5);
    FDwfAnalogOutNodePlayData(handle, 0, 0, &sample, 1);
    EXPECT_EQ(acquire(0)[0], 0.0);
    FDwfAnalogOutConfigure(handle, 0, 1);
    EXPECT_NEAR(acquire(0)[0], 1.5, stepOf(5));
}

TEST_F(SimulatorSignal, WaveformsReachTheirPeaks) {
    struct Case {
        int shape;
        double amplitude;
        double offset;
    } cases[] = {{DWFSIM_SIGNAL_SINE, 1.0, 0.5},
                 {DWFSIM_SIGNAL_SQUARE, 2.0, -1.0},
                 {DWFSIM_SIGNAL_TRIANGLE, 0.75, 0.0},
                 {DWFSIM_SIGNAL_DC, 1.25, 0.5}};
    FDwfAnalogInChannelRangeSet(handle, 1, 50);
    for (const Case& c : cases) {
        ASSERT_EQ(dwfsimSetSignal(1, c.shape, c.amplitude, 1000, c.offset), 1);
        std::vector<double> samples = acquire(1);
        double top = *std::max_element(samples.begin(), samples.end());
        double bottom = *std::min_element(samples.begin(), samples.end());
        double tolerance = stepOf(50) + 0.01;
        EXPECT_NEAR(top, c.offset + c.amplitude, tolerance) << "shape " << c.shape;
        double low = c.shape == DWFSIM_SIGNAL_DC ? c.offset + c.amplitude : c.offset - c.amplitude;
        EXPECT_NEAR(bottom, low, tolerance) << "shape " << c.shape;
        if (c.shape == DWFSIM_SIGNAL_SQUARE) {
            for (double v : samples) {
                ASSERT_TRUE(std::fabs(v - top) < 1e-9 || std::fabs(v - bottom) < 1e-9);
            }
        }
    }
    EXPECT_EQ(dwfsimSetSignal(2, DWFSIM_SIGNAL_SINE, 1, 1, 0), 0);
    EXPECT_EQ(dwfsimSetSignal(0, 9, 1, 1, 0), 0);
}

TEST_F(SimulatorSignal, NoiseHasItsSigmaAndRepeatsWithTheSeed) {
    FDwfAnalogInChannelRangeSet(handle, 0, 5);
    ASSERT_EQ(dwfsimSetNoise(0.1, 7), 1);
    std::vector<double> first = acquire(0);
    EXPECT_NEAR(deviation(first), 0.1, 0.01);

    auto fromReset = [this](unsigned seed) {
        dwfsimReset();
        FDwfDeviceOpen(-1, &handle);
        FDwfAnalogInFrequencySet(handle, 1e6);
        FDwfAnalogInBufferSizeSet(handle, kBuffer);
        FDwfAnalogInChannelRangeSet(handle, 0, 5);
        dwfsimSetNoise(0.1, seed);
        return acquire(0);
    };
    EXPECT_EQ(fromReset(7), fromReset(7));
    EXPECT_NE(fromReset(7), fromReset(8));
    EXPECT_EQ(dwfsimSetNoise(-1, 1), 0);
}

TEST_F(SimulatorSignal, AverageFilterAveragesTheNoiseDown) {
    // 1 MHz is a divider of 100: the average of 100 converter samples has a tenth of the noise.
    FDwfAnalogInChannelRangeSet(handle, -1, 5);
    FDwfAnalogInChannelFilterSet(handle, 1, 1);
    dwfsimSetNoise(0.1, 1);
    FDwfAnalogInConfigure(handle, 1, 1);
    std::vector<double> decimated = acquire(0);
    std::vector<double> averaged(kBuffer);
    FDwfAnalogInStatusData(handle, 1, averaged.data(), kBuffer);
    EXPECT_NEAR(deviation(decimated), 0.1, 0.01);
    EXPECT_NEAR(deviation(averaged), 0.01, 0.002);
}

TEST_F(SimulatorSignal, MinMaxFilterAlternatesAroundTheSignal) {
    // At 10 kHz each sample spans a tenth of a 1 kHz sine: even samples hold the minimum of
    // the span and odd ones the maximum, so they bracket the decimated sample.
    FDwfAnalogInFrequencySet(handle, 1e4);
    FDwfAnalogInChannelRangeSet(handle, -1, 5);
    FDwfAnalogInChannelFilterSet(handle, 1, 2);
    dwfsimSetSignal(0, DWFSIM_SIGNAL_SINE, 1, 1000, 0);
    dwfsimSetSignal(1, DWFSIM_SIGNAL_SINE, 1, 1000, 0);
    std::vector<double> decimated = acquire(0);
    std::vector<double> extremes(kBuffer);
    FDwfAnalogInStatusData(handle, 1, extremes.data(), kBuffer);
    double step = stepOf(5);
    int strictlyApart = 0;
    for (size_t i = 0; i < extremes.size(); ++i) {
        if (i % 2 == 0) {
            ASSERT_LE(extremes[i], decimated[i] + step) << i;
        } else {
            ASSERT_GE(extremes[i], decimated[i] - step) << i;
        }
        strictlyApart += std::fabs(extremes[i] - decimated[i]) > 0.05 ? 1 : 0;
    }
    EXPECT_GT(strictlyApart, kBuffer / 4);
}

} // namespace

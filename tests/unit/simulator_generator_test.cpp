// The simulated generator: every shape as defined, noise and bursts, the limits it reports,
// and the wires' low-pass, exact for a settled sine and for a step.
#include "platform/dwf.h"
#include "simulator/control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

// Programs the generator, captures its output with the scope and compares the samples with
// formulas worked out here. Settings go in through program, the signal reaches the inputs over the
// simulated wires, and the volts come back from one of two capture helpers. acquireFromStart
// starts output 1 itself once the scope is armed, so its callers only program the output; acquire
// records what is already playing, so the output must be started before it. At 1 MHz a sample is
// one microsecond, which turns sample numbers directly into time and phase.
constexpr double kPi = 3.14159265358979323846;
// About 0.305 mV: the range from -2.5 to 2.5 V spans 5 V, divided into 2^14 = 16384 steps. It is
// the tolerance for most comparisons.
constexpr double kStep = 5.0 / 16384; // one quantisation step of the 2.5 V range

class SimulatorGenerator : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        FDwfAnalogInFrequencySet(handle, 1e6);
        // Channel -1 addresses all inputs. Waveforms must stay within 2.5 V either way; the
        // largest here peaks at 0.25 + 2 = 2.25 V.
        FDwfAnalogInChannelRangeSet(handle, -1, 5.0);
    }

    // Only stores settings on node 0, the carrier; nothing plays until FDwfAnalogOutConfigure
    // starts the channel. Symmetry is in percent and phase in degrees. A failed assertion leaves
    // this helper, not the test that called it.
    void program(int channel, unsigned char function, double frequency, double amplitude,
                 double offset, double symmetry = 50, double phase = 0) {
        ASSERT_EQ(FDwfAnalogOutNodeFunctionSet(handle, channel, 0, function), 1);
        ASSERT_EQ(FDwfAnalogOutNodeFrequencySet(handle, channel, 0, frequency), 1);
        ASSERT_EQ(FDwfAnalogOutNodeAmplitudeSet(handle, channel, 0, amplitude), 1);
        ASSERT_EQ(FDwfAnalogOutNodeOffsetSet(handle, channel, 0, offset), 1);
        ASSERT_EQ(FDwfAnalogOutNodeSymmetrySet(handle, channel, 0, symmetry), 1);
        ASSERT_EQ(FDwfAnalogOutNodePhaseSet(handle, channel, 0, phase), 1);
    }

    // An acquisition of count samples of both inputs.
    void acquire(int count, std::vector<double>* first, std::vector<double>* second) {
        FDwfAnalogInBufferSizeSet(handle, count);
        ASSERT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
        DwfState state = 0;
        // The bound on the calls turns a capture that never completes into a failed assertion
        // instead of a hang. State 2 means done.
        for (int call = 0; call < 100000 && state != 2; ++call) {
            FDwfAnalogInStatus(handle, 1, &state);
        }
        ASSERT_EQ(state, 2);
        first->assign(static_cast<size_t>(count), 0.0);
        second->assign(static_cast<size_t>(count), 0.0);
        FDwfAnalogInStatusData(handle, 0, first->data(), count);
        FDwfAnalogInStatusData(handle, 1, second->data(), count);
    }

    // An acquisition triggered by the start of output 1 (device index 1), started once armed:
    // sample count / 2 of input 1 is the waveform's first.
    std::vector<double> acquireFromStart(int count) {
        FDwfAnalogInBufferSizeSet(handle, count);
        // Source 8 is the start of the second output, the channel with index 1.
        FDwfAnalogInTriggerSourceSet(handle, 8);
        EXPECT_EQ(FDwfAnalogInConfigure(handle, 1, 1), 1);
        DwfState state = 0;
        // The output may start only once the scope is armed, state 1; an earlier start could pass
        // before the scope looks for its trigger.
        for (int call = 0; call < 100000 && state != 1; ++call) {
            FDwfAnalogInStatus(handle, 1, &state);
        }
        EXPECT_EQ(state, 1);
        // EXPECT is used throughout, because an ASSERT can't return from a function that has a
        // result.
        EXPECT_EQ(FDwfAnalogOutConfigure(handle, 1, 1), 1);
        for (int call = 0; call < 100000 && state != 2; ++call) {
            FDwfAnalogInStatus(handle, 1, &state);
        }
        EXPECT_EQ(state, 2);
        std::vector<double> samples(static_cast<size_t>(count));
        FDwfAnalogInStatusData(handle, 1, samples.data(), count);
        return samples;
    }

    HDWF handle = 0;
};

// The fundamental at frequency of samples at 1 MHz, over whole periods.
std::complex<double> fundamental(const std::vector<double>& samples, double frequency) {
    // The sum is not divided by the number of samples, so it is meaningful only as a ratio of
    // captures of equal length. Over whole periods a constant offset adds up to zero.
    std::complex<double> sum = 0;
    for (size_t k = 0; k < samples.size(); ++k) {
        sum += samples[k] * std::polar(1.0, -2 * kPi * frequency * static_cast<double>(k) / 1e6);
    }
    return sum;
}

// One waveform to program, paired with an independent formula for it. The formula already includes
// the symmetry and phase given beside it, and is a plain function pointer, so the lambdas must not
// capture anything.
struct Shape {
    const char* name;
    unsigned char function;
    double symmetry;
    double phase;
    double (*unit)(double p); // the waveform from -1 to 1 at phase p of its period
};

const Shape shapes[] = {
    {"Sine", 1, 50, 0, [](double p) { return std::sin(2 * kPi * p); }},
    {"SineLeadingByAQuarter", 1, 50, 90, [](double p) { return std::cos(2 * kPi * p); }},
    {"SquareOfAQuarterDuty", 2, 25, 0, [](double p) { return p < 0.25 ? 1.0 : -1.0; }},
    {"Triangle", 3, 50, 0,
     [](double p) { return p < 0.25   ? 4 * p
                           : p < 0.75 ? 2 - 4 * p
                                      : 4 * p - 4; }},
    {"TrianglePeakingEarly", 3, 25, 0,
     [](double p) {
         // With 25 % symmetry the rise takes a quarter of the period, split around the start: up
         // to 1 at 0.125, down through 0 at 0.5 to -1 at 0.875, then back up to 0.
         return p < 0.125 ? 8 * p : p < 0.875 ? 1 - (p - 0.125) * 2 / 0.75 : -1 + 8 * (p - 0.875);
     }},
    {"RampUp", 4, 50, 0, [](double p) { return p < 0.5 ? 2 * p : 2 * p - 2; }},
    {"RampDown", 5, 50, 0, [](double p) { return p < 0.5 ? -2 * p : 2 - 2 * p; }},
    {"CustomHeld", 30, 50, 0,
     [](double p) {
         // Must match the samples loaded in PlaysAsDefinedFromItsStart. Each value is held for a
         // quarter period: phase 0.3 gives index 1, so -0.5.
         const double held[] = {1, -0.5, 0.25, -1};
         return held[static_cast<int>(p * 4)];
     }},
};

// The base is already a gtest fixture, so only the parameter interface is added.
class SimulatorShape : public SimulatorGenerator, public ::testing::WithParamInterface<Shape> {};

TEST_P(SimulatorShape, PlaysAsDefinedFromItsStart) {
    const Shape& shape = GetParam();
    program(1, shape.function, 1000, 2, 0.25, shape.symmetry, shape.phase);
    double held[] = {1, -0.5, 0.25, -1};
    ASSERT_EQ(FDwfAnalogOutNodeDataSet(handle, 1, 0, held, 4), 1);
    std::vector<double> samples = acquireFromStart(4000);
    // Two periods of 1000 samples from the trigger's sample.
    for (int k = 0; k < 2000; ++k) {
        // Reducing k as an integer keeps the phase exact across periods. For the held pattern, k =
        // 300 gives 0.25 + 2 * -0.5 = -0.75 V.
        double expected = 0.25 + 2 * shape.unit((k % 1000) / 1000.0);
        ASSERT_NEAR(samples[2000 + k], expected, kStep) << "sample " << k << " after the start";
    }
    // Before its start the output rests at its offset.
    EXPECT_NEAR(samples[1999], 0.25, kStep);
}

INSTANTIATE_TEST_SUITE_P(Each, SimulatorShape, ::testing::ValuesIn(shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // gtest needs unique names of letters and digits here, which the name
                             // fields must respect.
                             return std::string(info.param.name);
                         });

TEST_F(SimulatorGenerator, NoiseRepeatsOnePeriodOfTheGeneratorsBuffer) {
    program(1, 6, 500, 1, 0);
    std::vector<double> samples = acquireFromStart(8000);
    double sum = 0;
    double squares = 0;
    // The waveform starts at sample 4000, half of 8000, so k covers its first period and k + 2000
    // its second, up to the last sample.
    for (int k = 4000; k < 6000; ++k) {
        // 2000 samples a period at 500 Hz.
        ASSERT_DOUBLE_EQ(samples[k], samples[k + 2000]) << "sample " << k;
        // Quantisation may round a value near full amplitude outwards, hence the extra step.
        ASSERT_LE(std::fabs(samples[k]), 1 + kStep);
        sum += samples[k];
        squares += samples[k] * samples[k];
    }
    // Uniform on -1..1: mean 0, RMS 1/sqrt(3).
    EXPECT_NEAR(sum / 2000, 0, 0.05);
    EXPECT_NEAR(std::sqrt(squares / 2000), 1 / std::sqrt(3.0), 0.03);
}

TEST_F(SimulatorGenerator, BurstRestsAtItsOffsetAfterItsRun) {
    program(1, 1, 1000, 1, -0.5);
    FDwfAnalogOutRunSet(handle, 1, 0.002); // two periods
    FDwfAnalogOutRepeatSet(handle, 1, 1);
    FDwfAnalogOutIdleSet(handle, 1, 1);
    std::vector<double> samples = acquireFromStart(8000);
    // The start is at sample 4000 and a period takes 1000, so 4250 and 5250 are the sine's two
    // crests: 1 - 0.5 = 0.5 V. The run ends at 6000.
    EXPECT_NEAR(samples[4250], 0.5, kStep);
    EXPECT_NEAR(samples[5250], 0.5, kStep);
    for (int k = 6000; k < 8000; ++k) {
        ASSERT_NEAR(samples[k], -0.5, kStep) << "sample " << k;
    }
    DwfState state = 0;
    FDwfAnalogOutStatus(handle, 1, &state);
    EXPECT_EQ(state, 2); // done
    DwfsimState shown;
    dwfsimGetState(&shown);
    EXPECT_EQ(shown.output[1].running, 0);
    EXPECT_DOUBLE_EQ(shown.output[1].level, -0.5);
}

// Each refused value lies just outside its limit: 4097 samples against 4096, a symmetry above 100
// %, a phase below 0. Channel -1 is refused by this query.
TEST_F(SimulatorGenerator, ReportsTheCommonModelsLimitsAndRefusesBeyondThem) {
    double low = -1, high = -1;
    ASSERT_EQ(FDwfAnalogOutNodeFrequencyInfo(handle, 0, 0, &low, &high), 1);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 12e6);
    ASSERT_EQ(FDwfAnalogOutNodeAmplitudeInfo(handle, 1, 0, &low, &high), 1);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 5);
    ASSERT_EQ(FDwfAnalogOutNodeOffsetInfo(handle, 1, 0, &low, &high), 1);
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 5);
    int fewest = -1, most = -1;
    ASSERT_EQ(FDwfAnalogOutNodeDataInfo(handle, 0, 0, &fewest, &most), 1);
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 4096);
    std::vector<double> tooMany(4097, 0.0);
    EXPECT_EQ(FDwfAnalogOutNodeDataSet(handle, 0, 0, tooMany.data(), 4097), 0);
    EXPECT_EQ(FDwfAnalogOutNodeSymmetrySet(handle, 0, 0, 100.5), 0);
    EXPECT_EQ(FDwfAnalogOutNodePhaseSet(handle, 0, 0, -1), 0);
    EXPECT_EQ(FDwfAnalogOutNodeFrequencyInfo(handle, -1, 0, &low, &high), 0);
}

// Each device configuration's analog-out buffer bounds a custom period: reported, and refused
// beyond it.
TEST(SimulatorGeneratorConfigurations, TheCustomPeriodFollowsTheConfigurationsOutputBuffer) {
    // Indexed by configuration. The listing before opening and the limit reported by the opened
    // device must both agree with it.
    const int outputBuffers[] = {4096, 1024, 16384, 256};
    for (int configuration = 0; configuration < 4; ++configuration) {
        dwfsimReset();
        HDWF handle = 0;
        ASSERT_EQ(FDwfDeviceConfigOpen(0, configuration, &handle), 1);
        int count = 0;
        ASSERT_EQ(FDwfEnumConfig(0, &count), 1);
        int listed = -1;
        ASSERT_EQ(FDwfEnumConfigInfo(configuration, 8, &listed), 1);
        EXPECT_EQ(listed, outputBuffers[configuration]);
        int fewest = -1, most = -1;
        ASSERT_EQ(FDwfAnalogOutNodeDataInfo(handle, 1, 0, &fewest, &most), 1);
        EXPECT_EQ(most, outputBuffers[configuration]) << "configuration " << configuration;
        // One sample longer than the limit, so that even the refused call is given a buffer as
        // long as it claims.
        std::vector<double> samples(static_cast<size_t>(most) + 1, 0.25);
        EXPECT_EQ(FDwfAnalogOutNodeDataSet(handle, 1, 0, samples.data(), most), 1);
        EXPECT_EQ(FDwfAnalogOutNodeDataSet(handle, 1, 0, samples.data(), most + 1), 0);
    }
}

struct LowPassCase {
    const char* name;
    double frequency;
};

class SimulatorLowPass : public SimulatorGenerator,
                         public ::testing::WithParamInterface<LowPassCase> {};

TEST_P(SimulatorLowPass, ReadsASettledSineWithTheRcGainAndPhase) {
    double f = GetParam().frequency;
    double cutoff = 1000;
    // Input 0 sees output 1 directly, input 1 through the low-pass.
    ASSERT_EQ(dwfsimSetWire(0, 1, HUGE_VAL), 1);
    ASSERT_EQ(dwfsimSetWire(1, 1, cutoff), 1);
    program(1, 1, f, 2, 0.1);
    ASSERT_EQ(FDwfAnalogOutConfigure(handle, 1, 1), 1);
    std::vector<double> direct, filtered;
    acquire(8000, &direct, &filtered); // lets the circuit settle, 50 time constants
    acquire(8000, &direct, &filtered);
    // Both inputs come from the same acquisition, so dividing cancels the amplitude, the sample
    // count and the phase at which the capture happened to begin. What remains is the filter's
    // gain and phase shift.
    std::complex<double> ratio = fundamental(filtered, f) / fundamental(direct, f);
    // At 1000 Hz this gives 0.707 with a lag of 45 degrees, at 4000 Hz 0.243 with about 76
    // degrees.
    double expectedGain = 1 / std::sqrt(1 + (f / cutoff) * (f / cutoff));
    EXPECT_NEAR(std::abs(ratio) / expectedGain, 1.0, 1e-3);
    EXPECT_NEAR(std::arg(ratio) * 180 / kPi, -std::atan(f / cutoff) * 180 / kPi, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Each, SimulatorLowPass,
                         ::testing::Values(LowPassCase{"TenthOfTheCutoff", 250},
                                           LowPassCase{"AtTheCutoff", 1000},
                                           LowPassCase{"FourTimesTheCutoff", 4000},
                                           LowPassCase{"TenTimesTheCutoff", 10000}),
                         [](const ::testing::TestParamInfo<LowPassCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SimulatorGenerator, LowPassFollowsAStepAsTheExponentialOfItsTimeConstant) {
    double cutoff = 2000;
    double tau = 1 / (2 * kPi * cutoff);
    ASSERT_EQ(dwfsimSetWire(1, 1, cutoff), 1);
    // Function 0 holds the offset, so starting the output is a step from the idle 0 V to 1.5 V.
    program(1, 0, 0, 0, 1.5);
    FDwfAnalogOutIdleSet(handle, 1, 0); // 0 V until started
    std::vector<double> samples = acquireFromStart(4000);
    for (int k = 0; k < 2000; ++k) {
        // The time constant is about 79.6 microseconds, so at k = 80 the expected value is near
        // 0.95 V, roughly 63 % of the step.
        double expected = 1.5 * (1 - std::exp(-k * 1e-6 / tau));
        ASSERT_NEAR(samples[2000 + k], expected, kStep) << "sample " << k << " after the step";
    }
    EXPECT_NEAR(samples[1999], 0, kStep);
}

TEST_F(SimulatorGenerator, LowPassOfASquareSettlesToItsPeriodicResponse) {
    // A square of period T through tau: it swings between +-A tanh(T / (4 tau)).
    double cutoff = 1000;
    double tau = 1 / (2 * kPi * cutoff);
    ASSERT_EQ(dwfsimSetWire(1, 1, cutoff), 1);
    program(1, 2, 500, 1, 0);
    ASSERT_EQ(FDwfAnalogOutConfigure(handle, 1, 1), 1);
    std::vector<double> first, second;
    // The first capture is discarded: it lets the start-up transient die away, and the second
    // overwrites it.
    acquire(8000, &first, &second);
    acquire(8000, &first, &second);
    double peak = 0;
    for (double v : second) {
        peak = std::max(peak, v);
    }
    // T is 2 ms and tau about 0.159 ms, so the argument is pi and the peak about 0.996 V. It is
    // reached just before the square falls, and the second step of tolerance leaves room for the
    // sampling instant.
    EXPECT_NEAR(peak, std::tanh(0.002 / (4 * tau)), 2 * kStep);
}

} // namespace

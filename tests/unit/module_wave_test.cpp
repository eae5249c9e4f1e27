// "wave": the generator's library calls, its limits as the instrument reports them, its errors
// before anything is set, both outputs started together, and "out" ending a waveform.
#include "tests/unit/module_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

class WaveTest : public ModuleTest {
  protected:
    // Brings the instrument up and empties the log, so that a test sees only its own calls.
    void bringUp() {
        ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
        dwfsimClearLog();
    }
    DwfsimOutputState output(int deviceChannel) {
        DwfsimState state;
        dwfsimGetState(&state);
        return state.output[deviceChannel];
    }
};

HostOutcome wave(const std::vector<mxArray*>& after) {
    std::vector<mxArray*> arguments = {argText("wave")};
    arguments.insert(arguments.end(), after.begin(), after.end());
    return hostCall(0, arguments);
}

// wave(channel, shape, frequency, amplitude, offset, further...)
HostOutcome wave(double channel, const char* shape, double frequency, double amplitude,
                 double offset, const std::vector<mxArray*>& further = {}) {
    std::vector<mxArray*> arguments = {argDouble(channel), argText(shape), argDouble(frequency),
                                       argDouble(amplitude), argDouble(offset)};
    arguments.insert(arguments.end(), further.begin(), further.end());
    return wave(arguments);
}

std::vector<std::string> limitCalls(int handle, int deviceChannel) {
    std::string prefix = std::to_string(handle) + ", " + std::to_string(deviceChannel) + ", 0";
    return {"FDwfAnalogOutNodeFrequencyInfo(" + prefix + ", *, *)",
            "FDwfAnalogOutNodeAmplitudeInfo(" + prefix + ", *, *)",
            "FDwfAnalogOutNodeOffsetInfo(" + prefix + ", *, *)",
            "FDwfAnalogOutNodeDataInfo(" + prefix + ", *, *)"};
}

// Library calls of the instrument's outputs that change what an output plays.
int outputSettingCalls(const std::vector<std::string>& log) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("FDwfAnalogOut", 0) == 0 && line.find("Info(") == std::string::npos;
    }));
}

TEST_F(WaveTest, SineReadsTheLimitsThenProgramsAndStartsItsOutput) {
    bringUp();
    ASSERT_FALSE(wave(1, "sine", 1000, 1, 0.5).raised);
    std::vector<std::string> expected = joined(
        joined({"FDwfAnalogInStatus(1, 0, null)"}, limitCalls(1, 1)),
        {"FDwfAnalogOutNodeEnableSet(1, 1, 0, 1)", "FDwfAnalogOutNodeFunctionSet(1, 1, 0, 1)",
         "FDwfAnalogOutNodeFrequencySet(1, 1, 0, 1000)",
         "FDwfAnalogOutNodeAmplitudeSet(1, 1, 0, 1)", "FDwfAnalogOutNodeOffsetSet(1, 1, 0, 0.5)",
         "FDwfAnalogOutNodeSymmetrySet(1, 1, 0, 50)", "FDwfAnalogOutNodePhaseSet(1, 1, 0, 0)",
         "FDwfAnalogOutRunSet(1, 1, 0)", "FDwfAnalogOutRepeatSet(1, 1, 0)",
         "FDwfAnalogOutIdleSet(1, 1, 1)", "FDwfAnalogOutConfigure(1, 1, 1)"});
    EXPECT_EQ(simulatorLog(), expected);

    // Input 1 sees the sine: 4 whole periods in 4000 samples at 1 MHz.
    ASSERT_FALSE(configure(4000, 1e6, 2.5, "decimate").raised);
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
    ASSERT_FALSE(samples.raised) << samples.message;
    const std::vector<double>& volts = samples.results[0].values;
    EXPECT_NEAR(*std::max_element(volts.begin(), volts.end()), 1.5, 1e-3);
    EXPECT_NEAR(*std::min_element(volts.begin(), volts.end()), -0.5, 1e-3);
    double mean = 0;
    for (double v : volts) {
        mean += v / static_cast<double>(volts.size());
    }
    EXPECT_NEAR(mean, 0.5, 1e-3);
}

TEST_F(WaveTest, NamesAndCustomSamplesReachTheLibrary) {
    bringUp();
    ASSERT_FALSE(wave(2, "custom", 500, 2, -1,
                      {argDoubles(1, 4, {0, 0.5, 1, -1}), argText("cycles"), argDouble(3),
                       argText("phase"), argDouble(90), argText("symmetry"), argDouble(20)})
                     .raised);
    std::vector<std::string> log = simulatorLog();
    std::vector<std::string> program(log.begin() + 5, log.end());
    EXPECT_EQ(
        program,
        (std::vector<std::string>{
            "FDwfAnalogOutNodeEnableSet(1, 0, 0, 1)", "FDwfAnalogOutNodeFunctionSet(1, 0, 0, 30)",
            "FDwfAnalogOutNodeFrequencySet(1, 0, 0, 500)",
            "FDwfAnalogOutNodeAmplitudeSet(1, 0, 0, 2)", "FDwfAnalogOutNodeOffsetSet(1, 0, 0, -1)",
            "FDwfAnalogOutNodeSymmetrySet(1, 0, 0, 20)", "FDwfAnalogOutNodePhaseSet(1, 0, 0, 90)",
            "FDwfAnalogOutNodeDataSet(1, 0, 0, [0x4], 4)", "FDwfAnalogOutRunSet(1, 0, 0.006)",
            "FDwfAnalogOutRepeatSet(1, 0, 1)", "FDwfAnalogOutIdleSet(1, 0, 1)",
            "FDwfAnalogOutConfigure(1, 0, 1)"}));
    DwfsimOutputState second = output(0);
    EXPECT_EQ(second.customSamples, 4);
    EXPECT_EQ(second.function[0], 30);
}

TEST_F(WaveTest, EveryWaveCallRestartsBothOutputsTogetherSoThatPhasesHold) {
    bringUp();
    ASSERT_FALSE(wave(1, "sine", 1000, 1, 0).raised);
    ASSERT_FALSE(wave(2, "sine", 1000, 1, 0, {argText("phase"), argDouble(90)}).raised);
    EXPECT_EQ(simulatorLog().back(), "FDwfAnalogOutConfigure(1, -1, 1)");

    // Output 2 leads output 1 by a quarter period: input 2 reads cos where input 1 reads sin.
    ASSERT_FALSE(configure(4000, 1e6, 2.5, "decimate").raised);
    HostOutcome samples = hostCall(2, {argText("in"), argDouble(12)});
    ASSERT_FALSE(samples.raised) << samples.message;
    const std::vector<double>& one = samples.results[0].values;
    const std::vector<double>& two = samples.results[1].values;
    // A quarter period is 250 samples.
    for (size_t k = 0; k + 250 < one.size(); k += 37) {
        ASSERT_NEAR(two[k], one[k + 250], 2e-3) << "sample " << k;
    }
}

TEST_F(WaveTest, OutEndsTheWaveformAndPutsBackPlayMode) {
    bringUp();
    ASSERT_FALSE(wave(1, "square", 1000, 2, 0).raised);
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(1), argDouble(1.5)}).raised);
    EXPECT_EQ(simulatorLog(),
              (std::vector<std::string>{
                  "FDwfAnalogInStatus(1, 0, null)", "FDwfAnalogOutNodeFunctionSet(1, 1, 0, 31)",
                  "FDwfAnalogOutNodeFrequencySet(1, 1, 0, 1000000)",
                  "FDwfAnalogOutNodeAmplitudeSet(1, 1, 0, 5)",
                  "FDwfAnalogOutNodeOffsetSet(1, 1, 0, 0)", "FDwfAnalogOutRunSet(1, 1, 0)",
                  "FDwfAnalogOutRepeatSet(1, 1, 0)", "FDwfAnalogOutConfigure(1, 1, 1)",
                  "FDwfAnalogOutStatus(1, 1, *)", "FDwfAnalogOutNodePlayStatus(1, 1, 0, *, *, *)",
                  "FDwfAnalogOutNodePlayData(1, 1, 0, [0.3x4096], 4096)"}));
    EXPECT_EQ(output(1).function[0], 31);
    EXPECT_DOUBLE_EQ(output(1).level, 1.5);

    // Play mode stays: the next level is one block, as always.
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(1), argDouble(-1)}).raised);
    EXPECT_EQ(simulatorLog().size(), 4u);
}

struct BadWave {
    const char* name;
    std::vector<mxArray*> (*arguments)();
    int nlhs;
    const char* identifier;
    std::string message;
    bool readsLimits; // refused only against the limits the instrument reports
};

std::vector<mxArray*> sine(double channel, double frequency, double amplitude, double offset) {
    return {argDouble(channel), argText("sine"), argDouble(frequency), argDouble(amplitude),
            argDouble(offset)};
}
std::vector<mxArray*> withName(const char* name, mxArray* value) {
    std::vector<mxArray*> arguments = sine(1, 1000, 1, 0);
    arguments.push_back(argText(name));
    arguments.push_back(value);
    return arguments;
}
std::vector<mxArray*> custom(mxArray* samples) {
    return {argDouble(1), argText("custom"), argDouble(1000), argDouble(1), argDouble(0), samples};
}

const std::string swingMessage =
    "The output's swing (offset plus and minus amplitude) must lie within -5 V and 5 V";

const BadWave badWaves[] = {
    {"TooFewArguments",
     [] {
         return std::vector<mxArray*>{argDouble(1), argText("sine"), argDouble(1), argDouble(1)};
     },
     0, "Argument:error",
     argumentErrorMessage("Wave takes channel, shape, frequency, amplitude and offset", 801),
     false},
    {"AskedForAResult", [] { return sine(1, 1000, 1, 0); }, 1, "Argument:error",
     argumentErrorMessage("Wrong number of left hand side arguments", 803), false},
    {"ChannelThree", [] { return sine(3, 1000, 1, 0); }, 0, "Function:error",
     functionErrorMessage("Valid values for channel are: 1 and 2", 805), false},
    {"ChannelNaN", [] { return sine(NAN, 1000, 1, 0); }, 0, "Function:error",
     functionErrorMessage("Valid values for channel are: 1 and 2", 805), false},
    {"UnknownShape",
     [] {
         return std::vector<mxArray*>{argDouble(1), argText("Sine"), argDouble(1), argDouble(1),
                                      argDouble(0)};
     },
     0, "Value:error",
     valueErrorMessage("Valid values for shape are: dc, sine, square, triangle, rampup, "
                       "rampdown, noise and custom",
                       807),
     false},
    {"CustomWithoutSamples",
     [] {
         return std::vector<mxArray*>{argDouble(1), argText("custom"), argDouble(1), argDouble(1),
                                      argDouble(0)};
     },
     0, "Argument:error", argumentErrorMessage("Custom takes its samples after the offset", 809),
     false},
    {"SamplesAMatrix",
     [] {
         return custom(argDoubles(2, 2, {0, 0, 0, 0}));
     },
     0, "Value:error",
     valueErrorMessage("Samples must be a real vector of doubles, one period", 813), false},
    {"SamplesComplex", [] { return custom(argComplex(0.5, 0.5)); }, 0, "Value:error",
     valueErrorMessage("Samples must be a real vector of doubles, one period", 813), false},
    {"SamplesBeyondOne",
     [] {
         return custom(argDoubles(1, 3, {0, 1.01, 0}));
     },
     0, "Value:error", valueErrorMessage("Samples must lie within -1 and 1", 815), false},
    {"SampleNaN",
     [] {
         return custom(argDoubles(3, 1, {0, NAN, 0}));
     },
     0, "Value:error", valueErrorMessage("Samples must lie within -1 and 1", 815), false},
    {"NameWithoutValue",
     [] {
         std::vector<mxArray*> arguments = sine(1, 1000, 1, 0);
         arguments.push_back(argText("phase"));
         return arguments;
     },
     0, "Argument:error",
     argumentErrorMessage("Each name needs a value: symmetry, phase or cycles", 831), false},
    {"UnknownName", [] { return withName("duty", argDouble(50)); }, 0, "Value:error",
     valueErrorMessage("Valid names are: symmetry, phase and cycles", 833), false},
    {"SymmetryAbove100", [] { return withName("symmetry", argDouble(100.5)); }, 0, "Value:error",
     valueErrorMessage("Symmetry must lie within 0 and 100 percent", 835), false},
    {"PhaseNegative", [] { return withName("phase", argDouble(-1)); }, 0, "Value:error",
     valueErrorMessage("Phase must lie within 0 and 360 degrees", 837), false},
    {"CyclesFractional", [] { return withName("cycles", argDouble(2.5)); }, 0, "Value:error",
     valueErrorMessage("Cycles must be a whole number of at least 1", 839), false},
    {"CyclesZero", [] { return withName("cycles", argDouble(0)); }, 0, "Value:error",
     valueErrorMessage("Cycles must be a whole number of at least 1", 839), false},
    {"FrequencyAboveTheLimit", [] { return sine(1, 12.5e6, 1, 0); }, 0, "Value:error",
     valueErrorMessage("Frequency must lie within 0 Hz and 12 MHz", 821), true},
    {"FrequencyNotAScalar",
     [] {
         return std::vector<mxArray*>{argDouble(1), argText("sine"), argDoubles(1, 2, {1, 2}),
                                      argDouble(1), argDouble(0)};
     },
     0, "Value:error", valueErrorMessage("Frequency must lie within 0 Hz and 12 MHz", 821), true},
    {"AmplitudeNegative", [] { return sine(1, 1000, -0.5, 0); }, 0, "Value:error",
     valueErrorMessage("Amplitude must lie within 0 V and 5 V", 823), true},
    {"OffsetBeyondTheRange", [] { return sine(2, 1000, 0, 5.5); }, 0, "Value:error",
     valueErrorMessage("Offset must lie within -5 V and 5 V", 825), true},
    {"SwingBeyondTheRange", [] { return sine(1, 1000, 3, -2.5); }, 0, "Value:error",
     valueErrorMessage(swingMessage, 827), true},
    {"CustomSwingBeyondTheRange",
     [] {
         return std::vector<mxArray*>{argDouble(1), argText("custom"), argDouble(10),
                                      argDouble(4), argDouble(2),      argDoubles(1, 2, {-1, 0.8})};
     },
     0, "Value:error", valueErrorMessage(swingMessage, 827), true},
    {"TooManySamples", [] { return custom(argDoubles(1, 4097, std::vector<double>(4097, 0.1))); },
     0, "Value:error", valueErrorMessage("Custom samples must number from 1 to 4096", 829), true},
    {"DcAmplitudeNaN",
     [] {
         return std::vector<mxArray*>{argDouble(1), argText("dc"), argDouble(0), argDouble(NAN),
                                      argDouble(1)};
     },
     0, "Value:error", valueErrorMessage("Amplitude must be a number; dc does not use it", 898),
     true},
    {"DcOffsetBeyondTheRange",
     [] {
         return std::vector<mxArray*>{argDouble(1), argText("dc"), argDouble(0), argDouble(10),
                                      argDouble(5.5)};
     },
     0, "Value:error", valueErrorMessage("Offset must lie within -5 V and 5 V", 825), true},
    {"BurstAtZeroHertz",
     [] {
         std::vector<mxArray*> arguments = sine(1, 0, 1, 0);
         arguments.push_back(argText("cycles"));
         arguments.push_back(argDouble(2));
         return arguments;
     },
     0, "Value:error", valueErrorMessage("A burst of cycles needs a frequency above 0 Hz", 841),
     true},
};

class BadWaveTest : public WaveTest, public ::testing::WithParamInterface<BadWave> {};

TEST_P(BadWaveTest, IsRefusedBeforeAnyOutputIsSet) {
    const BadWave& bad = GetParam();
    bringUp();
    std::vector<mxArray*> arguments = {argText("wave")};
    std::vector<mxArray*> after = bad.arguments();
    arguments.insert(arguments.end(), after.begin(), after.end());
    // User channel 2 is device channel index 0.
    int deviceChannel = mxGetScalar(after[0]) == 2 ? 0 : 1;
    HostOutcome outcome = hostCall(bad.nlhs, arguments);
    EXPECT_EQ(outcome.identifier, bad.identifier);
    EXPECT_EQ(outcome.message, bad.message);
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(outputSettingCalls(log), 0);
    if (bad.readsLimits) {
        // Only the probe and the output's limits.
        EXPECT_EQ(log, joined({"FDwfAnalogInStatus(1, 0, null)"}, limitCalls(1, deviceChannel)));
    } else {
        EXPECT_TRUE(log.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Each, BadWaveTest, ::testing::ValuesIn(badWaves),
                         [](const ::testing::TestParamInfo<BadWave>& info) {
                             return std::string(info.param.name);
                         });

struct FailingCall {
    const char* operation;
    int position;
};

class FailingWaveCallTest : public WaveTest, public ::testing::WithParamInterface<FailingCall> {};

TEST_P(FailingWaveCallTest, RaisesItsPositionAndKeepsTheLastSetting) {
    bringUp();
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(1), argDouble(2)}).raised);
    dwfsimFail(GetParam().operation, 1, 0x10, "Invalid parameter.");
    HostOutcome outcome = wave({argDouble(1), argText("custom"), argDouble(100), argDouble(1),
                                argDouble(0), argDoubles(1, 2, {-1, 1})});
    EXPECT_EQ(outcome.identifier, "API:error");
    EXPECT_EQ(outcome.message, apiErrorMessage(0x10, "Invalid parameter.\n", GetParam().position));
    // A reconnect restores the level, the last setting that was played.
    dwfsimUnplug();
    dwfsimPlug();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    EXPECT_DOUBLE_EQ(output(1).level, 2.0);
    EXPECT_EQ(output(1).function[0], 31);
}

INSTANTIATE_TEST_SUITE_P(Each, FailingWaveCallTest,
                         ::testing::Values(FailingCall{"FDwfAnalogOutNodeFrequencyInfo", 851},
                                           FailingCall{"FDwfAnalogOutNodeDataInfo", 854},
                                           FailingCall{"FDwfAnalogOutNodeFunctionSet", 862},
                                           FailingCall{"FDwfAnalogOutNodeDataSet", 868},
                                           FailingCall{"FDwfAnalogOutIdleSet", 871},
                                           FailingCall{"FDwfAnalogOutConfigure", 873}),
                         [](const ::testing::TestParamInfo<FailingCall>& info) {
                             return std::string(info.param.operation + 4);
                         });

// dc is its offset alone: an amplitude beyond the generator's is not refused, and the output
// holds the offset.
TEST_F(WaveTest, DcChecksOnlyItsOffset) {
    bringUp();
    HostOutcome accepted = wave(1, "dc", 0, 10, -1.5);
    ASSERT_FALSE(accepted.raised) << accepted.message;
    EXPECT_DOUBLE_EQ(output(1).level, -1.5);
    EXPECT_EQ(output(1).function[0], 0);
}

// A custom wave's swing is judged by its samples: offset 2 V and amplitude 4 V pass +5 V only
// for a sample above 0.75.
TEST_F(WaveTest, ACustomSwingIsJudgedByItsSamples) {
    bringUp();
    HostOutcome within = wave(1, "custom", 10, 4, 2, {argDoubles(1, 3, {-1, 0.5, 0.75})});
    ASSERT_FALSE(within.raised) << within.message;
    EXPECT_EQ(output(1).customSamples, 3);
    EXPECT_EQ(wave(1, "custom", 10, 4, 2, {argDoubles(1, 3, {-1, 0.5, 0.76})}).message,
              valueErrorMessage(swingMessage, 827));
}

} // namespace

// A custom waveform after a reconnect: the outputs play again the samples of each output's last
// custom wave, as read back through the loopback, not those of an earlier wave or of the other
// output.
#include "tests/unit/module_fixture.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace {

struct CustomWave {
    double channel;
    std::vector<double> samples;
    double amplitude;
    double offset;
};

struct CustomReplayCase {
    const char* name;
    std::vector<CustomWave> waves; // played in order, before the reconnect
    // The levels each input reads after it, offset plus amplitude times each sample of the
    // output's last wave; empty for an input not checked.
    std::vector<double> input1Levels;
    std::vector<double> input2Levels;
};

// Each output's period differs from the others in its samples, its span and its count, so that
// samples kept from another wave show as other levels.
const CustomWave firstOnOutput1 = {1, {0.9, -0.9, 0.3, -0.3}, 1, 0};
const CustomWave secondOnOutput1 = {1, {0.5, 0, -0.5, 0.25, -0.25}, 2, 0.5};
const CustomWave onOutput2 = {2, {-0.6, 0.7}, 1.5, -0.2};
const std::vector<double> secondOnOutput1Levels = {1.5, 0.5, -0.5, 1.0, 0.0};

const CustomReplayCase customReplayCases[] = {
    {"SecondWaveOnTheSameOutput", {firstOnOutput1, secondOnOutput1}, secondOnOutput1Levels, {}},
    {"WaveOnTheOtherOutputInBetween",
     {firstOnOutput1, onOutput2, secondOnOutput1},
     secondOnOutput1Levels,
     {-1.1, 0.85}},
};

void PrintTo(const CustomReplayCase& row, std::ostream* stream) {
    *stream << row.name;
}

class CustomReplayTest : public ModuleTest,
                         public ::testing::WithParamInterface<CustomReplayCase> {};

HostOutcome playCustom(const CustomWave& wave) {
    return hostCall(0, {argText("wave"), argDouble(wave.channel), argText("custom"),
                        argDouble(1000), argDouble(wave.amplitude), argDouble(wave.offset),
                        argDoubles(1, wave.samples.size(), wave.samples)});
}

// Checks that every sample lies at one of the levels, within the input's resolution, and that
// each level holds its share of the samples: whole periods are read, each sample held alike.
void expectLevels(const std::vector<double>& volts, const std::vector<double>& levels,
                  const char* input) {
    std::vector<int> counts(levels.size(), 0);
    int elsewhere = 0;
    for (double v : volts) {
        size_t level = 0;
        while (level < levels.size() && std::fabs(v - levels[level]) > 2e-3) {
            ++level;
        }
        if (level < levels.size()) {
            ++counts[level];
        } else {
            ++elsewhere;
        }
    }
    EXPECT_EQ(elsewhere, 0) << input << ": samples at none of the levels";
    int share = static_cast<int>(volts.size() / levels.size());
    for (size_t level = 0; level < levels.size(); ++level) {
        EXPECT_LE(std::abs(counts[level] - share), 2)
            << input << ": " << counts[level] << " samples at " << levels[level] << " V";
    }
}

TEST_P(CustomReplayTest, ReconnectPlaysTheLastCustomSamplesOfEachOutput) {
    const CustomReplayCase& row = GetParam();
    // Input 1 (device index 1) on output 1, input 2 (device index 0) on output 2, directly.
    ASSERT_EQ(dwfsimSetWire(1, 1, HUGE_VAL), 1);
    ASSERT_EQ(dwfsimSetWire(0, 0, HUGE_VAL), 1);
    for (const CustomWave& wave : row.waves) {
        HostOutcome played = playCustom(wave);
        ASSERT_FALSE(played.raised) << played.message;
    }
    dwfsimUnplug();
    dwfsimPlug();
    HostOutcome reopened = hostCall(0, {argText("aio")});
    ASSERT_FALSE(reopened.raised) << reopened.message;

    // 4 whole periods of 1 kHz in 4000 samples at 1 MHz.
    ASSERT_FALSE(configure(4000, 1e6, 2.5, "decimate").raised);
    HostOutcome samples = hostCall(2, {argText("in"), argDouble(12)});
    ASSERT_FALSE(samples.raised) << samples.message;
    expectLevels(samples.results[0].values, row.input1Levels, "input 1");
    if (!row.input2Levels.empty()) {
        expectLevels(samples.results[1].values, row.input2Levels, "input 2");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomReplayTest, ::testing::ValuesIn(customReplayCases),
                         [](const ::testing::TestParamInfo<CustomReplayCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

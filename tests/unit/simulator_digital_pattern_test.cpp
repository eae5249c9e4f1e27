// The simulated pattern generator as the logic analyzer samples it: a pulse's frequency and
// duty from the divider and counters, its initial state and count, custom and random bits, the
// divider's first count, runs, repeats and idle levels, and every channel locked to one start.
#include "tests/unit/simulator_digital_fixture.h"

#include <cmath>

namespace {

// pulse and custom only store a channel's settings, and fromStart or the test itself starts the
// generator. A test can therefore set up several channels, or add idle levels and runs, before one
// common start.
class SimulatorDigitalPattern : public SimulatorDigital {
  protected:
    // One period lasts divider * (low + high) ticks of the 100 MHz clock. With the default initial
    // state, low with a count of 0, the channel toggles at once, so its first sample is high.
    void pulse(int channel, unsigned int divider, unsigned int low, unsigned int high,
               int startHigh = 0, unsigned int count = 0) {
        ASSERT_EQ(FDwfDigitalOutEnableSet(handle, channel, 1), 1);
        ASSERT_EQ(FDwfDigitalOutTypeSet(handle, channel, 0), 1);
        ASSERT_EQ(FDwfDigitalOutDividerSet(handle, channel, divider), 1);
        ASSERT_EQ(FDwfDigitalOutCounterSet(handle, channel, low, high), 1);
        ASSERT_EQ(FDwfDigitalOutCounterInitSet(handle, channel, startHigh, count), 1);
    }

    // Packs the bits with the first one lowest, so {1, 0, 1, 1} becomes the byte 0x0D. The byte
    // count is rounded up, while the SDK call takes the number of bits. Each entry must be 0 or 1,
    // as a larger value would spill into its neighbours.
    void custom(int channel, unsigned int divider, const std::vector<int>& bits) {
        std::vector<unsigned char> bytes((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i) {
            bytes[i / 8] |= static_cast<unsigned char>(bits[i] << (i % 8));
        }
        ASSERT_EQ(FDwfDigitalOutEnableSet(handle, channel, 1), 1);
        ASSERT_EQ(FDwfDigitalOutTypeSet(handle, channel, 1), 1);
        ASSERT_EQ(FDwfDigitalOutDividerSet(handle, channel, divider), 1);
        ASSERT_EQ(FDwfDigitalOutDataSet(handle, channel, bytes.data(),
                                        static_cast<unsigned int>(bits.size())),
                  1);
    }

    // Samples at 100 MHz from the pattern generator's start on (the logic analyzer triggered
    // by it, with every sample after the trigger).
    std::vector<uint16_t> fromStart(int samples, unsigned int divider = 1) {
        FDwfDigitalInDividerSet(handle, divider);
        FDwfDigitalInBufferSizeSet(handle, samples);
        FDwfDigitalInTriggerSourceSet(handle, 6);
        // A position equal to the buffer size leaves nothing before the trigger, so sample 0 is
        // the first tick of the pattern.
        FDwfDigitalInTriggerPositionSet(handle, static_cast<unsigned int>(samples));
        armLogic();
        EXPECT_EQ(FDwfDigitalOutConfigure(handle, 1), 1);
        EXPECT_EQ(waitForLogic(), 2);
        return readCapture(samples);
    }

    // Writes the earliest sample first. If fewer than count samples exist the text is shorter, and
    // a comparison with the full expected text fails.
    static std::string bitsOf(const std::vector<uint16_t>& samples, int pin, size_t count) {
        std::string text;
        for (size_t i = 0; i < count && i < samples.size(); ++i) {
            text += ((samples[i] >> pin) & 1) ? '1' : '0';
        }
        return text;
    }
};

// Divider 7 with 13 low and 6 high gives 7 * 19 = 133 ticks a period and a duty of 6 / 19. The
// sample dividers are chosen so that every period is a whole number of samples, such as 1000 ticks
// at divider 10 for 100 samples, which is what allows the tolerance of 1e-9.
TEST_F(SimulatorDigitalPattern, APulseHasTheFrequencyAndDutyOfItsDividerAndCounters) {
    struct Case {
        unsigned int divider, low, high;
        unsigned int sampleDivider;
        double frequency, duty;
    } cases[] = {
        {1, 1, 1, 1, 50e6, 50},
        {1, 2, 2, 1, 25e6, 50},
        {1, 3, 1, 1, 25e6, 25},
        {5, 1, 3, 1, 5e6, 75},
        {100, 5, 5, 10, 100e3, 50},
        {1000, 1, 9, 100, 10e3, 90},
        {7, 13, 6, 1, 100e6 / 133, 100.0 * 6 / 19},
    };
    for (const Case& c : cases) {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        pulse(2, c.divider, c.low, c.high);
        // The start and the capture are not aligned here. That does no harm, since measurePin
        // counts only whole periods between rising edges.
        ASSERT_EQ(FDwfDigitalOutConfigure(handle, 1), 1);
        double rate = 100e6 / c.sampleDivider;
        Measured measured = measurePin(capture(c.sampleDivider, 4096), 2, rate);
        EXPECT_NEAR(measured.frequency, c.frequency, c.frequency * 1e-9) << c.divider;
        EXPECT_NEAR(measured.duty, c.duty, 0.5) << c.divider;
        DwfsimDigitalState state;
        dwfsimGetDigitalState(&state);
        EXPECT_DOUBLE_EQ(state.pattern[2].frequency, c.frequency);
        EXPECT_EQ(state.patternState, 3);
    }
}

// The initial count is how long the first level lasts, after which the normal counters take over.
// Low with a count of 3 gives 000, then 1 high and 2 low in turn: 0001001001. At divider 2 each
// count lasts two samples, hence 1100110011.
TEST_F(SimulatorDigitalPattern, ChannelsStartFromTheirInitialStateAndCount) {
    struct Case {
        unsigned int divider, low, high;
        int startHigh;
        unsigned int count;
        const char* samples;
    } cases[] = {
        {1, 2, 1, 0, 0, "1001001001"}, // low with nothing left: toggles at once
        {1, 2, 1, 1, 0, "0010010010"}, {1, 2, 1, 1, 1, "1001001001"},
        {1, 2, 1, 0, 3, "0001001001"}, {2, 1, 1, 1, 1, "1100110011"},
    };
    for (const Case& c : cases) {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        pulse(0, c.divider, c.low, c.high, c.startHigh, c.count);
        EXPECT_EQ(bitsOf(fromStart(64), 0, 10), c.samples)
            << c.divider << " " << c.low << " " << c.high << " " << c.startHigh << " " << c.count;
    }
}

// At divider 2 the bits 1, 0, 1, 1 play as 11 00 11 11 and begin again with 11 00. A first count
// of 3 holds the first value for three samples, and the pattern itself then runs 0, 1, 0, 1 from
// sample 3 on.
TEST_F(SimulatorDigitalPattern, CustomBitsPlayInOrderAfterTheDividersFirstCount) {
    struct Case {
        unsigned int divider, dividerInit;
        std::vector<int> bits;
        const char* samples;
    } cases[] = {
        {1, 0, {1, 0, 1, 1}, "101110111011"},
        {2, 0, {1, 0, 1, 1}, "110011111100"},
        {1, 3, {0, 1}, "000010101010"}, // the first value holds for the first count
        {3, 0, {1}, "111111111111"},
    };
    for (const Case& c : cases) {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        custom(7, c.divider, c.bits);
        ASSERT_EQ(FDwfDigitalOutDividerInitSet(handle, 7, c.dividerInit), 1);
        EXPECT_EQ(bitsOf(fromStart(64), 7, 12), c.samples) << c.divider << " " << c.dividerInit;
    }
    unsigned int most = 0;
    ASSERT_EQ(FDwfDigitalOutDataInfo(handle, 0, &most), 1);
    EXPECT_EQ(most, 1024u);
    // 200 bytes hold 1600 bits, so the refusal of 1025 comes from the limit of 1024 and not from a
    // short buffer. An empty pattern is refused as well.
    std::vector<unsigned char> bytes(200, 0xFF);
    EXPECT_EQ(FDwfDigitalOutDataSet(handle, 0, bytes.data(), 1025), 0);
    EXPECT_EQ(FDwfDigitalOutDataSet(handle, 0, bytes.data(), 0), 0);
}

// At divider 4 a new bit may appear only at samples 0, 4, 8 and so on, so every other sample
// equals the one before it. This needs sample 0 to be the start tick, which fromStart ensures.
TEST_F(SimulatorDigitalPattern, RandomBitsChangeOnlyAtTheDividerAndDifferAtEachStart) {
    ASSERT_EQ(FDwfDigitalOutEnableSet(handle, 1, 1), 1);
    ASSERT_EQ(FDwfDigitalOutTypeSet(handle, 1, 2), 1);
    ASSERT_EQ(FDwfDigitalOutDividerSet(handle, 1, 4), 1);
    std::vector<uint16_t> first = fromStart(4096);
    size_t ones = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        ones += (first[i] >> 1) & 1;
        if (i % 4 != 0) {
            ASSERT_EQ((first[i] >> 1) & 1, (first[i - 1] >> 1) & 1) << i;
        }
    }
    // The 4096 samples hold 1024 random bits of four samples each, and the wide band of 40 to 60 %
    // keeps a fair sequence from failing by chance.
    EXPECT_GT(ones, 4096 * 0.4);
    EXPECT_LT(ones, 4096 * 0.6);
    // Stopped first, so that the next fromStart arms on an idle generator and sees a new start
    // with new bits.
    ASSERT_EQ(FDwfDigitalOutConfigure(handle, 0), 1);
    std::vector<uint16_t> second = fromStart(4096);
    EXPECT_NE(bitsOf(first, 1, 4096), bitsOf(second, 1, 4096));
}

// In samples of 10 ns: each wait is 50, each run is 100 or ten periods of 5 high and 5 low, so two
// rounds take 300 and the last 100 of the 400 show the idle level.
TEST_F(SimulatorDigitalPattern, RunsRepeatAfterTheirWaitThenIdle) {
    // A 10 MHz clock for 1 us, twice, after 0.5 us waits each time; then high.
    pulse(0, 1, 5, 5);
    FDwfDigitalOutIdleSet(handle, 0, 2);
    ASSERT_EQ(FDwfDigitalOutRunSet(handle, 1e-6), 1);
    ASSERT_EQ(FDwfDigitalOutWaitSet(handle, 0.5e-6), 1);
    ASSERT_EQ(FDwfDigitalOutRepeatSet(handle, 2), 1);
    std::vector<uint16_t> samples = fromStart(400);
    std::string expected;
    std::string run = std::string(5, '1') + std::string(5, '0');
    for (int repetition = 0; repetition < 2; ++repetition) {
        // During the wait the pin already shows the idle level, high, and not the pulse's own
        // first level.
        expected += std::string(50, '1');
        for (int period = 0; period < 10; ++period) {
            expected += run;
        }
    }
    expected += std::string(100, '1');
    EXPECT_EQ(bitsOf(samples, 0, 400), expected);
    unsigned char state = 0;
    ASSERT_EQ(FDwfDigitalOutStatus(handle, &state), 1);
    EXPECT_EQ(state, 2); // done
    ASSERT_EQ(FDwfDigitalOutConfigure(handle, 0), 1);
    ASSERT_EQ(FDwfDigitalOutStatus(handle, &state), 1);
    EXPECT_EQ(state, 0);
}

// The generator is set up but never started, so the capture sees the idle level alone. In each
// case the static output is the opposite of the expected reading, so it would show if it got
// through. Even when the channel releases the pin, the static high stays hidden and the pin reads
// 0.
TEST_F(SimulatorDigitalPattern, IdleLevelsHoldWhileStopped) {
    struct Case {
        int idle;
        int output;
        int dioLevel; // the same pin's static output, which the idle level hides
        int read;
    } cases[] = {
        {1, 0, 1, 0},
        {2, 0, 0, 1},
        {0, 0, 0, 1}, // initial: the custom data's first bit
        {3, 0, 1, 0}, // three-state: released, so the pin reads 0 undriven
    };
    for (const Case& c : cases) {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        FDwfDigitalIOOutputEnableSet(handle, 1u << 9);
        FDwfDigitalIOOutputSet(handle, static_cast<unsigned int>(c.dioLevel) << 9);
        custom(9, 1, {1, 0});
        ASSERT_EQ(FDwfDigitalOutIdleSet(handle, 9, c.idle), 1);
        ASSERT_EQ(FDwfDigitalOutOutputSet(handle, 9, c.output), 1);
        std::vector<uint16_t> samples = capture(1, 16);
        EXPECT_EQ((samples[0] >> 9) & 1, c.read) << c.idle;
    }
}

// The three channels toggle every 1, 2 and 4 ticks and all begin high, so together they count
// down: 7 at sample 0, 6 at sample 1, 0 at sample 7, then 7 again. A channel starting even one
// tick late would break the sequence.
TEST_F(SimulatorDigitalPattern, EveryChannelStartsTogetherAndStaysLocked) {
    pulse(0, 1, 1, 1);
    pulse(1, 2, 1, 1);
    pulse(2, 4, 1, 1);
    std::vector<uint16_t> samples = fromStart(32);
    // A binary counter of the three channels, from the same tick on.
    for (size_t i = 0; i < 32; ++i) {
        unsigned int count = static_cast<unsigned int>(i) & 7;
        EXPECT_EQ(samples[i] & 7, ~count & 7) << i;
    }
}

TEST_F(SimulatorDigitalPattern, LimitsAreReportedAndSettingsBeyondThemRefused) {
    unsigned int low = 0, high = 0;
    ASSERT_EQ(FDwfDigitalOutDividerInfo(handle, 0, &low, &high), 1);
    EXPECT_EQ(low, 1u);
    EXPECT_EQ(high, 0x7FFFFFFFu);
    ASSERT_EQ(FDwfDigitalOutCounterInfo(handle, 0, &low, &high), 1);
    EXPECT_EQ(high, 0x7FFFu);
    int channels = 0;
    ASSERT_EQ(FDwfDigitalOutCount(handle, &channels), 1);
    EXPECT_EQ(channels, 16);
    double hertz = 0;
    ASSERT_EQ(FDwfDigitalOutInternalClockInfo(handle, &hertz), 1);
    EXPECT_EQ(hertz, 100e6);
    // The calls run while the table is being built, in the order listed, and the loop below only
    // checks their stored results.
    struct Case {
        const char* call;
        int result;
    } cases[] = {
        {"divider 0", FDwfDigitalOutDividerSet(handle, 0, 0)},
        {"counter beyond", FDwfDigitalOutCounterSet(handle, 0, 0x8000, 1)},
        {"channel 16", FDwfDigitalOutEnableSet(handle, 16, 1)},
        {"channel -1", FDwfDigitalOutTypeSet(handle, -1, 0)},
        {"type ROM", FDwfDigitalOutTypeSet(handle, 0, 3)},
        {"idle 4", FDwfDigitalOutIdleSet(handle, 0, 4)},
        {"run NaN", FDwfDigitalOutRunSet(handle, std::nan(""))},
        {"run negative", FDwfDigitalOutWaitSet(handle, -1)},
        {"source 15", FDwfDigitalOutTriggerSourceSet(handle, 15)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, 0) << c.call;
    }
}

} // namespace

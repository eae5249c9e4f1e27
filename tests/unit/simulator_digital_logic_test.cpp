// The simulated logic analyzer: the trigger position in one piece, record mode through the FIFO
// with its losses, the sample formats, its own detector's masks, the auto-timeout, its limits,
// and the buffer of each device configuration.
#include "tests/unit/simulator_digital_fixture.h"

#include <cstring>

namespace {

// Both helpers only set the pattern generator up. Nothing plays until the test calls
// FDwfDigitalOutConfigure, which leaves time to arm the analyzer first and have it see the start
// itself.
class SimulatorDigitalLogic : public SimulatorDigital {
  protected:
    // Pin 0 goes high when the pattern generator starts (a custom pattern of one 1).
    void stepAtPatternStart() {
        unsigned char one = 1;
        ASSERT_EQ(FDwfDigitalOutEnableSet(handle, 0, 1), 1);
        ASSERT_EQ(FDwfDigitalOutTypeSet(handle, 0, 1), 1);
        // Idle low keeps pin 0 at 0 until the start, so its first high sample marks the start tick
        // exactly.
        ASSERT_EQ(FDwfDigitalOutIdleSet(handle, 0, 1), 1);
        ASSERT_EQ(FDwfDigitalOutDataSet(handle, 0, &one, 1), 1);
    }

    // Pins 0-3 count 0, 1, ..., 15 at 100 MHz from the pattern generator's start.
    void counterOnPins0To3() {
        // Each pin gets one bit of the count as a 16-bit custom pattern, packed with the lowest
        // bit first. Pin 1 is high for values 2, 3, 6 and 7 of each eight, so both of its bytes
        // are 0xCC. The pattern repeats after 16 bits, so the count runs on from 15 to 0 without a
        // gap.
        for (int pin = 0; pin < 4; ++pin) {
            unsigned char bits[2] = {0, 0};
            for (int value = 0; value < 16; ++value) {
                bits[value / 8] |= static_cast<unsigned char>(((value >> pin) & 1) << (value % 8));
            }
            ASSERT_EQ(FDwfDigitalOutEnableSet(handle, pin, 1), 1);
            ASSERT_EQ(FDwfDigitalOutTypeSet(handle, pin, 1), 1);
            ASSERT_EQ(FDwfDigitalOutDataSet(handle, pin, bits, 16), 1);
        }
    }
};

// The position counts the samples after the trigger, so buffer minus position come before it: 1000
// - 250 = 750. A position beyond the buffer acts as the whole buffer and leaves none before.
TEST_F(SimulatorDigitalLogic, TheTriggerSitsWhereThePositionPutsIt) {
    struct Case {
        int buffer;
        int position; // -1: not set, the middle
        int before;
    } cases[] = {
        {4096, -1, 2048}, {1000, -1, 500}, {1000, 1000, 0}, {1000, 1, 999},
        {1000, 250, 750}, {1000, 5000, 0}, // beyond the buffer: every sample after the trigger
    };
    for (const Case& c : cases) {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        stepAtPatternStart();
        FDwfDigitalInBufferSizeSet(handle, c.buffer);
        // For -1 the setter is skipped, so the default position after a reset is what gets tested.
        if (c.position >= 0) {
            FDwfDigitalInTriggerPositionSet(handle, static_cast<unsigned int>(c.position));
        }
        FDwfDigitalInTriggerSourceSet(handle, 6);
        // The generator's start is a single event, so the analyzer must be armed, with its earlier
        // samples taken, before the generator is configured.
        armLogic();
        ASSERT_EQ(FDwfDigitalOutConfigure(handle, 1), 1);
        ASSERT_EQ(waitForLogic(), 2);
        std::vector<uint16_t> samples = readCapture(c.buffer);
        int firstHigh = -1;
        for (int i = 0; i < c.buffer && firstHigh < 0; ++i) {
            // Holds -1 until a high sample ends the loop. If the pin never rises it stays -1,
            // which matches no case, not even one with 0 samples before the trigger.
            firstHigh = (samples[static_cast<size_t>(i)] & 1) ? i : -1;
        }
        EXPECT_EQ(firstHigh, c.before) << c.buffer << " " << c.position;
        int valid = 0;
        FDwfDigitalInStatusSamplesValid(handle, &valid);
        EXPECT_EQ(valid, c.buffer);
    }
}

// Records 100000 samples of a known counter while the link or the polling may be too slow. Samples
// may be lost, but they must be reported: delivered and lost add up to the total, and each word
// that arrives fits its place in the record.
TEST_F(SimulatorDigitalLogic, RecordModeLosesWhatTheFifoCannotHold) {
    struct Case {
        double transferLimit; // samples per second
        unsigned int divider;
        bool lossy;
    } cases[] = {
        {4e6, 100, false}, // 1 MHz through a 4 MHz link
        {4e6, 10, true},   // 10 MHz: the FIFO overflows between polls
        {1e9, 1, true},    // 100 MHz: a poll's worth is more than the FIFO holds
        {1e9, 1000, false},
    };
    const int total = 100000;
    for (const Case& c : cases) {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
        ASSERT_EQ(dwfsimSetTransferLimit(c.transferLimit), 1);
        counterOnPins0To3();
        FDwfDigitalInDividerSet(handle, c.divider);
        FDwfDigitalInAcquisitionModeSet(handle, 3);
        FDwfDigitalInTriggerSourceSet(handle, 6);
        // With no prefill and all samples after the trigger, the first sample of the record is the
        // counter's first value, which the index check below relies on.
        FDwfDigitalInTriggerPrefillSet(handle, 0);
        FDwfDigitalInTriggerPositionSet(handle, total);
        armLogic();
        ASSERT_EQ(FDwfDigitalOutConfigure(handle, 1), 1);
        int delivered = 0, lostTotal = 0, index = 0;
        bool inOrder = true;
        unsigned char state = 0;
        for (int call = 0; call < 100000 && state != 2; ++call) {
            ASSERT_EQ(FDwfDigitalInStatus(handle, 1, &state), 1);
            // The record status comes before the data because it says how many samples this poll
            // may read. It can be 0, and the read of 0 bytes must then succeed too.
            int available = 0, lost = 0, corrupted = 0;
            ASSERT_EQ(FDwfDigitalInStatusRecord(handle, &available, &lost, &corrupted), 1);
            std::vector<uint16_t> words(static_cast<size_t>(available));
            ASSERT_EQ(FDwfDigitalInStatusData(handle, words.data(), available * 2), 1);
            // Lost samples lie before the ones delivered in the same poll, so the index skips them
            // first. At divider 10 the sample with index 3 is taken at tick 30 and must hold 30 &
            // 0xF = 14.
            index += lost;
            for (uint16_t word : words) {
                // Each sample is the counter at its place in the record, after the lost ones.
                inOrder = inOrder && (word & 0xF) == ((index * static_cast<int>(c.divider)) & 0xF);
                ++index;
            }
            delivered += available;
            lostTotal += lost;
            EXPECT_EQ(corrupted, 0);
        }
        EXPECT_EQ(state, 2);
        EXPECT_EQ(delivered + lostTotal, total) << c.divider;
        EXPECT_EQ(lostTotal > 0, c.lossy) << c.divider << " lost " << lostTotal;
        EXPECT_TRUE(inOrder) << c.divider;
    }
}

// The pins hold 0xA5C3 and the low byte comes first. The 8-bit format keeps pins 0 to 7 only,
// 0xC3, and the 32-bit format fills the upper two bytes with zeros.
TEST_F(SimulatorDigitalLogic, SampleFormatsHoldTheLowPins) {
    struct Case {
        int bits;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {8, {0xC3, 0xC3}},
        {16, {0xC3, 0xA5, 0xC3, 0xA5}},
        {32, {0xC3, 0xA5, 0, 0, 0xC3, 0xA5, 0, 0}},
    };
    FDwfDigitalIOOutputEnableSet(handle, 0xFFFF);
    FDwfDigitalIOOutputSet(handle, 0xA5C3);
    for (const Case& c : cases) {
        ASSERT_EQ(FDwfDigitalInSampleFormatSet(handle, c.bits), 1);
        int format = 0;
        FDwfDigitalInSampleFormatGet(handle, &format);
        EXPECT_EQ(format, c.bits);
        FDwfDigitalInBufferSizeSet(handle, 64);
        ASSERT_EQ(FDwfDigitalInConfigure(handle, 1, 1), 1);
        ASSERT_EQ(waitForLogic(), 2);
        // The 0xEE fill makes a byte left unwritten visible. The vector holds two samples, read
        // from sample 10 on, and the size passed is in bytes: 2, 4 or 8.
        std::vector<unsigned char> bytes(c.bytes.size(), 0xEE);
        ASSERT_EQ(
            FDwfDigitalInStatusData2(handle, bytes.data(), 10, static_cast<int>(bytes.size())), 1);
        EXPECT_EQ(bytes, c.bytes) << c.bits;
        // One sample more than the 64 captured, 130 bytes in the 16-bit format, is refused instead
        // of being cut short.
        EXPECT_EQ(FDwfDigitalInStatusData(handle, bytes.data(), 64 * c.bits / 8 + c.bits / 8), 0);
    }
    EXPECT_EQ(FDwfDigitalInSampleFormatSet(handle, 12), 0);
}

// The levels and the edges of the masks work together: an edge fires only while the pins in the
// level masks hold their levels. Rise on pin 3 fires with pin 5 required high, but not with pin 5
// required low.
TEST_F(SimulatorDigitalLogic, ItsOwnDetectorFiresOnTheMasks) {
    // Pin 3: 1 MHz, 30 % high, rising at tick 0; pin 5 held high, pin 6 low.
    ASSERT_EQ(dwfsimDigitalSignal(3, 1e6, 30), 1);
    FDwfDigitalIOOutputEnableSet(handle, 0x60);
    FDwfDigitalIOOutputSet(handle, 0x20);
    struct Case {
        unsigned int low, high, rise, fall;
        bool fires;
        int edgeBefore, edgeAfter; // pin 3 at the samples around the trigger
    } cases[] = {
        {0, 0, 1u << 3, 0, true, 0, 1},    {0, 0, 0, 1u << 3, true, 1, 0},
        {0, 0x20, 1u << 3, 0, true, 0, 1}, {0x20, 0, 1u << 3, 0, false, 0, 0}, // pin 5 never low
        {0x40, 0, 0, 0, true, -1, -1}, // a level alone fires at once
        {0, 0, 0, 0, false, 0, 0},     // no mask: never
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FDwfDigitalInTriggerSet(handle, c.low, c.high, c.rise, c.fall), 1);
        FDwfDigitalInTriggerSourceSet(handle, 3);
        // Ends the cases whose condition is never met. They still finish their capture, and only
        // the auto-triggered flag tells them from a real hit.
        FDwfDigitalInTriggerAutoTimeoutSet(handle, 0.01);
        FDwfDigitalInBufferSizeSet(handle, 1000);
        FDwfDigitalInDividerSet(handle, 1);
        ASSERT_EQ(FDwfDigitalInConfigure(handle, 1, 1), 1);
        ASSERT_EQ(waitForLogic(), 2);
        int forced = -1;
        FDwfDigitalInStatusAutoTriggered(handle, &forced);
        EXPECT_EQ(forced, c.fires ? 0 : 1) << c.low << " " << c.high << " " << c.rise;
        std::vector<uint16_t> samples = readCapture(1000);
        // The buffer of 1000 has its trigger in the middle, so sample 499 is the last before it
        // and sample 500 shows the new level. A trigger on a level alone has no fixed place in pin
        // 3's period, so its edge is not checked.
        if (c.fires && c.edgeBefore >= 0) {
            EXPECT_EQ((samples[499] >> 3) & 1, c.edgeBefore);
            EXPECT_EQ((samples[500] >> 3) & 1, c.edgeAfter);
        }
    }
}

// Time is taken from the simulator's clock, not the computer's. The 100 samples at 1 MHz add at
// most 0.1 ms to the timeout of 50 ms, well inside the tolerance of 3 ms.
TEST_F(SimulatorDigitalLogic, TheAutoTimeoutTriggersAfterItsTime) {
    FDwfDigitalInTriggerSourceSet(handle, 3);
    FDwfDigitalInTriggerSet(handle, 0, 0, 1, 0); // pin 0 never rises
    FDwfDigitalInDividerSet(handle, 100);        // 1 MHz
    FDwfDigitalInBufferSizeSet(handle, 100);
    ASSERT_EQ(FDwfDigitalInTriggerAutoTimeoutSet(handle, 0.05), 1);
    DwfsimState before;
    dwfsimGetState(&before);
    ASSERT_EQ(FDwfDigitalInConfigure(handle, 1, 1), 1);
    ASSERT_EQ(waitForLogic(), 2);
    DwfsimState after;
    dwfsimGetState(&after);
    EXPECT_NEAR(after.clock - before.clock, 0.05, 0.003);
    EXPECT_EQ(FDwfDigitalInTriggerAutoTimeoutSet(handle, -1), 0);
}

// The configuration is chosen when the device is opened, so each case closes and opens it again.
// The buffer starts at its largest size, and a request for 1048576 samples is accepted and cut to
// that size, unlike the settings at the end, which are refused.
TEST_F(SimulatorDigitalLogic, BuffersAndLimitsFollowTheConfiguration) {
    struct Case {
        int configuration;
        int largest;
    } cases[] = {{0, 4096}, {1, 1024}, {2, 512}, {3, 16384}};
    for (const Case& c : cases) {
        FDwfDeviceCloseAll();
        ASSERT_EQ(FDwfDeviceConfigOpen(0, c.configuration, &handle), 1);
        int largest = 0, size = 0;
        ASSERT_EQ(FDwfDigitalInBufferSizeInfo(handle, &largest), 1);
        EXPECT_EQ(largest, c.largest);
        FDwfDigitalInBufferSizeGet(handle, &size);
        EXPECT_EQ(size, c.largest);
        ASSERT_EQ(FDwfDigitalInBufferSizeSet(handle, 1 << 20), 1);
        FDwfDigitalInBufferSizeGet(handle, &size);
        EXPECT_EQ(size, c.largest);
    }
    double hertz = 0;
    int bits = 0;
    unsigned int divider = 0;
    FDwfDigitalInInternalClockInfo(handle, &hertz);
    FDwfDigitalInBitsInfo(handle, &bits);
    FDwfDigitalInDividerInfo(handle, &divider);
    EXPECT_EQ(hertz, 100e6);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(divider, 0x7FFFFFFFu);
    // Refused with 0: a divider of 0, a clock source and an acquisition mode that are not offered,
    // and a trigger mask naming a pin past 15.
    EXPECT_EQ(FDwfDigitalInDividerSet(handle, 0), 0);
    EXPECT_EQ(FDwfDigitalInClockSourceSet(handle, 1), 0);
    EXPECT_EQ(FDwfDigitalInAcquisitionModeSet(handle, 4), 0);
    EXPECT_EQ(FDwfDigitalInTriggerSet(handle, 0x10000, 0, 0, 0), 0);
}

} // namespace

namespace {

// The pin changes from outside the capture while the analyzer waits. At dividers 3 and 100 the
// change can fall between two samples, and the trigger must then sit on the first sample that
// shows it.
TEST_F(SimulatorDigitalLogic, AChangeWhileArmedTriggersOnTheSampleThatShowsIt) {
    for (unsigned int divider : {1u, 3u, 100u}) {
        FDwfDigitalIOOutputEnableSet(handle, 0x1);
        // Back to low before arming: the case before left the pin high, and without this there
        // would be no rising edge to trigger on.
        FDwfDigitalIOOutputSet(handle, 0x0);
        FDwfDigitalInTriggerSourceSet(handle, 3);
        FDwfDigitalInTriggerSet(handle, 0, 0, 0x1, 0);
        FDwfDigitalInDividerSet(handle, divider);
        FDwfDigitalInBufferSizeSet(handle, 200);
        armLogic();
        FDwfDigitalIOOutputSet(handle, 0x1);
        ASSERT_EQ(waitForLogic(), 2);
        std::vector<uint16_t> samples = readCapture(200);
        // With 200 samples and the trigger in the middle, sample 99 is the last low one and sample
        // 100 the first high one.
        EXPECT_EQ(samples[99] & 1, 0) << divider;
        EXPECT_EQ(samples[100] & 1, 1) << divider;
    }
}

} // namespace

// The simulated pins' bench wiring and injected faults: a jumper wire both ways, pins stuck at a
// level (dwfsim('fault', 'stucklow' / 'stuckhigh')) and a pattern generator off its frequency
// (dwfsim('fault', 'patternfrequency')), as a self-test of the digital pins meets them.
#include "tests/unit/simulator_digital_fixture.h"

namespace {

using SimulatorDigitalFaults = SimulatorDigital;

unsigned int drive(HDWF handle, unsigned int enable, unsigned int output) {
    EXPECT_EQ(FDwfDigitalIOOutputEnableSet(handle, enable), 1);
    EXPECT_EQ(FDwfDigitalIOOutputSet(handle, output), 1);
    unsigned int levels = 0xDEAD;
    EXPECT_EQ(FDwfDigitalIOStatus(handle), 1);
    EXPECT_EQ(FDwfDigitalIOInputStatus(handle, &levels), 1);
    return levels;
}

// Two-way wires 3-11 and 4-12, and the stuck pins of each case: what the pins read as either
// end of a wire drives it.
TEST_F(SimulatorDigitalFaults, TwoWayWiresAndStuckPins) {
    ASSERT_EQ(dwfsimDigitalWire(5, 11), 1);
    ASSERT_EQ(dwfsimDigitalWireBoth(3, 11), 1); // replaces 11's jumper from 5
    ASSERT_EQ(dwfsimDigitalWireBoth(12, 4), 1);
    struct Case {
        unsigned int stuckLow, stuckHigh;
        unsigned int enable, output;
        unsigned int read;
    } cases[] = {
        {0, 0, 0x0018, 0x0010, 0x1010},      // 3 and 4 drive: 11 and 12 follow
        {0, 0, 0x1800, 0x1000, 0x1010},      // the other way round
        {0, 0, 0x0020, 0x0020, 0x0020},      // 5 no longer reaches 11
        {0x0800, 0, 0x0008, 0x0008, 0x0008}, // 11 stuck low reads 0
        {0x0800, 0, 0x0800, 0x0800, 0x0008}, // and what it drives still reaches 3
        {0, 0x0004, 0x0000, 0x0000, 0x0004}, // 2 stuck high, undriven
        {0, 0x0004, 0x0004, 0x0000, 0x0004}, // and driven low
        {0x0004, 0x0004, 0x0000, 0x0000, 0}, // in both masks: 0
    };
    for (const Case& c : cases) {
        ASSERT_EQ(dwfsimSetInstrumentFault("stucklow", c.stuckLow), 1);
        ASSERT_EQ(dwfsimSetInstrumentFault("stuckhigh", c.stuckHigh), 1);
        EXPECT_EQ(drive(handle, c.enable, c.output), c.read)
            << std::hex << "stuck " << c.stuckLow << "/" << c.stuckHigh << ", drive " << c.enable
            << "/" << c.output;
    }
    // The logic analyzer reads the stuck pin so too.
    ASSERT_EQ(dwfsimSetInstrumentFault("stucklow", 0x0800), 1);
    drive(handle, 0x0008, 0x0008);
    for (uint16_t word : capture(10, 100)) {
        ASSERT_EQ(word & 0x0808, 0x0008);
    }
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    EXPECT_EQ(state.jumperFrom[3], 11);
    EXPECT_EQ(state.jumperFrom[11], 3);
    EXPECT_EQ(dwfsimDigitalWireBoth(3, 3), 0);
    EXPECT_EQ(dwfsimDigitalWireBoth(3, 16), 0);
    for (double mask : {-1.0, 65536.0, 1.5}) {
        EXPECT_EQ(dwfsimSetInstrumentFault("stucklow", mask), 0) << mask;
    }
    dwfsimReset();
    ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    EXPECT_EQ(drive(handle, 0x0800, 0x0800), 0x0800u) << "reset frees the stuck pin";
}

// A 1 MHz pulse of 25 % on DIO 0 plays at the factor's frequency, its duty kept.
TEST_F(SimulatorDigitalFaults, PatternFrequencyFaultScalesThePattern) {
    ASSERT_EQ(FDwfDigitalOutEnableSet(handle, 0, 1), 1);
    ASSERT_EQ(FDwfDigitalOutDividerSet(handle, 0, 1), 1);
    ASSERT_EQ(FDwfDigitalOutCounterSet(handle, 0, 75, 25), 1);
    for (double factor : {1.0, 1.01, 0.5}) {
        ASSERT_EQ(dwfsimSetInstrumentFault("patternfrequency", factor), 1);
        ASSERT_EQ(FDwfDigitalOutConfigure(handle, 1), 1);
        Measured measured = measurePin(capture(1, 4000), 0, 100e6);
        EXPECT_NEAR(measured.frequency, 1e6 * factor, 1e6 * factor * 2e-3) << factor;
        EXPECT_NEAR(measured.duty, 25, 1.0) << factor;
    }
    EXPECT_EQ(dwfsimSetInstrumentFault("patternfrequency", 0), 0);
}

} // namespace

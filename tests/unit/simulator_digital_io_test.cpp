// The simulated static I/O and the pins: levels set and read back, an undriven pin reading 0,
// the pattern generator taking a pin over, jumpers (chains, and loops refused), outside
// signals, auto-configure, and the calls in the log, under faults and unplugged.
#include "tests/unit/simulator_digital_fixture.h"

namespace {

using SimulatorDigitalIO = SimulatorDigital;

// Refreshes the pin states with the Status call, then reads the word it fetched, so each call
// shows the pins as they are now. levels starts at 0xDEAD because 0 is a valid reading: a call
// that succeeded without writing the word would otherwise pass for undriven pins.
unsigned int readPins(HDWF handle) {
    unsigned int levels = 0xDEAD;
    EXPECT_EQ(FDwfDigitalIOStatus(handle), 1);
    EXPECT_EQ(FDwfDigitalIOInputStatus(handle, &levels), 1);
    return levels;
}

// What a pin reads is enable & output: 0x00FF with 0x00A5 gives 0x00A5, and 0xFFFF with 0x8001
// gives 0x8001. The cases share one open device, so each must write both masks to replace what the
// case before it left.
TEST_F(SimulatorDigitalIO, OutputsReadBackAndUndrivenPinsReadZero) {
    struct Case {
        unsigned int enable;
        unsigned int output;
        unsigned int read;
    } cases[] = {
        {0x0000, 0xFFFF, 0x0000}, // nothing driven: every pin reads 0
        {0x0001, 0x0001, 0x0001}, {0x00FF, 0x00A5, 0x00A5},
        {0xFF00, 0xFFFF, 0xFF00}, // levels of pins that are inputs do not show
        {0xFFFF, 0x8001, 0x8001},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FDwfDigitalIOOutputEnableSet(handle, c.enable), 1);
        ASSERT_EQ(FDwfDigitalIOOutputSet(handle, c.output), 1);
        EXPECT_EQ(readPins(handle), c.read) << std::hex << c.enable << " " << c.output;
        // The getters return the settings, not the pins. With enable 0xFF00 and output 0xFFFF the
        // pins read 0xFF00, yet the output getter must still give the full 0xFFFF.
        unsigned int enable = 0, output = 0;
        FDwfDigitalIOOutputEnableGet(handle, &enable);
        FDwfDigitalIOOutputGet(handle, &output);
        EXPECT_EQ(enable, c.enable);
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(SimulatorDigitalIO, ReportsSixteenPinsAndRefusesOthers) {
    unsigned int mask = 0;
    // The three info functions have the same signature, so a list of function pointers can run one
    // check over them.
    for (auto info :
         {FDwfDigitalIOOutputEnableInfo, FDwfDigitalIOOutputInfo, FDwfDigitalIOInputInfo}) {
        ASSERT_EQ(info(handle, &mask), 1);
        EXPECT_EQ(mask, 0xFFFFu);
    }
    // 0x10000 is bit 16, one past the last pin. In 0x10001 bit 0 is a valid pin, but the call is
    // refused as a whole instead of being cut down to the bits that exist.
    EXPECT_EQ(FDwfDigitalIOOutputEnableSet(handle, 0x10000), 0);
    EXPECT_EQ(FDwfDigitalIOOutputSet(handle, 0x10001), 0);
    // Read directly after the refused calls and before the one with the wrong handle, so the code
    // belongs to the out-of-range mask.
    int code = 0;
    FDwfGetLastError(&code);
    EXPECT_EQ(code, 0x10);
    EXPECT_EQ(FDwfDigitalIOOutputEnableSet(handle + 1, 1), 0);
}

// With auto-configure off the setters only store their values: the pins read 0 until
// FDwfDigitalIOConfigure applies both at once, then 3. The reset at the end needs no configure
// call to clear the pins.
TEST_F(SimulatorDigitalIO, WithoutAutoConfigureASettingWaitsForConfigure) {
    ASSERT_EQ(FDwfDeviceAutoConfigureSet(handle, 0), 1);
    FDwfDigitalIOOutputEnableSet(handle, 0x3);
    FDwfDigitalIOOutputSet(handle, 0x3);
    EXPECT_EQ(readPins(handle), 0u);
    ASSERT_EQ(FDwfDigitalIOConfigure(handle), 1);
    EXPECT_EQ(readPins(handle), 3u);
    ASSERT_EQ(FDwfDigitalIOReset(handle), 1);
    EXPECT_EQ(readPins(handle), 0u);
}

// The generator is enabled but not started, so the pin shows its idle level, low, over the static
// high. Disabling the channel is enough to bring the static 1 back, with no new output call. In
// the state, driver is 2 for a pattern channel, 1 for the static output and 0 for a pin that
// nothing drives.
TEST_F(SimulatorDigitalIO, APatternChannelTakesThePinOverFromTheStaticOutput) {
    FDwfDigitalIOOutputEnableSet(handle, 0x1);
    FDwfDigitalIOOutputSet(handle, 0x1);
    ASSERT_EQ(FDwfDigitalOutEnableSet(handle, 0, 1), 1);
    ASSERT_EQ(FDwfDigitalOutIdleSet(handle, 0, 1), 1); // low while stopped
    EXPECT_EQ(readPins(handle) & 1, 0u);
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    EXPECT_EQ(state.driver[0], 2);
    ASSERT_EQ(FDwfDigitalOutEnableSet(handle, 0, 0), 1);
    EXPECT_EQ(readPins(handle) & 1, 1u);
    dwfsimGetDigitalState(&state);
    EXPECT_EQ(state.driver[0], 1);
    EXPECT_EQ(state.driver[1], 0);
}

// A jumper passes on what drives its source in one direction. For the chain 0 to 8 to 15, driving
// pin 0 high reads 0x0001 + 0x0100 + 0x8000 = 0x8101. Where a pin is driven both by its jumper and
// by itself, a low beats a high.
TEST_F(SimulatorDigitalIO, AJumperShowsWhatDrivesItsSource) {
    struct Jumper {
        int from, to;
    };
    struct Case {
        std::vector<Jumper> jumpers;
        unsigned int enable, output, read;
    } cases[] = {
        {{{0, 8}}, 0x0001, 0x0001, 0x0101},          {{{0, 8}}, 0x0001, 0x0000, 0x0000},
        {{{0, 8}, {8, 15}}, 0x0001, 0x0001, 0x8101}, // a chain
        {{{3, 4}, {3, 5}}, 0x0008, 0x0008, 0x0038},  // one source, two pins
        {{{0, 8}}, 0x0101, 0x0001, 0x0001},          // a low and a high: the low wins
        {{{0, 8}}, 0x0100, 0x0100, 0x0100},          // the source does not see the pin
        {{{1, 2}, {2, 1}}, 0x0002, 0x0002, 0x0006},  // the second jumper closes a loop
    };
    for (const Case& c : cases) {
        // Jumpers outlast a case, so they are removed before the next one is wired.
        dwfsimDigitalUnwire();
        for (const Jumper& jumper : c.jumpers) {
            // The result is not asserted because the last case includes a jumper that is refused:
            // 1 to 2 stays, 2 to 1 is turned down, and driving pin 1 reads 0x0006.
            dwfsimDigitalWire(jumper.from, jumper.to);
        }
        FDwfDigitalIOOutputEnableSet(handle, c.enable);
        FDwfDigitalIOOutputSet(handle, c.output);
        EXPECT_EQ(readPins(handle), c.read)
            << c.jumpers.size() << " jumpers, enable " << std::hex << c.enable;
    }
}

// A pin has at most one source, so a new jumper to it replaces the old one. With 0 to 1 to 2 to 3
// in place, 3 to 0 would feed pin 0 from itself and is refused, while 0 to 3 only swaps pin 3's
// source from 2 to 0.
TEST_F(SimulatorDigitalIO, JumpersThatCloseALoopAreRefused) {
    struct Case {
        std::vector<std::pair<int, int>> before;
        int from, to;
        int accepted;
    } cases[] = {
        {{}, 0, 0, 0},
        {{}, 0, 16, 0},
        {{}, -1, 3, 0},
        {{{0, 1}}, 1, 0, 0},
        {{{0, 1}, {1, 2}, {2, 3}}, 3, 0, 0},
        {{{0, 1}, {1, 2}, {2, 3}}, 0, 3, 1}, // replaces 3's source: no loop
        {{{0, 1}, {1, 2}}, 3, 1, 1},
    };
    for (const Case& c : cases) {
        dwfsimDigitalUnwire();
        for (auto [from, to] : c.before) {
            ASSERT_EQ(dwfsimDigitalWire(from, to), 1);
        }
        EXPECT_EQ(dwfsimDigitalWire(c.from, c.to), c.accepted) << c.from << " to " << c.to;
    }
    // This looks at what the last case left, so a case added after it changes these values. There
    // 3 to 1 replaced 0 to 1, and pin 0 has no source, shown as -1.
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    EXPECT_EQ(state.jumperFrom[1], 3);
    EXPECT_EQ(state.jumperFrom[0], -1);
}

TEST_F(SimulatorDigitalIO, AnOutsideSignalDrivesAPinAndIsRemoved) {
    ASSERT_EQ(dwfsimDigitalSignal(4, 1e6, 25), 1);
    dwfsimDigitalWire(4, 12);
    // 4000 samples at 100 MHz last 40 us, or 40 periods of 100 samples with 25 of them high,
    // enough whole periods for the narrow tolerances.
    std::vector<uint16_t> samples = capture(1, 4000); // 100 MHz
    Measured four = measurePin(samples, 4, 100e6);
    Measured twelve = measurePin(samples, 12, 100e6);
    EXPECT_NEAR(four.frequency, 1e6, 1e6 * 1e-3);
    EXPECT_NEAR(four.duty, 25, 0.5);
    EXPECT_NEAR(twelve.frequency, 1e6, 1e6 * 1e-3);
    // The jumper to pin 12 stays, but with its source silent both pins must read 0. The capture of
    // 100 samples at 10 MHz spans ten periods of the removed signal, so a remnant of it would
    // show.
    EXPECT_EQ(dwfsimDigitalSignalOff(4), 1);
    samples = capture(10, 100);
    for (uint16_t word : samples) {
        ASSERT_EQ(word, 0);
    }
    EXPECT_EQ(dwfsimDigitalSignal(4, 0, 50), 0);
    EXPECT_EQ(dwfsimDigitalSignal(4, 1e6, 100), 0);
    EXPECT_EQ(dwfsimDigitalSignal(16, 1e6, 50), 0);
}

// 0x22F is the static pins 0 to 3 (0x00F), pin 5 at its idle high (0x020) and pin 9 through the
// jumper from pin 0 (0x200). After the reopen, 0x201 proves that the jumper survived; after
// dwfsimReset the same drive reads 0x1, so the jumper is gone.
TEST_F(SimulatorDigitalIO, ResetAndReopenReturnThePinsToPowerOn) {
    FDwfDigitalIOOutputEnableSet(handle, 0xF);
    FDwfDigitalIOOutputSet(handle, 0xF);
    FDwfDigitalOutEnableSet(handle, 5, 1);
    FDwfDigitalOutIdleSet(handle, 5, 2);
    dwfsimDigitalWire(0, 9);
    EXPECT_EQ(readPins(handle), 0x22Fu);
    // Closing and opening again powers the instrument on; the jumper outside stays.
    FDwfDeviceCloseAll();
    ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    EXPECT_EQ(readPins(handle), 0u);
    FDwfDigitalIOOutputEnableSet(handle, 0x1);
    FDwfDigitalIOOutputSet(handle, 0x1);
    EXPECT_EQ(readPins(handle), 0x201u);
    dwfsimReset();
    ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    FDwfDigitalIOOutputEnableSet(handle, 0x1);
    FDwfDigitalIOOutputSet(handle, 0x1);
    EXPECT_EQ(readPins(handle), 0x1u);
}

TEST_F(SimulatorDigitalIO, CallsAreLoggedFailOnDemandAndNotWhenUnplugged) {
    // SetUp has already opened a device, so the log is emptied for the comparison from index 0 on.
    dwfsimClearLog();
    unsigned int mask = 0;
    unsigned char bits[] = {0x5};
    FDwfDigitalIOOutputEnableSet(handle, 0x8001);
    FDwfDigitalIOInputStatus(handle, &mask);
    FDwfDigitalIOOutputGet(handle, nullptr);
    FDwfDigitalOutDataSet(handle, 3, bits, 3);
    FDwfDigitalOutCounterInitSet(handle, 3, 1, 7);
    FDwfDigitalOutRunSet(handle, 1.0 / 3);
    FDwfDigitalInTriggerSet(handle, 0, 1, 2, 4);
    FDwfDigitalInStatusData2(handle, &mask, 0, 4);
    double seconds = 0;
    // A call that is refused, here for channel -1, is still logged with its arguments.
    EXPECT_EQ(FDwfDigitalOutDividerInfo(handle, -1, &mask, nullptr), 0);
    FDwfDigitalOutRunInfo(handle, &seconds, &seconds);
    std::vector<std::string> expected = {
        "FDwfDigitalIOOutputEnableSet(1, 32769)",    "FDwfDigitalIOInputStatus(1, *)",
        "FDwfDigitalIOOutputGet(1, null)",           "FDwfDigitalOutDataSet(1, 3, [1x3], 3)",
        "FDwfDigitalOutCounterInitSet(1, 3, 1, 7)",  "FDwfDigitalOutRunSet(1, 0.3333333333)",
        "FDwfDigitalInTriggerSet(1, 0, 1, 2, 4)",    "FDwfDigitalInStatusData2(1, *, 0, 4)",
        "FDwfDigitalOutDividerInfo(1, -1, *, null)", "FDwfDigitalOutRunInfo(1, *, *)",
    };
    EXPECT_EQ(logFrom(0), expected);

    // The injected failure covers one call. The first FDwfDigitalIOOutputSet returns 0 with the
    // given message plus a newline, and the same call at the end succeeds.
    ASSERT_EQ(dwfsimFail("FDwfDigitalIOOutputSet", 1, 7, "stuck"), 1);
    EXPECT_EQ(FDwfDigitalIOOutputSet(handle, 1), 0);
    char text[512];
    FDwfGetLastErrorMsg(text);
    EXPECT_STREQ(text, "stuck\n");
    // Starts at 9 so that the 0 read back must come from the getter.
    unsigned int output = 9;
    FDwfDigitalIOOutputGet(handle, &output);
    EXPECT_EQ(output, 0u); // a failed call changes nothing
    EXPECT_EQ(FDwfDigitalIOOutputSet(handle, 1), 1);

    // Once unplugged, each of the three digital instruments must fail, so one call of each is
    // tried.
    dwfsimUnplug();
    EXPECT_EQ(FDwfDigitalIOStatus(handle), 0);
    EXPECT_EQ(FDwfDigitalInConfigure(handle, 1, 1), 0);
    EXPECT_EQ(FDwfDigitalOutConfigure(handle, 1), 0);
}

} // namespace

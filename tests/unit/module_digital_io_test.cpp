// "dio" against the simulated pins: the library calls of each form, the levels read back, the
// listing, the pins a pattern drives refused by name, the replay after a reconnect and the
// stream rule.
#include "tests/unit/module_fixture.h"

#include <algorithm>

namespace {

// Wraps the forms of the "dio" command as helpers that return the host's outcome, so a test can
// assert on the refusal as well as on the success. levels() is itself a command and adds its own
// lines to the simulator's log, so a test that compares the log must do that before it reads the
// levels.
class DigitalIoTest : public ModuleTest {
  protected:
    // Passes one scalar level for the whole pin list; dioLevels() passes logicals instead, one for
    // all pins or one per pin.
    HostOutcome dio(const std::vector<double>& pins, double level) {
        return hostCall(0, {argText("dio"), argDoubles(1, pins.size(), pins), argDouble(level)});
    }
    HostOutcome dioLevels(const std::vector<double>& pins, const std::vector<bool>& levels) {
        return hostCall(0, {argText("dio"), argDoubles(1, pins.size(), pins),
                            argLogicals(1, levels.size(), levels)});
    }
    HostOutcome release(const std::vector<double>& pins) {
        return hostCall(0, {argText("dio"), argDoubles(1, pins.size(), pins), argText("z")});
    }
    // The levels "dio" reads, as the 16 bits of a word.
    unsigned int levels() {
        // Asking for one result is what selects reading; the same command without a result prints
        // the listing.
        HostOutcome read = hostCall(1, {argText("dio")});
        EXPECT_FALSE(read.raised) << read.message;
        EXPECT_EQ(read.results[0].classId, mxLOGICAL_CLASS);
        EXPECT_EQ(read.results[0].rows, 1u);
        EXPECT_EQ(read.results[0].columns, 16u);
        unsigned int word = 0;
        for (size_t pin = 0; pin < read.results[0].values.size(); ++pin) {
            // Pin k becomes bit k, so pins 0 and 2 high give 5. This lets a test compare all 16
            // pins with one number.
            word |= read.results[0].values[pin] != 0 ? 1u << pin : 0u;
        }
        return word;
    }
    // Drops the first logged call, which precedes a command's own calls. The log must hold at
    // least one line, since begin() + 1 on an empty one would lie past its end.
    std::vector<std::string> callsAfterProbe() {
        std::vector<std::string> log = simulatorLog();
        return std::vector<std::string>(log.begin() + 1, log.end());
    }
};

// One row of the table: what the command is given and the two masks it must write. The enable mask
// covers the named pins, the output mask only those of them that go high.
struct DriveCase {
    const char* name;
    std::vector<double> pins;
    std::vector<bool> levels; // one for all, or one per pin
    unsigned int output;      // the levels written, bit k DIO k
    unsigned int enable;
};

class DriveTest : public DigitalIoTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveTest, DrivesThePinsAtTheirLevelsLevelsFirst) {
    const DriveCase& drive = GetParam();
    // An earlier command takes whatever calls the first one makes on connecting, so after the
    // clearing the log holds this call's lines alone.
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    dwfsimClearLog();
    HostOutcome outcome = dioLevels(drive.pins, drive.levels);
    ASSERT_FALSE(outcome.raised) << outcome.message;
    // The levels must be written before the enable mask: the other way round, a pin that just
    // became an output would briefly drive the level left from before.
    EXPECT_EQ(callsAfterProbe(),
              (std::vector<std::string>{
                  "FDwfDigitalIOOutputEnableInfo(1, *)",
                  "FDwfDigitalIOOutputSet(1, " + std::to_string(drive.output) + ")",
                  "FDwfDigitalIOOutputEnableSet(1, " + std::to_string(drive.enable) + ")"}));
    // An undriven pin reads 0 here, so the word read back equals the output mask although all 16
    // pins are read.
    EXPECT_EQ(levels(), drive.output);
}

// In the per-pin case the levels follow the order given, not the pin numbers: 9 high is 0x200, 1
// low adds nothing and 4 high is 0x10, so the output is 0x210. The enable mask adds pin 1's bit 2
// and becomes 0x212.
INSTANTIATE_TEST_SUITE_P(
    Each, DriveTest,
    ::testing::Values(DriveCase{"OnePinHigh", {3}, {true}, 8, 8},
                      DriveCase{"OneLevelForAll", {0, 15, 7}, {true}, 0x8081, 0x8081},
                      DriveCase{
                          "LevelPerPinInTheirOrder", {9, 1, 4}, {true, false, true}, 0x210, 0x212},
                      DriveCase{"AllLow", {0, 1, 2}, {false}, 0, 7}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return std::string(info.param.name); });

TEST_F(DigitalIoTest, EveryOtherPinKeepsItsStateAndZReleases) {
    ASSERT_FALSE(dio({0, 1, 2}, 1).raised);
    // The output goes from 7 to 5 while the enable mask stays 7: a low pin is still driven, which
    // is not the same as released.
    ASSERT_FALSE(dio({1}, 0).raised);
    EXPECT_EQ(levels(), 5u);
    dwfsimClearLog();
    ASSERT_FALSE(release({0}).raised);
    // Pin 1 still driven low, pin 2 high; pin 0 an input, which reads 0 undriven.
    EXPECT_EQ(callsAfterProbe(), (std::vector<std::string>{"FDwfDigitalIOOutputEnableInfo(1, *)",
                                                           "FDwfDigitalIOOutputSet(1, 4)",
                                                           "FDwfDigitalIOOutputEnableSet(1, 6)"}));
    EXPECT_EQ(levels(), 4u);
    // Levels given as doubles.
    ASSERT_FALSE(
        hostCall(0, {argText("dio"), argDoubles(1, 2, {5, 6}), argDoubles(1, 2, {1, 0})}).raised);
    // Pin 5 high adds 0x20 to the 4 of pin 2, and pin 6 low adds nothing.
    EXPECT_EQ(levels(), 0x24u);
}

TEST_F(DigitalIoTest, ListingNamesWhatDrivesEachPinAndItsLevel) {
    ASSERT_FALSE(dio({0}, 1).raised);
    ASSERT_FALSE(dio({3}, 0).raised);
    ASSERT_FALSE(hostCall(0, {argText("pattern"), argDouble(5), argText("clock"), argDouble(1e6),
                              argText("idle"), argText("high")})
                     .raised);
    ASSERT_FALSE(hostCall(0, {argText("pattern"), argText("off")}).raised);
    // A single 1 bit, repeated endlessly, holds the pin high, so the listed level does not depend
    // on the moment of the read as a clock's would.
    ASSERT_FALSE(hostCall(0, {argText("pattern"), argDouble(5), argText("custom"),
                              argLogicals(1, 1, {true}), argDouble(1e3)})
                     .raised);
    HostOutcome listing = hostCall(0, {argText("dio")});
    ASSERT_FALSE(listing.raised) << listing.message;
    std::string expected;
    for (int pin = 0; pin < 16; ++pin) {
        // The names are padded to seven characters to keep the level column aligned, so the
        // comparison checks the spacing too.
        const char* driver = pin == 0 || pin == 3 ? "dio    " : pin == 5 ? "pattern" : "input  ";
        char line[64];
        std::snprintf(line, sizeof line, "DIO %2d  %s  %d\n", pin, driver,
                      pin == 0 || pin == 5 ? 1 : 0);
        expected += line;
    }
    EXPECT_EQ(listing.console, expected);
    // The listing ends with a read of the inputs: the levels shown are measured on the pins, not
    // taken from what was last set.
    EXPECT_EQ(simulatorLog().back(), "FDwfDigitalIOInputStatus(1, *)");
}

TEST_F(DigitalIoTest, APinThatPlaysAPatternRefusesALevelByName) {
    ASSERT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(6), argText("clock"), argDouble(1e3)}).raised);
    std::string refusal =
        functionErrorMessage("DIO 6 plays a pattern: end it with scopegate('pattern', 6, 'off') "
                             "first",
                             1125);
    // Both calls run while the list is built, before the first check. Pin 2 is free and stands
    // ahead of pin 6, so the first call shows that every pin is checked before one is set.
    for (HostOutcome outcome : {dio({2, 6}, 1), release({6})}) {
        EXPECT_EQ(outcome.identifier, "Function:error");
        EXPECT_EQ(outcome.message, refusal);
    }
    // The mask picks out pin 2, because pin 6 is playing a clock and its level varies.
    EXPECT_EQ(levels() & 4u, 0u) << "nothing of the refused call is set";
    ASSERT_FALSE(hostCall(0, {argText("pattern"), argDouble(6), argText("off")}).raised);
    ASSERT_FALSE(dio({6}, 1).raised);
    EXPECT_EQ(levels(), 0x40u);
}

// Each library call in the two paths is made to fail in turn, and the number in the message must
// tell which one it was. The first three calls belong to setting, the two status calls to reading,
// hence the flag that chooses the command.
TEST_F(DigitalIoTest, LibraryFailuresRaiseAtTheirPositions) {
    struct Failure {
        const char* operation;
        bool reading;
        int position;
    };
    for (const Failure& failure : {Failure{"FDwfDigitalIOOutputEnableInfo", false, 1121},
                                   Failure{"FDwfDigitalIOOutputSet", false, 1127},
                                   Failure{"FDwfDigitalIOOutputEnableSet", false, 1129},
                                   Failure{"FDwfDigitalIOStatus", true, 1131},
                                   Failure{"FDwfDigitalIOInputStatus", true, 1133}}) {
        dwfsimFail(failure.operation, 1, 16, "Invalid parameter.\n");
        HostOutcome outcome = failure.reading ? hostCall(1, {argText("dio")}) : dio({1}, 1);
        EXPECT_EQ(outcome.identifier, "API:error") << failure.operation;
        EXPECT_EQ(outcome.message, apiErrorMessage(16, "Invalid parameter.\n", failure.position));
    }
}

// Before the unplugging the output mask is 5 and the enable mask 7. Without pin 2 the replay
// writes 1 and 3, and the call itself then writes 1 and 7.
TEST_F(DigitalIoTest, ReconnectDrivesThePinsAgainExceptThoseTheCallSets) {
    ASSERT_FALSE(dio({0, 1, 2}, 1).raised);
    ASSERT_FALSE(dio({1}, 0).raised);
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    // The call drives pin 2 itself: the replay leaves it, so its old high never shows.
    ASSERT_FALSE(dio({2}, 0).raised);
    std::vector<std::string> log = simulatorLog();
    // The search skips the calls made on reconnecting; handle 2 marks the new connection.
    auto first = std::find(log.begin(), log.end(), "FDwfDigitalIOOutputSet(2, 1)");
    ASSERT_NE(first, log.end());
    EXPECT_EQ(std::vector<std::string>(first, log.end()),
              (std::vector<std::string>{
                  "FDwfDigitalIOOutputSet(2, 1)", "FDwfDigitalIOOutputEnableSet(2, 3)",
                  "FDwfDigitalIOOutputEnableInfo(2, *)", "FDwfDigitalIOOutputSet(2, 1)",
                  "FDwfDigitalIOOutputEnableSet(2, 7)"}));
    EXPECT_EQ(levels(), 1u);

    // A replay that fails is tried again by the next call.
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimFail("FDwfDigitalIOOutputEnableSet", 1, 16, "Invalid parameter.\n");
    // A command that has nothing to do with the digital pins still runs the replay, and so reports
    // its failure.
    HostOutcome failed = hostCall(0, {argText("aio")});
    EXPECT_EQ(failed.message, apiErrorMessage(16, "Invalid parameter.\n", 1143));
    // This read is the next call: it must repeat the replay before it reads, or pin 0 would come
    // back as an undriven 0.
    EXPECT_EQ(levels(), 1u);
}

TEST_F(DigitalIoTest, WorksDuringAStream) {
    ASSERT_FALSE(configure(1000, 1e5, 2.5, "decimate").raised);
    ASSERT_FALSE(hostCall(0, {argText("start"), argDouble(1)}).raised);
    // Both the setting and the reading must be accepted between start and stop.
    ASSERT_FALSE(dio({4}, 1).raised);
    EXPECT_EQ(levels(), 0x10u);
    ASSERT_FALSE(hostCall(0, {argText("stop")}).raised);
}

} // namespace

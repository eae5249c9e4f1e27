// Several instruments: the one held is the one driven, also after an unplug; "devices" lists
// them without touching the one held; "open" chooses one by serial number and configuration,
// and every failure of it leaves the one held as it was.
#include "tests/unit/module_fixture.h"

#include <algorithm>
#include <ostream>

namespace {

// Each helper makes one host call, with the number of results wanted as its first argument. The
// simulator calls, by contrast, name an instrument by k, counted from 1, and report it whether or
// not the module holds it.
class DevicesTest : public ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // Two instruments are attached before the first command of a test, because it is the first
        // command that needs an instrument that picks one and holds it.
        dwfsimSetDeviceCount(2);
    }
    HostOutcome devices(int nlhs) { return hostCall(nlhs, {argText("devices")}); }
    HostOutcome open(const std::string& serial) {
        return hostCall(0, {argText("open"), argText(serial)});
    }
    // Leaving the configuration out is a request of its own, for the library's default, so the two
    // forms are overloads rather than one call with a placeholder number.
    HostOutcome open(const std::string& serial, double configuration) {
        return hostCall(0, {argText("open"), argText(serial), argDouble(configuration)});
    }
    HostOutcome in() { return hostCall(1, {argText("in"), argDouble(1)}); }
    HostOutcome out(double channel, double volts) {
        return hostCall(0, {argText("out"), argDouble(channel), argDouble(volts)});
    }
    // Settings and a level on the instrument held, then a clean log and no waits recorded.
    void configureWithLevel() {
        // An ASSERT returns from the enclosing function, which is why this helper returns void.
        // The settings (1000 samples at 1 MHz) and the 2.0 V below are the values the tests look
        // for again after a reopen.
        ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
        // Output channel 1 is index 1 in the simulator's state and channel 2 is index 0, so this
        // level is read back as output[1].level.
        ASSERT_FALSE(out(1, 2.0).raised);
        // Clearing comes last: the first bring-up has its own calls and waits, which would
        // otherwise be counted with those of the step under test.
        dwfsimClearLog();
        hostClearSleeps();
    }
};

// EXPECT is used here because an ASSERT cannot stand in a function that returns a value; a k the
// simulator refuses marks the test as failed and lets it go on.
DwfsimState stateOf(int k) {
    DwfsimState state;
    EXPECT_EQ(dwfsimGetDeviceState(k, &state), 1);
    return state;
}

// The handle is 0 while the instrument is not open. Each new open gets the next number, so a held
// instrument whose handle goes from 1 to 2 was closed and opened again.
int handleOf(int k) {
    DwfsimDeviceInfo info;
    EXPECT_EQ(dwfsimGetDeviceInfo(k, &info), 1);
    return info.handle;
}

// Compares whole log lines, arguments included: "FDwfDeviceClose(1)" does not count
// "FDwfDeviceCloseAll()".
size_t countOf(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
}

// Any call that names a handle or opens: what would drive an instrument.
bool drivesAnInstrument(const std::string& line) {
    // rfind with position 0 can match only at the start, so it tests for a prefix: "FDwfEnum"
    // covers FDwfEnumSN and FDwfEnumConfig too. The probe FDwfAnalogInStatus names a handle and so
    // counts as driving; tests that allow it must skip it or expect a count of 1.
    return line.rfind("FDwfEnum", 0) != 0 && line != "FDwfDeviceCloseAll()" &&
           line.rfind("FDwfGetLastError", 0) != 0;
}

TEST_F(DevicesTest, AReopenAfterAnUnplugFindsTheHeldInstrumentWhereverItIsListed) {
    // The first is held by another program, so the first free one is the second.
    dwfsimSetBusy(1, 1);
    // The busy mark must be set before this, since the first command inside chooses the
    // instrument. Handle 1 on the second one confirms the choice.
    configureWithLevel();
    ASSERT_EQ(handleOf(2), 1);
    // The second comes back alone, listed first now; then the first is attached again, free.
    dwfsimUnplugDevice(2);
    // With both gone and the second alone plugged in again, the second moves from list index 1 to
    // index 0. A reopen that trusted the old index would miss it.
    dwfsimUnplugDevice(1);
    dwfsimPlugDevice(2);
    dwfsimSetBusy(1, 0);
    dwfsimClearLog();

    HostOutcome samples = in();
    ASSERT_FALSE(samples.raised) << samples.message;
    std::vector<std::string> log = simulatorLog();
    // The order is the point: the probe on the old handle finds the loss, everything is closed,
    // the list is read anew, and the entry is opened once its serial number has been read. Index 0
    // is where the second instrument now stands.
    EXPECT_EQ(
        std::vector<std::string>(log.begin(), log.begin() + 5),
        (std::vector<std::string>{"FDwfAnalogInStatus(1, 0, null)", "FDwfDeviceCloseAll()",
                                  "FDwfEnum(0, *)", "FDwfEnumSN(0, *)", "FDwfDeviceOpen(0, *)"}));
    EXPECT_EQ(handleOf(2), 2);
    // A freshly opened instrument knows nothing of the old settings, so the buffer size and the
    // level show that they were replayed.
    EXPECT_EQ(stateOf(2).bufferSize, 1000);
    EXPECT_DOUBLE_EQ(stateOf(2).output[1].level, 2.0);
    // One pair of waits belongs to one bring-up; a second attempt would add to the list.
    EXPECT_EQ(hostSleeps(), (std::vector<int>{100, 3000}));
    // The first instrument is attached only now, after the reopen. Handle 0 and level 0.0 show
    // that it was neither opened nor given the replayed 2.0 V.
    dwfsimPlugDevice(1);
    EXPECT_EQ(handleOf(1), 0);
    EXPECT_DOUBLE_EQ(stateOf(1).output[1].level, 0.0);
}

TEST_F(DevicesTest, WithTheHeldInstrumentGoneNothingIsSentToTheOtherAndTheErrorNamesBoth) {
    configureWithLevel();
    dwfsimUnplugDevice(1);
    dwfsimClearLog();

    HostOutcome refused = out(1, 4.0);
    EXPECT_EQ(refused.identifier, "API:error");
    // The message carries the serial number of the instrument wanted and of the one found, so the
    // user can tell which to plug in.
    EXPECT_EQ(refused.message, apiErrorMessage(1, notAttachedText(serialOf(1), serialOf(2)), 290));
    std::vector<std::string> log = simulatorLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "FDwfAnalogInStatus(1, 0, null)");
    // The count starts after the first line because the probe itself names handle 1 and would be
    // counted.
    EXPECT_EQ(std::count_if(log.begin() + 1, log.end(), drivesAnInstrument), 0)
        << "a call that drives an instrument after the probe";
    EXPECT_EQ(handleOf(2), 0);
    EXPECT_DOUBLE_EQ(stateOf(2).output[1].level, 0.0);

    // It tries again at every call, and takes the held one back once it is attached.
    EXPECT_TRUE(out(1, 4.0).raised);
    // The held serial number must survive the two refused calls above, or this plug-in would not
    // bring the same instrument back.
    dwfsimPlugDevice(1);
    EXPECT_FALSE(out(1, 4.0).raised);
    // 4.0 is the level of the new command, not the 2.0 V held from before, so the command is
    // carried out after the replay and has the last word.
    EXPECT_DOUBLE_EQ(stateOf(1).output[1].level, 4.0);
    EXPECT_EQ(handleOf(2), 0);
}

TEST_F(DevicesTest, ClearForgetsTheHeldInstrument) {
    ASSERT_FALSE(out(1, 1.0).raised);
    dwfsimUnplugDevice(1);
    // Without the reload this is the situation of the test above, where the same command is
    // refused. After it no serial number is remembered, and the free instrument is taken.
    reload();
    EXPECT_FALSE(out(1, 1.0).raised);
    EXPECT_NE(handleOf(2), 0);
}

TEST_F(DevicesTest, TheListShowsEachInstrumentWithoutTouchingTheOneHeld) {
    configureWithLevel();
    // The second is marked busy so that the two entries differ: open=true busy=false for the one
    // held here, open=false busy=true for one held elsewhere.
    dwfsimSetBusy(2, 1);

    HostOutcome list = devices(1);
    ASSERT_FALSE(list.raised) << list.message;
    ASSERT_EQ(list.results.size(), 1u);
    EXPECT_EQ(list.results[0].rows, 2u);
    EXPECT_EQ(list.results[0].columns, 1u);
    // Both simulated instruments offer the same four configurations, so one text serves for both
    // entries.
    const std::string configurations =
        "configurations=[index=0 inputBuffer=8192 outputBuffer=4096 inputChannels=2 "
        "outputChannels=2; index=1 inputBuffer=16384 outputBuffer=1024 inputChannels=2 "
        "outputChannels=2; index=2 inputBuffer=2048 outputBuffer=16384 inputChannels=2 "
        "outputChannels=2; index=3 inputBuffer=512 outputBuffer=256 inputChannels=2 "
        "outputChannels=2]";
    // The held entry has configuration=-1, since it was opened without a number; an entry that is
    // not held has an empty 0x0 value there instead.
    EXPECT_EQ(list.results[0].structElements,
              (std::vector<std::string>{
                  "index=1 name='Analog Discovery 2' serial='" + serialOf(1) +
                      "' open=true busy=false configuration=-1 " + configurations,
                  "index=2 name='Analog Discovery 2' serial='" + serialOf(2) +
                      "' open=false busy=true configuration=0x0 " + configurations}));
    HostOutcome printed = devices(0);
    const std::string printedStart =
        " index  name                  serial            open  busy\n"
        "     1  Analog Discovery 2    " +
        serialOf(1) +
        "   yes   no   held in the library's default configuration\n"
        "        configuration  inputBuffer  outputBuffer  inputChannels  outputChannels\n"
        "                    0         8192          4096              2               2\n";
    // Only the start is compared, down to the first configuration row; the second instrument's
    // line is searched for separately below.
    EXPECT_EQ(printed.console.substr(0, printedStart.size()), printedStart);
    EXPECT_NE(
        printed.console.find("     2  Analog Discovery 2    " + serialOf(2) + "   no    yes\n"),
        std::string::npos)
        << printed.console;
    // The log was last cleared in configureWithLevel, so it covers both the listing with a result
    // and the printed one.
    std::vector<std::string> listing = simulatorLog();
    EXPECT_EQ(std::count_if(listing.begin(), listing.end(), drivesAnInstrument), 0);

    // The "in" right after takes no new set-up and no wait.
    dwfsimClearLog();
    ASSERT_FALSE(in().raised);
    std::vector<std::string> log = simulatorLog();
    // Handle 1 is still good, so the call goes ahead on it: no close, and no buffer size sent
    // again.
    EXPECT_EQ(log.front(), "FDwfAnalogInStatus(1, 0, null)");
    EXPECT_EQ(countOf(log, "FDwfDeviceCloseAll()"), 0u);
    EXPECT_EQ(countOf(log, "FDwfAnalogInBufferSizeSet(1, 1000)"), 0u);
    // The waits were also last cleared in configureWithLevel, so this covers the two listings as
    // well as the "in".
    EXPECT_EQ(hostSleeps(), std::vector<int>{});
}

TEST_F(DevicesTest, TheListNeedsNoInstrument) {
    // Before any other command: nothing is opened.
    ASSERT_FALSE(devices(1).raised);
    // Handle 0 on both shows that listing did not open an instrument to learn its name or
    // configurations.
    EXPECT_EQ(handleOf(1), 0);
    EXPECT_EQ(handleOf(2), 0);
    // The one held gone: the other is listed, and nothing raises for the one held.
    ASSERT_FALSE(out(1, 1.0).raised);
    dwfsimUnplugDevice(1);
    HostOutcome gone = devices(1);
    ASSERT_FALSE(gone.raised) << gone.message;
    ASSERT_EQ(gone.results[0].structElements.size(), 1u);
    // The index is the place in the present list, not a lasting number: the second instrument
    // becomes index=1 once the first is gone.
    const std::string listedSecond =
        "index=1 name='Analog Discovery 2' serial='" + serialOf(2) + "' open=false busy=false";
    EXPECT_EQ(gone.results[0].structElements[0].substr(0, listedSecond.size()), listedSecond);
    // None attached.
    dwfsimSetDeviceCount(0);
    HostOutcome none = devices(1);
    ASSERT_FALSE(none.raised);
    // With nothing attached the result is an empty column, 0 by 1, so a caller can loop over it
    // without a special case.
    EXPECT_EQ(none.results[0].rows, 0u);
    EXPECT_EQ(none.results[0].columns, 1u);
    EXPECT_EQ(devices(0).console, "No instrument is attached.\n");
}

TEST_F(DevicesTest, OpenBringsUpTheChosenOneWithTheSettingsHeldThenClosesTheOldOne) {
    configureWithLevel();
    HostOutcome chosen = open(serialOf(2));
    ASSERT_FALSE(chosen.raised) << chosen.message;
    std::vector<std::string> log = simulatorLog();
    // The old handle is closed last, when the new instrument is already up with its settings.
    // Closing it earlier would leave nothing to fall back on if the bring-up failed.
    EXPECT_EQ(log.back(), "FDwfDeviceClose(1)");
    // The second instrument stands at list index 1, and its open yields handle 2, which the buffer
    // size on the next line is sent to.
    EXPECT_EQ(countOf(log, "FDwfDeviceOpen(1, *)"), 1u);
    EXPECT_EQ(countOf(log, "FDwfAnalogInBufferSizeSet(2, 1000)"), 1u);
    EXPECT_EQ(hostSleeps(), (std::vector<int>{100, 3000}));
    EXPECT_EQ(handleOf(1), 0);
    EXPECT_DOUBLE_EQ(stateOf(2).output[1].level, 2.0);

    // From then on every command drives it.
    dwfsimClearLog();
    ASSERT_FALSE(out(2, -1.0).raised);
    EXPECT_EQ(simulatorLog().front(), "FDwfAnalogInStatus(2, 0, null)");
    // Channel 2 is index 0 in the state; channel 1 keeps the 2.0 V carried over from the first
    // instrument.
    EXPECT_DOUBLE_EQ(stateOf(2).output[0].level, -1.0);
}

TEST_F(DevicesTest, AConfigurationWithALargerScopeBufferAcquiresInSingleModeUpToIt) {
    ASSERT_FALSE(open(serialOf(1), 1).raised);
    // 16384 is the inputBuffer that "devices" lists for configuration 1.
    EXPECT_EQ(stateOf(1).maxBuffer, 16384);
    ASSERT_FALSE(configure(16000, 1e6, 2.5, "decimate").raised);
    // 16000 samples fit in 16384, so mode 0, single, is enough. The handle is 1 because the open
    // above was the first command of the test.
    EXPECT_EQ(countOf(simulatorLog(), "FDwfAnalogInAcquisitionModeSet(1, 0)"), 1u);
    HostOutcome samples = in();
    ASSERT_FALSE(samples.raised) << samples.message;
    EXPECT_EQ(samples.results[0].rows, 16000u);

    // Back in the default configuration the same count needs record mode; the held instrument
    // is reopened in it, with its settings.
    dwfsimClearLog();
    ASSERT_FALSE(open(serialOf(1)).raised);
    std::vector<std::string> log = simulatorLog();
    // An open that changes the configuration starts with the list, not with a probe of the handle
    // held.
    EXPECT_EQ(log.front(), "FDwfEnum(0, *)");
    EXPECT_EQ(countOf(log, "FDwfDeviceClose(1)"), 1u);
    EXPECT_EQ(countOf(log, "FDwfDeviceOpen(0, *)"), 1u);
    // 16000 samples exceed the default buffer of 8192, so the replay cannot repeat the old mode:
    // it works it out again and sets mode 3, record, on the new handle 2.
    EXPECT_EQ(countOf(log, "FDwfAnalogInAcquisitionModeSet(2, 3)"), 1u);
    EXPECT_EQ(stateOf(1).maxBuffer, 8192);
}

// How one "open" fails, and what the user sees.
struct OpenFailure {
    const char* name;
    // Runs after the first instrument is set up and holds its level, so the trouble it causes
    // meets the "open" and not the preparation.
    void (*arrange)();
    // 0 stands for none of them and is turned into the serial number SN:NONE.
    int serialOfDevice; // the instrument chosen, by k
    int configuration;  // -1 for none given
    const char* identifier;
    // Looked for in the message as "Position: " and the number; it tells apart failures that share
    // an identifier.
    int position;
};

void noArrangement() {}
void secondBusy() {
    dwfsimSetBusy(2, 1);
}
void bringUpFails() {
    dwfsimFail("FDwfAnalogIOReset", 1, 2, "Lock timeout");
}
void configurationOpenFails() {
    dwfsimFail("FDwfDeviceConfigOpen", 1, 0x11, "Invalid configuration");
}

// The held instrument's replay in the new configuration fails: a waveform on output 2, whose
// enable is the second after the bring-up's; the level of output 1.
void waveformReplayFails() {
    // The wave is played before the fault is armed; armed first, the fault could strike this call
    // instead of the replay.
    ASSERT_FALSE(hostCall(0, {argText("wave"), argDouble(2), argText("sine"), argDouble(1000),
                              argDouble(1), argDouble(0)})
                     .raised);
    dwfsimFail("FDwfAnalogOutNodeEnableSet", 2, 7, "Injected.");
}
void levelReplayFails() {
    dwfsimFail("FDwfAnalogOutNodePlayData", 1, 7, "Injected.");
}
void listsNoConfigurations() {
    // With a count of 0 even configuration 0 is out of range, which the row
    // ConfigurationZeroOfNone asks for.
    dwfsimSetConfigurationCount(0);
}
void bringUpInTheNewConfigurationFails() {
    dwfsimFail("FDwfAnalogOutNodeFunctionSet", 1, 7, "Injected.");
}

// Rows that choose instrument 2 can fail while the first stays open. Rows that choose instrument 1
// in another configuration are harder: one instrument cannot be open twice, so it has to be given
// up first and then restored. Configuration 4 is the first beyond the valid 0 to 3.
const OpenFailure openFailures[] = {
    {"NotAttached", noArrangement, 0, -1, "Value:error", 1040},
    {"Busy", secondBusy, 2, -1, "API:error", 1046},
    {"UnknownConfiguration", noArrangement, 2, 4, "Value:error", 1044},
    {"BringUpOfTheChosen", bringUpFails, 2, -1, "API:error", 723},
    {"HeldInAnotherConfiguration", configurationOpenFails, 1, 2, "API:error", 1046},
    {"ConfigurationZeroOfNone", listsNoConfigurations, 2, 0, "Value:error", 1044},
    {"BringUpInTheNewConfiguration", bringUpInTheNewConfigurationFails, 1, 2, "API:error", 645},
    {"WaveformReplayInTheNewConfiguration", waveformReplayFails, 1, 2, "API:error", 861},
    {"LevelReplayInTheNewConfiguration", levelReplayFails, 1, 3, "API:error", 472},
};

// GoogleTest finds this by argument type and prints the row's name in failure output instead of
// its raw bytes.
void PrintTo(const OpenFailure& failure, std::ostream* stream) {
    *stream << failure.name;
}

class OpenFailureTest : public DevicesTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailureTest, LeavesTheInstrumentHeldAsItWas) {
    const OpenFailure& failure = GetParam();
    configureWithLevel();
    // The order matters: the set-up must succeed first, or there would be no held state to compare
    // with afterwards.
    failure.arrange();
    std::string serial = failure.serialOfDevice > 0 ? serialOf(failure.serialOfDevice) : "SN:NONE";
    HostOutcome refused =
        failure.configuration < 0 ? open(serial) : open(serial, failure.configuration);
    EXPECT_EQ(refused.identifier, failure.identifier);
    EXPECT_NE(refused.message.find("Position: " + std::to_string(failure.position)),
              std::string::npos)
        << refused.message;
    // The failing call itself left the first open in its old configuration, at its level,
    // and "devices" says so.
    DwfsimState afterFailure;
    // The state is read before any further command, since the next one could itself reopen the
    // instrument and hide that the failed open had left it closed.
    dwfsimGetState(&afterFailure);
    EXPECT_EQ(afterFailure.openDevice, 1);
    // The simulator gives the default configuration as 0, while "devices" shows -1 for an
    // instrument opened without a number; both checks mean the same open.
    EXPECT_EQ(afterFailure.openConfiguration, 0);
    EXPECT_DOUBLE_EQ(stateOf(1).output[1].level, 2.0);
    dwfsimClearFaults();
    // With the arranged busy mark gone, busy=true on the second entry could come only from a
    // handle left open by the failed switch.
    dwfsimSetBusy(2, 0);
    HostOutcome listed = devices(1);
    ASSERT_FALSE(listed.raised) << listed.message;
    ASSERT_EQ(listed.results[0].structElements.size(), 2u);
    EXPECT_NE(listed.results[0].structElements[0].find(" open=true busy=false configuration=-1 "),
              std::string::npos)
        << listed.results[0].structElements[0];
    // The other, if it was opened for the switch, is not shown as held by another program.
    EXPECT_NE(listed.results[0].structElements[1].find(" open=false busy=false "),
              std::string::npos)
        << listed.results[0].structElements[1];

    // The first still holds its settings and level, and the next commands drive it.
    dwfsimClearFaults();
    dwfsimSetBusy(2, 0);
    HostOutcome samples = in();
    ASSERT_FALSE(samples.raised) << samples.message;
    EXPECT_EQ(samples.results[0].rows, 1000u);
    // Any handle but 0 will do: where the first instrument was closed and restored, it has a new
    // number.
    EXPECT_NE(handleOf(1), 0);
    EXPECT_EQ(handleOf(2), 0);
    EXPECT_EQ(stateOf(1).bufferSize, 1000);
    EXPECT_DOUBLE_EQ(stateOf(1).output[1].level, 2.0);
    DwfsimState world;
    dwfsimGetState(&world);
    EXPECT_EQ(world.openDevice, 1);
    EXPECT_EQ(world.openConfiguration, 0);
}

INSTANTIATE_TEST_SUITE_P(EachFailure, OpenFailureTest, ::testing::ValuesIn(openFailures),
                         [](const ::testing::TestParamInfo<OpenFailure>& info) {
                             // GoogleTest builds the test's name from this, so names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(DevicesTest, FailureMessagesNameWhatIsValid) {
    EXPECT_EQ(open("SN:NONE").message,
              valueErrorMessage("No instrument with serial number SN:NONE is attached. Attached: " +
                                    serialOf(1) + ", " + serialOf(2),
                                1040));
    EXPECT_EQ(open(serialOf(2), 4).message,
              valueErrorMessage("Valid configurations of " + serialOf(2) + " are 0 to 3", 1044));
    // The busy mark comes after the configuration check above, and the last case turns to the
    // first instrument, which is not marked.
    dwfsimSetBusy(2, 1);
    EXPECT_EQ(open(serialOf(2)).message,
              apiErrorMessage(1, "Devices are busy, used by other applications.\n", 1046));
    // Set last because the range "0 to 3" expected above needs the four configurations; with none
    // there is no range to name, so the text differs.
    dwfsimSetConfigurationCount(0);
    EXPECT_EQ(open(serialOf(1), 0).message,
              valueErrorMessage(serialOf(1) + " lists no configurations", 1044));
}

// After an open in another configuration "devices" shows it, and the same open again is only
// the probe of the instrument held.
TEST_F(DevicesTest, TheConfigurationOpenedIsTheOneHeldFromThenOn) {
    configureWithLevel();
    ASSERT_FALSE(open(serialOf(1), 2).raised);
    HostOutcome listed = devices(1);
    ASSERT_FALSE(listed.raised) << listed.message;
    EXPECT_NE(listed.results[0].structElements[0].find(" open=true busy=false configuration=2 "),
              std::string::npos)
        << listed.results[0].structElements[0];
    dwfsimClearLog();
    ASSERT_FALSE(open(serialOf(1), 2).raised);
    std::vector<std::string> log = simulatorLog();
    ASSERT_FALSE(log.empty());
    // The switch of configuration closed handle 1 and opened handle 2, so the probe names 2.
    EXPECT_EQ(log.back(), "FDwfAnalogInStatus(2, 0, null)");
    // The count of 1 is the probe itself; reading the list is not counted, but a second open or a
    // replay would be.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), drivesAnInstrument), 1);
}

// The scope's and the generator's channel counts are two items of a configuration.
TEST_F(DevicesTest, TheListReadsTheScopesAndTheGeneratorsChannelCountsApart) {
    // The two configurations get opposite counts, 1 in and 2 out against 2 in and 1 out, so
    // reading one item for both, or swapping them, fails on at least one.
    ASSERT_EQ(dwfsimSetConfigurationChannels(1, 1, 2), 1);
    ASSERT_EQ(dwfsimSetConfigurationChannels(2, 2, 1), 1);
    HostOutcome listed = devices(1);
    ASSERT_FALSE(listed.raised) << listed.message;
    const std::string& first = listed.results[0].structElements[0];
    EXPECT_NE(first.find("index=1 inputBuffer=16384 outputBuffer=1024 inputChannels=1 "
                         "outputChannels=2;"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("index=2 inputBuffer=2048 outputBuffer=16384 inputChannels=2 "
                         "outputChannels=1;"),
              std::string::npos)
        << first;
}

struct RefusedRequest {
    const char* name;
    int nlhs;
    // A function rather than ready arrays, so the host arrays are made when the test runs and not
    // while this table is initialised. Lambdas without captures convert to it.
    std::vector<mxArray*> (*arguments)();
    std::string message;
};

// Each row breaks one rule. The serial number SN:A belongs to no instrument here, but the request
// is refused for its form before it is looked up.
const RefusedRequest refusedRequests[] = {
    {"DevicesWithAnArgument", 0,
     [] {
         return std::vector<mxArray*>{argText("devices"), argDouble(1)};
     },
     argumentErrorMessage("", 1010)},
    {"DevicesWithTwoResults", 2, [] { return std::vector<mxArray*>{argText("devices")}; },
     argumentErrorMessage("Wrong number of left hand side arguments", 1012)},
    {"OpenWithoutSerial", 0, [] { return std::vector<mxArray*>{argText("open")}; },
     argumentErrorMessage("", 1030)},
    {"OpenWithAResult", 1,
     [] {
         return std::vector<mxArray*>{argText("open"), argText("SN:A")};
     },
     argumentErrorMessage("Wrong number of left hand side arguments", 1032)},
    {"SerialNotText", 0,
     [] {
         return std::vector<mxArray*>{argText("open"), argDouble(1)};
     },
     valueErrorMessage("The serial number is one row of text of at most 31 characters, as "
                       "scopegate('devices') lists it",
                       1034)},
    {"SerialTooLong", 0,
     [] {
         // 32 characters, one more than the limit of 31.
         return std::vector<mxArray*>{argText("open"), argText(std::string(32, 'S'))};
     },
     valueErrorMessage("The serial number is one row of text of at most 31 characters, as "
                       "scopegate('devices') lists it",
                       1034)},
    {"ConfigurationNotWhole", 0,
     [] {
         return std::vector<mxArray*>{argText("open"), argText("SN:A"), argDouble(1.5)};
     },
     valueErrorMessage("The configuration is a whole number from 0, as scopegate('devices') "
                       "lists it",
                       1036)},
    {"ConfigurationNegative", 0,
     [] {
         return std::vector<mxArray*>{argText("open"), argText("SN:A"), argDouble(-1)};
     },
     valueErrorMessage("The configuration is a whole number from 0, as scopegate('devices') "
                       "lists it",
                       1036)},
};

void PrintTo(const RefusedRequest& request, std::ostream* stream) {
    *stream << request.name;
}

class RefusedDeviceRequestTest : public DevicesTest,
                                 public ::testing::WithParamInterface<RefusedRequest> {};

TEST_P(RefusedDeviceRequestTest, RaisesBeforeTheLibraryIsCalled) {
    HostOutcome refused = hostCall(GetParam().nlhs, GetParam().arguments());
    EXPECT_EQ(refused.message, GetParam().message);
    // An empty log also rules out the probe and the first open: a malformed request must not bring
    // up an instrument.
    EXPECT_EQ(simulatorLog(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EachCheck, RefusedDeviceRequestTest, ::testing::ValuesIn(refusedRequests),
                         [](const ::testing::TestParamInfo<RefusedRequest>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

namespace {

// A library call of "devices" or "open" that fails, and the position it is reported at.
struct EnumerationFault {
    const char* operation;
    bool open; // "open" of the second in configuration 1, else "devices" with a result
    int position;
};

// Prints the command too, because FDwfEnum, FDwfEnumSN and FDwfEnumConfig each stand in two rows.
void PrintTo(const EnumerationFault& fault, std::ostream* stream) {
    *stream << fault.operation << (fault.open ? " in open" : " in devices");
}

// The same library call has a different position under each command, for example FDwfEnumSN at
// 1016 in "devices" and 1039 in "open", so the position alone tells where it failed.
const EnumerationFault enumerationFaults[] = {
    {"FDwfEnum", false, 1014},       {"FDwfEnumDeviceName", false, 1015},
    {"FDwfEnumSN", false, 1016},     {"FDwfEnumDeviceIsOpened", false, 1017},
    {"FDwfEnumConfig", false, 1018}, {"FDwfEnumConfigInfo", false, 1019},
    {"FDwfEnum", true, 1038},        {"FDwfEnumSN", true, 1039},
    {"FDwfEnumConfig", true, 1042},
};

class EnumerationFaultTest : public DevicesTest,
                             public ::testing::WithParamInterface<EnumerationFault> {};

TEST_P(EnumerationFaultTest, RaisesTheLibraryErrorAndLeavesTheHeldInstrument) {
    const EnumerationFault& fault = GetParam();
    configureWithLevel();
    dwfsimFail(fault.operation, 1, 2, "Lock timeout");
    HostOutcome refused = fault.open ? open(serialOf(2), 1) : devices(1);
    EXPECT_EQ(refused.message, apiErrorMessage(2, "Lock timeout\n", fault.position));
    // The failure comes while the list is being read, before the chosen instrument is opened.
    EXPECT_EQ(handleOf(2), 0);
    dwfsimClearLog();
    ASSERT_FALSE(in().raised);
    EXPECT_EQ(simulatorLog().front(), "FDwfAnalogInStatus(1, 0, null)");
    // The held instrument answers on its old handle, so the error did not make the module drop it
    // and set it up again.
    EXPECT_EQ(countOf(simulatorLog(), "FDwfDeviceCloseAll()"), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachCall, EnumerationFaultTest, ::testing::ValuesIn(enumerationFaults),
                         [](const ::testing::TestParamInfo<EnumerationFault>& info) {
                             // substr(4) drops "FDwf", so FDwfEnumSN gives EnumSNInOpen or
                             // EnumSNInDevices; without the ending the two would clash.
                             return std::string(info.param.operation).substr(4) +
                                    (info.param.open ? "InOpen" : "InDevices");
                         });

// The custom-sample limit of each device configuration, as the instrument reports it.
struct CustomLimit {
    const char* name;
    int configuration; // -1: the library's default
    // Equal to the outputBuffer that "devices" lists for the configuration: 4096 for 0, 16384 for
    // 2, 256 for 3.
    int most;
};

class CustomLimitTest : public DevicesTest, public ::testing::WithParamInterface<CustomLimit> {};

// All samples are alike, and amplitude 1 with offset 0 makes the output's volts equal to the
// sample value.
HostOutcome customWave(double channel, int count, double sample) {
    return hostCall(
        0, {argText("wave"), argDouble(channel), argText("custom"), argDouble(100), argDouble(1),
            argDouble(0),
            argDoubles(1, count, std::vector<double>(static_cast<size_t>(count), sample))});
}

TEST_P(CustomLimitTest, FollowsTheConfigurationHeld) {
    const CustomLimit& limit = GetParam();
    // For the default no "open" is sent; the wave command below brings the instrument up by
    // itself.
    if (limit.configuration >= 0) {
        ASSERT_FALSE(open(serialOf(1), limit.configuration).raised);
    }
    HostOutcome fits = customWave(1, limit.most, 0.5);
    ASSERT_FALSE(fits.raised) << fits.message;
    EXPECT_EQ(stateOf(1).output[1].customSamples, limit.most);
    // One sample more is refused, for example 257 in configuration 3, and the message names the
    // limit of the configuration held, not a fixed one.
    EXPECT_EQ(customWave(1, limit.most + 1, 0.5).message,
              valueErrorMessage(
                  "Custom samples must number from 1 to " + std::to_string(limit.most), 829));
}

INSTANTIATE_TEST_SUITE_P(EachConfiguration, CustomLimitTest,
                         ::testing::Values(CustomLimit{"Default", -1, 4096},
                                           CustomLimit{"MoreWavegen", 2, 16384},
                                           CustomLimit{"MoreLogic", 3, 256}),
                         [](const ::testing::TestParamInfo<CustomLimit>& info) {
                             return std::string(info.param.name);
                         });

// A custom period that the new configuration cannot hold is never sent: the open raises its
// error, and the instrument stays held in its old configuration with the waveform playing.
TEST_F(DevicesTest, AnOpenWhoseReplayNoLongerFitsRaisesAndSendsNoSamples) {
    // 4096 samples just fill the default configuration and are far above the 256 of configuration
    // 3.
    ASSERT_FALSE(customWave(1, 4096, 0.5).raised);
    dwfsimClearLog();
    HostOutcome refused = open(serialOf(1), 3);
    EXPECT_EQ(refused.message,
              functionErrorMessage("The custom waveform of output 1 has 4096 samples; the "
                                   "instrument in this configuration takes 1 to 256: set another "
                                   "with scopegate('wave', 1, ...) or a level with "
                                   "scopegate('out', 1, ...) first",
                                   900));
    std::vector<std::string> log = simulatorLog();
    // std::find gives the end when the line is absent, which becomes log.size(); the ASSERT below
    // turns that into a failure before the index is used.
    size_t configOpen = static_cast<size_t>(
        std::find(log.begin(), log.end(), "FDwfDeviceConfigOpen(0, 3, *)") - log.begin());
    ASSERT_LT(configOpen, log.size());
    // The search begins at the configuration open, so what it finds is the return to the old
    // configuration.
    size_t reopened = static_cast<size_t>(
        std::find(log.begin() + static_cast<long>(configOpen), log.end(), "FDwfDeviceOpen(0, *)") -
        log.begin());
    ASSERT_LT(reopened, log.size());
    // Between the two opens the instrument is in the small configuration, and a sample upload
    // there would end in "], 4096)". After the second open the same upload is right, as it
    // restores the waveform.
    for (size_t index = configOpen; index < reopened; ++index) {
        EXPECT_EQ(log[index].find("], 4096)"), std::string::npos) << log[index];
    }
    DwfsimState world;
    dwfsimGetState(&world);
    EXPECT_EQ(world.openConfiguration, 0);
    EXPECT_EQ(stateOf(1).output[1].customSamples, 4096);
    EXPECT_EQ(stateOf(1).output[1].running, 1);
    HostOutcome listed = devices(1);
    ASSERT_FALSE(listed.raised);
    EXPECT_NE(listed.results[0].structElements[0].find(" configuration=-1 "), std::string::npos);
}

// The replay after a reconnect sends the user's last custom samples, not those of an earlier
// period.
TEST_F(DevicesTest, AReconnectSendsTheLastCustomSamples) {
    // The two periods differ in both length and value, so samples or a count kept from the first
    // would show.
    ASSERT_FALSE(customWave(1, 8, 0.25).raised);
    ASSERT_FALSE(customWave(1, 4, 0.75).raised);
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    // A command that sets no waveform, so the upload in the log can come only from the replay.
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    std::vector<std::string> log = simulatorLog();
    // Handle 2 is the reopened instrument, and [0.75x4] is the log's short form for four equal
    // samples.
    EXPECT_EQ(countOf(log, "FDwfAnalogOutNodeDataSet(2, 1, 0, [0.75x4], 4)"), 1u);
    ASSERT_FALSE(configure(1000, 1e5, 2.5, "decimate").raised);
    HostOutcome samples = in();
    ASSERT_FALSE(samples.raised) << samples.message;
    for (double volts : samples.results[0].values) {
        // 0.75 times amplitude 1 plus offset 0 is 0.75 V; the tolerance leaves room for the
        // input's resolution.
        ASSERT_NEAR(volts, 0.75, 2e-3);
    }
}

} // namespace

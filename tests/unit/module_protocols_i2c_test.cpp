// "i2c" against the simulated 24C02 EEPROM: the library calls of each form, the bytes back, the
// NAK error naming the address and the byte or the NAK index as a result, a bus held low and a
// clock stretched past the timeout as clear errors, and the configuration set again after a
// reconnect.
#include "tests/unit/module_protocols_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Runs the "i2c" word through the host against a simulated EEPROM at address 0x50 and checks the
// results, the exact error texts and the logged library calls. SetUp attaches the device,
// configures the bus and then empties the log, so a test starts configured and its log holds only
// its own calls. Faults such as a refused byte, a held bus or a stretched clock are set in the
// simulator before the command that is to meet them. The write and writeread helpers take the
// number of outputs, because that decides whether a NAK is raised or returned.
class I2cTest : public ProtocolTest {
  protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ASSERT_EQ(dwfsimAddI2cEeprom(0x50, -1, -1), 1);
        configureBus();
        dwfsimClearLog();
    }
    void configureBus() {
        HostOutcome outcome = protocolCall(
            0, "i2c", {argText("configure"), argDouble(400e3), argDouble(0), argDouble(1)});
        ASSERT_FALSE(outcome.raised) << outcome.message;
    }
    // With nlhs 0 a NAK raises an error; with 1 it comes back as the only result. The EEPROM takes
    // the first data byte as its word address, so {0x10, 1} stores 1 at 0x10.
    HostOutcome write(int nlhs, double address, const std::vector<double>& data) {
        return protocolCall(nlhs, "i2c", {argText("write"), argDouble(address), argRow(data)});
    }
    // The bytes read are the first result and the NAK index the second, so a NAK raises with nlhs
    // 1 and is returned with nlhs 2.
    HostOutcome writeRead(int nlhs, double address, const std::vector<double>& data, double n) {
        return protocolCall(nlhs, "i2c",
                            {argText("writeread"), argDouble(address), argRow(data), argDouble(n)});
    }
};

// The full sequence in its order for the rate and pins of configureBus, with device handle 1 as
// the first argument. The reconnect test reuses it with the handle changed, so a change to
// configureBus has to be matched here.
const std::vector<std::string> configureCalls = {
    "FDwfDigitalI2cReset(1)",           "FDwfDigitalI2cStretchSet(1, 1)",
    "FDwfDigitalI2cRateSet(1, 400000)", "FDwfDigitalI2cReadNakSet(1, 1)",
    "FDwfDigitalI2cSclSet(1, 0)",       "FDwfDigitalI2cSdaSet(1, 1)",
    "FDwfDigitalI2cTimeoutSet(1, 1)",   "FDwfDigitalI2cClear(1, *)"};

TEST_F(I2cTest, ConfigureSetsTheMasterUpAndLooksAtTheBus) {
    // SetUp has already configured the same settings; the whole sequence is expected again, not
    // skipped as unchanged.
    configureBus();
    EXPECT_EQ(protocolCalls(), configureCalls);
}

TEST_F(I2cTest, APageWrittenReadsBackFromItsWordAddressAsAUint8Column) {
    // Eight values from 0x10 fill 0x10 to 0x17, exactly one page, so nothing wraps. In the log
    // [16x9] shows the first byte, 0x10, and the length: the word address plus eight values.
    ASSERT_FALSE(write(0, 0x50, {0x10, 1, 2, 3, 4, 5, 6, 7, 8}).raised);
    HostOutcome read = writeRead(1, 0x50, {0x10}, 8);
    ASSERT_FALSE(read.raised) << read.message;
    EXPECT_EQ(read.results[0].classId, mxUINT8_CLASS);
    EXPECT_EQ(read.results[0].rows, 8u);
    EXPECT_EQ(read.results[0].columns, 1u);
    EXPECT_EQ(read.results[0].values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The 7-bit address goes to the library as its 8-bit form.
    EXPECT_EQ(protocolCalls(),
              (std::vector<std::string>{"FDwfDigitalI2cWrite(1, 160, [16x9], 9, *)",
                                        "FDwfDigitalI2cWriteRead(1, 160, [16x1], 1, *, 8, *)"}));
    // A plain read goes on from where the last one ended.
    ASSERT_FALSE(writeRead(1, 0x50, {0x10}, 4).raised);
    // Four bytes read from 0x10 leave the device's pointer at 0x14, where the fifth value was
    // stored.
    HostOutcome more = protocolCall(1, "i2c", {argText("read"), argDouble(0x50), argDouble(2)});
    ASSERT_FALSE(more.raised) << more.message;
    EXPECT_EQ(more.results[0].values, (std::vector<double>{5, 6}));
}

TEST_F(I2cTest, WritesBeyondAPageWrapWithinIt) {
    std::vector<double> data = {0x06};
    for (int value = 1; value <= 10; ++value) {
        data.push_back(value);
    }
    ASSERT_FALSE(write(0, 0x50, data).raised);
    // The simulator is given no length, so the array must have room for the whole 256 bytes of a
    // 24C02.
    unsigned char memory[256];
    ASSERT_EQ(dwfsimI2cEepromMemory(0x50, memory), 1);
    // Bytes 1 and 2 went to 6 and 7, then 3 to 10 wrapped to the page's start, 0 to 7.
    std::vector<int> page(memory, memory + 8);
    EXPECT_EQ(page, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    // Address 8 opens the next page; 0xFF there shows that the write did not spill over.
    EXPECT_EQ(memory[8], 0xFF);
}

TEST_F(I2cTest, DataOfEveryAcceptedTypeIsTheSameBytes) {
    // Each case holds a function rather than an array, so the argument is built only when its turn
    // comes. 'A' and 'B' are 65 and 66, which makes all the forms the same two bytes.
    const struct {
        const char* name;
        mxArray* (*data)();
    } cases[] = {
        {"char", [] { return argText("AB"); }},
        {"uint8",
         [] {
             return argBytes({65, 66});
         }},
        {"double",
         [] {
             return argRow({65, 66});
         }},
        {"double column",
         [] {
             return argDoubles(2, 1, {65, 66});
         }},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(form.name);
        // Without this the comparison below would also see the writes of the earlier cases.
        dwfsimClearLog();
        ASSERT_FALSE(
            protocolCall(0, "i2c", {argText("write"), argDouble(0x50), form.data()}).raised);
        EXPECT_EQ(protocolCalls(),
                  (std::vector<std::string>{"FDwfDigitalI2cWrite(1, 160, [65x2], 2, *)"}));
    }
}

// For an absent device nakAt is 0 while nak is 1: the simulator is told to refuse nothing, and the
// address simply goes unanswered.
struct NakCase {
    const char* name;
    int nakAt;      // the simulator's refused byte, 0 for none
    double address; // the device's address is 0x50
    bool readForm;  // writeread of {7, 8} and 2 bytes; otherwise a write of {7, 8}
    int nak;        // the library's NAK index
    std::string what;
};

TEST_F(I2cTest, ARefusedByteRaisesNamingTheAddressAndTheByteOrComesBackAsTheNakIndex) {
    // Bytes are counted from 1 with the address first. Writing {7, 8} sends the address as byte 1,
    // 7 as byte 2 and 8 as byte 3, so index 3 means data byte 2 (0x08). In a writeread the
    // repeated address follows as byte 4.
    const NakCase cases[] = {
        {"no device", 0, 0x51, false, 1, "its address"},
        {"no device, read", 0, 0x51, true, 1, "its address"},
        {"second data byte", 3, 0x50, false, 3, "data byte 2 (0x08)"},
        {"read address after the repeated start", 4, 0x50, true, 4,
         "its address for the read after the repeated start"},
    };
    for (const NakCase& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        char prefix[80];
        std::snprintf(prefix, sizeof prefix, "The I2C device at address 0x%02X (%d)",
                      static_cast<int>(refusal.address), static_cast<int>(refusal.address));
        std::string message =
            functionErrorMessage(std::string(prefix) + " did not acknowledge " + refusal.what +
                                     ": NAK at byte " + std::to_string(refusal.nak),
                                 1818);
        dwfsimI2cNakAt(refusal.nakAt);
        HostOutcome raised = refusal.readForm ? writeRead(1, refusal.address, {7, 8}, 2)
                                              : write(0, refusal.address, {7, 8});
        EXPECT_EQ(raised.identifier, "Function:error");
        EXPECT_EQ(raised.message, message);
        // Set again so that the call with the extra output meets the same refusal as the one that
        // raised.
        dwfsimI2cNakAt(refusal.nakAt);
        HostOutcome returned = refusal.readForm ? writeRead(2, refusal.address, {7, 8}, 2)
                                                : write(1, refusal.address, {7, 8});
        ASSERT_FALSE(returned.raised) << returned.message;
        EXPECT_EQ(returned.results[refusal.readForm ? 1 : 0].values,
                  (std::vector<double>{static_cast<double>(refusal.nak)}));
    }
    // Acknowledged throughout: the index is 0.
    HostOutcome clean = writeRead(2, 0x50, {7}, 1);
    ASSERT_FALSE(clean.raised) << clean.message;
    EXPECT_EQ(clean.results[1].values, (std::vector<double>{0}));
}

TEST_F(I2cTest, ScanGivesTheAddressesThatAcknowledgeAsARow) {
    ASSERT_EQ(dwfsimAddI2cEeprom(0x57, -1, -1), 1);
    ASSERT_EQ(dwfsimAddI2cEeprom(0x21, 2, 3), 1); // on other pins: not on this bus
    HostOutcome scan = protocolCall(1, "i2c", {argText("scan")});
    ASSERT_FALSE(scan.raised) << scan.message;
    EXPECT_EQ(scan.results[0].rows, 1u);
    EXPECT_EQ(scan.results[0].values, (std::vector<double>{0x50, 0x57}));
    std::vector<std::string> calls = protocolCalls();
    // One empty write for each address from 0x08 to 0x77, 112 in all. The log shows the address
    // doubled: 0x08 gives 16 and 0x77 gives 238.
    ASSERT_EQ(calls.size(), 0x78u - 0x08u);
    EXPECT_EQ(calls.front(), "FDwfDigitalI2cWrite(1, 16, [x0], 0, *)");
    EXPECT_EQ(calls.back(), "FDwfDigitalI2cWrite(1, 238, [x0], 0, *)");
}

TEST_F(I2cTest, ABusHeldLowIsAClearErrorAtConfigureAndAtATransfer) {
    const std::string busHeld = functionErrorMessage(
        "The I2C bus is not free: SCL or SDA stays low. Check the pull-ups, and that no device "
        "holds the bus",
        1819);
    dwfsimI2cHoldBusLow(1);
    HostOutcome configured = protocolCall(
        0, "i2c", {argText("configure"), argDouble(100e3), argDouble(0), argDouble(1)});
    EXPECT_EQ(configured.message, busHeld);
    dwfsimClearLog();
    // The write still reaches the library although the configure above reported an error; the
    // Clear that follows it in the log looks at the bus.
    HostOutcome written = write(0, 0x50, {1});
    EXPECT_EQ(written.message, busHeld);
    EXPECT_EQ(protocolCalls(), (std::vector<std::string>{"FDwfDigitalI2cWrite(1, 160, [1x1], 1, *)",
                                                         "FDwfDigitalI2cClear(1, *)"}));
    dwfsimI2cHoldBusLow(0);
    // Freeing the bus is enough, with no new configure: a held bus does not leave I2C
    // unconfigured, unlike a library call that fails during configure.
    EXPECT_FALSE(write(0, 0x50, {1}).raised);
}

TEST_F(I2cTest, AClockStretchedPastTheTimeoutFailsAndAShorterOneWaits) {
    // Longer than the timeout of 1 set by configure. The failure is the library's own, so it
    // carries the API identifier and the position of the write call.
    dwfsimI2cStretch(2.0);
    HostOutcome late = write(0, 0x50, {1, 2});
    EXPECT_EQ(late.identifier, "API:error");
    EXPECT_EQ(
        late.message,
        apiErrorMessage(1, "I2C timeout: a device held SCL low longer than the timeout.\n", 1829));
    dwfsimI2cStretch(0.01);
    // The wait is measured on the simulator's clock, read just before and just after the write.
    DwfsimState before;
    dwfsimGetState(&before);
    ASSERT_FALSE(write(0, 0x50, {1, 2}).raised);
    DwfsimState after;
    dwfsimGetState(&after);
    EXPECT_GE(after.clock - before.clock, 0.03); // three bytes, each stretched by 10 ms
}

TEST_F(I2cTest, LibraryFailuresRaiseTheirOwnPositions) {
    const struct {
        const char* operation;
        int position;
        bool configures;
    } cases[] = {
        {"FDwfDigitalI2cReset", 1821, true},      {"FDwfDigitalI2cStretchSet", 1822, true},
        {"FDwfDigitalI2cRateSet", 1823, true},    {"FDwfDigitalI2cReadNakSet", 1824, true},
        {"FDwfDigitalI2cSclSet", 1825, true},     {"FDwfDigitalI2cSdaSet", 1826, true},
        {"FDwfDigitalI2cTimeoutSet", 1827, true}, {"FDwfDigitalI2cClear", 1828, true},
        {"FDwfDigitalI2cWrite", 1829, false},     {"FDwfDigitalI2cWriteRead", 1831, false},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.operation);
        // Needed in each round, since a failed configure in the round before leaves I2C
        // unconfigured. It must also come before the failure is set, or this setup call would meet
        // it.
        configureBus();
        dwfsimFail(failure.operation, 1, 0x10, "Refused.");
        // Picks the command that reaches the named library call: configure for the setup calls,
        // otherwise a write or a writeread.
        HostOutcome outcome =
            failure.configures
                ? protocolCall(0, "i2c",
                               {argText("configure"), argDouble(400e3), argDouble(0), argDouble(1)})
                : (std::string(failure.operation) == "FDwfDigitalI2cWrite"
                       ? write(0, 0x50, {1})
                       : writeRead(1, 0x50, {1}, 1));
        EXPECT_EQ(outcome.identifier, "API:error");
        EXPECT_EQ(outcome.message, apiErrorMessage(0x10, "Refused.\n", failure.position));
        if (failure.configures) {
            // A configuration cut short leaves I2C not configured, rather than half set.
            EXPECT_EQ(write(0, 0x50, {1}).message,
                      functionErrorMessage("I2C is not configured: run scopegate('i2c', "
                                           "'configure', rate, scl, sda) first",
                                           1817));
        }
    }
}

TEST_F(I2cTest, AReconnectConfiguresI2cAgainBeforeTheTransfer) {
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    // Nothing is configured by hand after the plug; the write itself has to bring the
    // configuration back first.
    ASSERT_FALSE(write(0, 0x50, {0, 42}).raised);
    std::vector<std::string> expected = configureCalls;
    expected.push_back("FDwfDigitalI2cWrite(1, 160, [0x2], 2, *)");
    std::vector<std::string> calls = protocolCalls();
    // The new handle is 2.
    for (std::string& line : expected) {
        // Only the first "(1" is replaced, which is the handle: "StretchSet(1, 1)" becomes
        // "StretchSet(2, 1)". Each expected line must contain it, because replace throws when find
        // gives no position.
        line.replace(line.find("(1"), 2, "(2");
    }
    EXPECT_EQ(calls, expected);
}

TEST_F(I2cTest, AConfigureAfterAReconnectIsNotPrecededByTheOldOne) {
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    // Pins 2 and 3 differ from SetUp's 0 and 1, so a log line setting SCL to pin 0 could only come
    // from the old configuration. A single reset on handle 2 shows that just one configuration was
    // sent.
    ASSERT_FALSE(
        protocolCall(0, "i2c", {argText("configure"), argDouble(100e3), argDouble(2), argDouble(3)})
            .raised);
    std::vector<std::string> calls = protocolCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "FDwfDigitalI2cReset(2)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "FDwfDigitalI2cSclSet(2, 0)"), 0);
}

TEST_F(I2cTest, AStreamRefusesNothing) {
    ASSERT_FALSE(::configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(hostCall(0, {argText("start"), argDouble(1)}).raised);
    // Made between start and stop, so the transfer runs while the stream is on.
    EXPECT_FALSE(write(0, 0x50, {0, 1}).raised);
    ASSERT_FALSE(hostCall(0, {argText("stop")}).raised);
}

} // namespace

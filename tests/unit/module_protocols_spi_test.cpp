// "spi" against the simulated 25LC020A EEPROM: the library calls of each form with the select
// around them, the chip's write latch, pages and status, words of more than 8 bits, the order
// and the mode, and a failure within the select that still releases it.
#include "tests/unit/module_protocols_fixture.h"

namespace {

class SpiTest : public ProtocolTest {
  protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ASSERT_EQ(dwfsimAddSpiEeprom(7), 1);
        configureBus({});
        dwfsimClearLog();
    }
    void configureBus(std::vector<mxArray*> names) {
        std::vector<mxArray*> arguments = {argText("configure"), argDouble(2e6), argDouble(4),
                                           argDouble(5),         argDouble(6),   argDouble(7)};
        arguments.insert(arguments.end(), names.begin(), names.end());
        HostOutcome outcome = protocolCall(0, "spi", arguments);
        ASSERT_FALSE(outcome.raised) << outcome.message;
    }
    HostOutcome spi(int nlhs, std::vector<mxArray*> arguments) {
        return protocolCall(nlhs, "spi", std::move(arguments));
    }
    std::vector<int> memory() {
        unsigned char bytes[256];
        EXPECT_EQ(dwfsimSpiEepromMemory(7, bytes), 1);
        return std::vector<int>(bytes, bytes + 256);
    }
};

TEST_F(SpiTest, ConfigureSetsTheMasterUpWithItsSelectAtRest) {
    configureBus({argText("mode"), argDouble(3), argText("order"), argText("lsb"), argText("bits"),
                  argDouble(12), argText("select"), argText("high")});
    EXPECT_EQ(protocolCalls(),
              (std::vector<std::string>{
                  "FDwfDigitalSpiReset(1)", "FDwfDigitalSpiFrequencySet(1, 2000000)",
                  "FDwfDigitalSpiClockSet(1, 4)", "FDwfDigitalSpiDataSet(1, 0, 5)",
                  "FDwfDigitalSpiDataSet(1, 1, 6)", "FDwfDigitalSpiModeSet(1, 3)",
                  "FDwfDigitalSpiOrderSet(1, 0)", "FDwfDigitalSpiSelect(1, 7, 0)"}));
}

TEST_F(SpiTest, WriteEnableWriteAndCommandReadTheChipBack) {
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x06})}).raised);
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x02, 0x20, 'a', 'b', 'c'})}).raised);
    HostOutcome read = spi(1, {argText("command"), argRow({0x03, 0x20}), argRow({}), argDouble(3)});
    ASSERT_FALSE(read.raised) << read.message;
    EXPECT_EQ(read.results[0].classId, mxUINT8_CLASS);
    EXPECT_EQ(read.results[0].rows, 3u);
    EXPECT_EQ(read.results[0].values, (std::vector<double>{'a', 'b', 'c'}));
    EXPECT_EQ(protocolCalls(),
              (std::vector<std::string>{
                  "FDwfDigitalSpiSelect(1, 7, 0)", "FDwfDigitalSpiWrite(1, 1, 8, [6x1], 1)",
                  "FDwfDigitalSpiSelect(1, 7, 1)", "FDwfDigitalSpiSelect(1, 7, 0)",
                  "FDwfDigitalSpiWrite(1, 1, 8, [2x5], 5)", "FDwfDigitalSpiSelect(1, 7, 1)",
                  "FDwfDigitalSpiSelect(1, 7, 0)", "FDwfDigitalSpiWrite(1, 1, 8, [3x2], 2)",
                  "FDwfDigitalSpiRead(1, 1, 8, *, 3)", "FDwfDigitalSpiSelect(1, 7, 1)"}));
}

TEST_F(SpiTest, AWriteWithoutTheLatchIsIgnoredAndTheLatchClearsAfterEachWrite) {
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x02, 0x00, 0x11})}).raised);
    EXPECT_EQ(memory()[0], 0xFF);
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x06})}).raised);
    HostOutcome status = spi(1, {argText("transfer"), argRow({0x05, 0x00})});
    ASSERT_FALSE(status.raised) << status.message;
    EXPECT_EQ(status.results[0].values, (std::vector<double>{0, 0x02})); // WEL
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x02, 0x00, 0x11})}).raised);
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x02, 0x01, 0x22})}).raised);
    EXPECT_EQ(memory()[0], 0x11);
    EXPECT_EQ(memory()[1], 0xFF);
    status = spi(1, {argText("transfer"), argRow({0x05, 0x00})});
    EXPECT_EQ(status.results[0].values, (std::vector<double>{0, 0}));
}

TEST_F(SpiTest, APageWriteWrapsWithinItsSixteenBytes) {
    std::vector<double> write = {0x02, 0x0E};
    for (int value = 1; value <= 4; ++value) {
        write.push_back(value);
    }
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x06})}).raised);
    ASSERT_FALSE(spi(0, {argText("write"), argRow(write)}).raised);
    std::vector<int> bytes = memory();
    EXPECT_EQ(bytes[0x0E], 1);
    EXPECT_EQ(bytes[0x0F], 2);
    EXPECT_EQ(bytes[0x00], 3);
    EXPECT_EQ(bytes[0x01], 4);
    EXPECT_EQ(bytes[0x10], 0xFF);
}

TEST_F(SpiTest, WordsWiderThanABytePickTheLibrarysWiderCallsAndResults) {
    const struct {
        int bits;
        mxClassID resultClass;
        std::string call;
    } cases[] = {
        {12, mxUINT16_CLASS, "FDwfDigitalSpiWriteRead16(1, 1, 12, [4095x2], 2, *, 2)"},
        {32, mxUINT32_CLASS, "FDwfDigitalSpiWriteRead32(1, 1, 32, [4095x2], 2, *, 2)"},
    };
    for (const auto& width : cases) {
        SCOPED_TRACE(width.bits);
        configureBus({argText("bits"), argDouble(width.bits)});
        dwfsimClearLog();
        HostOutcome outcome = spi(1, {argText("transfer"), argBytes({4095, 1}, mxUINT16_CLASS)});
        ASSERT_FALSE(outcome.raised) << outcome.message;
        EXPECT_EQ(outcome.results[0].classId, width.resultClass);
        EXPECT_EQ(outcome.results[0].values, (std::vector<double>{0, 0})); // nothing answers
        EXPECT_EQ(protocolCalls()[1], width.call);
    }
}

TEST_F(SpiTest, TheChipAnswersInModesZeroAndThreeMostSignificantBitFirst) {
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x06})}).raised);
    ASSERT_FALSE(spi(0, {argText("write"), argRow({0x02, 0x40, 0xA5})}).raised);
    const struct {
        const char* name;
        double mode;
        const char* order;
        std::vector<double> command; // READ of 0x40, in the order the master sends
        double expected;
    } cases[] = {
        {"mode 0", 0, "msb", {0x03, 0x40}, 0xA5},
        {"mode 3", 3, "msb", {0x03, 0x40}, 0xA5},
        {"mode 1", 1, "msb", {0x03, 0x40}, 0},
        // Least significant bit first, the command must go out reversed to reach the chip, and
        // its answer comes back reversed: 0xA5 reversed is itself.
        {"lsb first", 0, "lsb", {0xC0, 0x02}, 0xA5},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(form.name);
        configureBus(
            {argText("mode"), argDouble(form.mode), argText("order"), argText(form.order)});
        HostOutcome read =
            spi(1, {argText("command"), argRow(form.command), argRow({}), argDouble(1)});
        ASSERT_FALSE(read.raised) << read.message;
        EXPECT_EQ(read.results[0].values, (std::vector<double>{form.expected}));
    }
}

TEST_F(SpiTest, AFailureWithinTheSelectReleasesItAndRaisesTheFailure) {
    const struct {
        const char* operation;
        int position;
        std::vector<mxArray*> (*arguments)();
    } cases[] = {
        {"FDwfDigitalSpiWriteRead", 1790,
         [] {
             return std::vector{argText("transfer"), argRow({1})};
         }},
        {"FDwfDigitalSpiWrite", 1791,
         [] {
             return std::vector{argText("command"), argRow({3}), argRow({}), argDouble(1)};
         }},
        {"FDwfDigitalSpiRead", 1793,
         [] {
             return std::vector{argText("read"), argDouble(2)};
         }},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.operation);
        dwfsimFail(failure.operation, 1, 0x10, "Refused.");
        dwfsimClearLog();
        HostOutcome outcome = spi(1, failure.arguments());
        EXPECT_EQ(outcome.identifier, "API:error");
        EXPECT_EQ(outcome.message, apiErrorMessage(0x10, "Refused.\n", failure.position));
        std::vector<std::string> calls = protocolCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "FDwfDigitalSpiSelect(1, 7, 1)");
    }
}

TEST_F(SpiTest, ADirectionConfiguredAwayIsRefusedBeforeAnythingIsSent) {
    HostOutcome configured = protocolCall(0, "spi",
                                          {argText("configure"), argDouble(1e6), argDouble(4),
                                           argDouble(5), argDouble(-1), argDouble(7)});
    ASSERT_FALSE(configured.raised) << configured.message;
    dwfsimClearLog();
    EXPECT_EQ(
        spi(1, {argText("read"), argDouble(1)}).message,
        functionErrorMessage("SPI was configured without a MISO pin (-1): it cannot read", 1776));
    EXPECT_EQ(protocolCalls(), std::vector<std::string>{});
    EXPECT_FALSE(spi(0, {argText("write"), argRow({6})}).raised);
}

} // namespace

// "uart" against the simulated echo: the library calls of configure, the bytes back, a read
// that waits and times out with a warning, parity errors as a warning or as a result, and a
// format that differs between the two ends.
#include "tests/unit/module_protocols_fixture.h"

namespace {

class UartTest : public ProtocolTest {
  protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ASSERT_EQ(dwfsimSetUartEcho(10, 11), 1);
        configureLine({});
        dwfsimClearLog();
    }
    void configureLine(std::vector<mxArray*> names) {
        std::vector<mxArray*> arguments = {argText("configure"), argDouble(115200), argDouble(10),
                                           argDouble(11)};
        arguments.insert(arguments.end(), names.begin(), names.end());
        HostOutcome outcome = protocolCall(0, "uart", arguments);
        ASSERT_FALSE(outcome.raised) << outcome.message;
    }
    HostOutcome uart(int nlhs, std::vector<mxArray*> arguments) {
        return protocolCall(nlhs, "uart", std::move(arguments));
    }
};

std::vector<double> codes(const std::string& text) {
    return std::vector<double>(text.begin(), text.end());
}

TEST_F(UartTest, ConfigureSetsTheFormatAndReadiesBothDirections) {
    configureLine({argText("bits"), argDouble(7), argText("parity"), argText("even"),
                   argText("stop"), argDouble(1.5), argText("polarity"), argText("inverted")});
    EXPECT_EQ(protocolCalls(),
              (std::vector<std::string>{
                  "FDwfDigitalUartReset(1)", "FDwfDigitalUartRateSet(1, 115200)",
                  "FDwfDigitalUartBitsSet(1, 7)", "FDwfDigitalUartParitySet(1, 2)",
                  "FDwfDigitalUartPolaritySet(1, 1)", "FDwfDigitalUartStopSet(1, 1.5)",
                  "FDwfDigitalUartTxSet(1, 10)", "FDwfDigitalUartTx(1, null, 0)",
                  "FDwfDigitalUartRxSet(1, 11)", "FDwfDigitalUartRx(1, null, 0, *, *)"}));
}

TEST_F(UartTest, TheEchoSendsEveryByteBackAsAUint8Column) {
    ASSERT_FALSE(uart(0, {argText("write"), argText("hello")}).raised);
    EXPECT_EQ(protocolCalls(), (std::vector<std::string>{"FDwfDigitalUartTx(1, [104x5], 5)"}));
    HostOutcome read = uart(2, {argText("read")});
    ASSERT_FALSE(read.raised) << read.message;
    EXPECT_EQ(read.results[0].classId, mxUINT8_CLASS);
    EXPECT_EQ(read.results[0].columns, 1u);
    EXPECT_EQ(read.results[0].values, codes("hello"));
    EXPECT_EQ(read.results[1].values, (std::vector<double>{0}));
    // Everything was taken: the next read is empty.
    HostOutcome again = uart(1, {argText("read")});
    EXPECT_EQ(again.results[0].rows, 0u);
}

// Bytes narrower than a uint8 are held to the bits however they come; the ones that fit go out
// as they came.
TEST_F(UartTest, SevenBitBytesAreHeldToSevenBitsInEveryClass) {
    configureLine({argText("bits"), argDouble(7)});
    dwfsimClearLog();
    const std::string refused =
        valueErrorMessage("With 7 bits per word, data must lie within 0 and 127", 1721);
    EXPECT_EQ(uart(0, {argText("write"), argBytes({65, 200})}).message, refused);
    EXPECT_EQ(uart(0, {argText("write"), argBytes({65, 200}, mxUINT16_CLASS)}).message, refused);
    EXPECT_EQ(uart(0, {argText("write"), argDoubles(1, 2, {65, 128})}).message, refused);
    EXPECT_EQ(protocolCalls(), std::vector<std::string>{});
    ASSERT_FALSE(uart(0, {argText("write"), argBytes({65, 127}, mxUINT32_CLASS)}).raised);
    EXPECT_EQ(protocolCalls(), (std::vector<std::string>{"FDwfDigitalUartTx(1, [65x2], 2)"}));
}

TEST_F(UartTest, AReadThatWaitsReturnsOnceItsBytesCameOrWarnsWithTheCountAtItsTimeout) {
    ASSERT_FALSE(uart(0, {argText("write"), argBytes({1, 2, 3})}).raised);
    hostClearSleeps();
    HostOutcome read = uart(1, {argText("read"), argDouble(3), argDouble(1)});
    ASSERT_FALSE(read.raised) << read.message;
    EXPECT_EQ(read.results[0].values, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_FALSE(uart(0, {argText("write"), argBytes({4})}).raised);
    hostClearSleeps();
    HostOutcome late = uart(1, {argText("read"), argDouble(2), argDouble(0.05)});
    ASSERT_FALSE(late.raised) << late.message;
    EXPECT_EQ(late.results[0].values, (std::vector<double>{4}));
    EXPECT_EQ(warningsOf(late), (std::vector<std::string>{
                                    "Function:Warning:UartTimeout: The UART received 1 of 2 bytes "
                                    "within 0.05 s"}));
    // It waited in 1 ms steps up to the timeout, and no longer.
    EXPECT_EQ(hostSleeps(), std::vector<int>(50, 1));
}

TEST_F(UartTest, AParityErrorIsAWarningOrTheIndexOfTheFirstBadByte) {
    configureLine({argText("parity"), argText("odd")});
    const struct {
        int nlhs;
        std::vector<std::string> warnings;
        double index;
    } cases[] = {
        {1, {"Function:Warning:UartParity: UART parity error in byte 2 of the 3 received"}, -1},
        {2, {}, 2},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(form.nlhs);
        dwfsimUartParityErrorAt(2);
        ASSERT_FALSE(uart(0, {argText("write"), argText("abc")}).raised);
        HostOutcome read = uart(form.nlhs, {argText("read")});
        ASSERT_FALSE(read.raised) << read.message;
        EXPECT_EQ(read.results[0].values, codes("abc"));
        EXPECT_EQ(warningsOf(read), form.warnings);
        if (form.nlhs == 2) {
            EXPECT_EQ(read.results[1].values, (std::vector<double>{form.index}));
        }
    }
}

TEST_F(UartTest, AnEchoAtAnotherFormatGivesWrongBytesAsARealLineWould) {
    const struct {
        const char* name;
        double baud;
        int bits;
        int parity;
        bool same;
    } cases[] = {
        {"its own format, the same as the instrument's", 115200, 8, 0, true},
        {"half the baud", 57600, 8, 0, false},
        {"a parity bit the instrument does not expect", 115200, 8, 2, false},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(form.name);
        ASSERT_EQ(dwfsimSetUartEchoFormat(form.baud, form.bits, form.parity, 1, 0), 1);
        uart(1, {argText("read")});
        ASSERT_FALSE(uart(0, {argText("write"), argText("UART")}).raised);
        HostOutcome read = uart(2, {argText("read"), argDouble(4), argDouble(0.01)});
        ASSERT_FALSE(read.raised) << read.message;
        EXPECT_EQ(read.results[0].values == codes("UART"), form.same);
    }
}

TEST_F(UartTest, ADirectionConfiguredAwayIsRefused) {
    ASSERT_FALSE(
        uart(0, {argText("configure"), argDouble(9600), argDouble(-1), argDouble(11)}).raised);
    dwfsimClearLog();
    EXPECT_EQ(uart(0, {argText("write"), argText("x")}).message,
              functionErrorMessage("The UART was configured without a TX pin (-1)", 1723));
    ASSERT_FALSE(
        uart(0, {argText("configure"), argDouble(9600), argDouble(10), argDouble(-1)}).raised);
    dwfsimClearLog();
    EXPECT_EQ(uart(1, {argText("read")}).message,
              functionErrorMessage("The UART was configured without an RX pin (-1)", 1729));
    EXPECT_EQ(protocolCalls(), std::vector<std::string>{});
}

TEST_F(UartTest, LibraryFailuresRaiseTheirOwnPositions) {
    const struct {
        const char* operation;
        int position;
        std::vector<mxArray*> (*arguments)();
    } cases[] = {
        {"FDwfDigitalUartTx", 1741,
         [] {
             return std::vector{argText("write"), argText("x")};
         }},
        {"FDwfDigitalUartRx", 1742, [] { return std::vector{argText("read")}; }},
        {"FDwfDigitalUartRx", 1743,
         [] {
             return std::vector{argText("read"), argDouble(1), argDouble(1)};
         }},
        {"FDwfDigitalUartRateSet", 1732,
         [] {
             return std::vector{argText("configure"), argDouble(9600), argDouble(10),
                                argDouble(11)};
         }},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.position);
        dwfsimFail(failure.operation, 1, 0x10, "Refused.");
        bool reads = failure.position == 1742 || failure.position == 1743;
        HostOutcome outcome = uart(reads ? 1 : 0, failure.arguments());
        EXPECT_EQ(outcome.identifier, "API:error");
        EXPECT_EQ(outcome.message, apiErrorMessage(0x10, "Refused.\n", failure.position));
    }
}

TEST_F(UartTest, AReconnectConfiguresTheUartAgainAsLastSet) {
    configureLine({argText("bits"), argDouble(7)});
    dwfsimUnplug();
    dwfsimPlug();
    dwfsimClearLog();
    ASSERT_FALSE(uart(0, {argText("write"), argText("ok")}).raised);
    std::vector<std::string> calls = protocolCalls();
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0], "FDwfDigitalUartReset(2)");
    EXPECT_EQ(calls[2], "FDwfDigitalUartBitsSet(2, 7)");
    EXPECT_EQ(calls[10], "FDwfDigitalUartTx(2, [111x2], 2)");
    HostOutcome read = uart(1, {argText("read")});
    EXPECT_EQ(read.results[0].values, codes("ok"));
}

} // namespace

// The fault sweep's rows for the protocols: "uart", "spi" and "i2c", each configured, replayed
// after a reconnect, and in its transfers, with the simulator's peers on the pins (the UART
// echo, an SPI EEPROM, an I2C EEPROM) so that every transfer meets a device that answers.
#include "tests/unit/robust_fault_sweep.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// The pins: UART TX 10 RX 11; SPI CLK 4 MOSI 5 MISO 6 CS 7; I2C SCL 0 SDA 1.
constexpr int eepromAddress = 0x50;

mxArray* bytesOf(const std::vector<double>& values) {
    return argNumbers(mxUINT8_CLASS, 1, values.size(), values);
}

HostOutcome protocol(int nlhs, const char* word, std::vector<mxArray*> arguments) {
    arguments.insert(arguments.begin(), argText(word));
    return hostCall(nlhs, arguments);
}

HostOutcome configureUart(const SweepRow&) {
    return protocol(0, "uart",
                    {argText("configure"), argDouble(9600), argDouble(10), argDouble(11)});
}

HostOutcome configureSpi(double bits) {
    return protocol(0, "spi",
                    {argText("configure"), argDouble(1e6), argDouble(4), argDouble(5), argDouble(6),
                     argDouble(7), argText("bits"), argDouble(bits)});
}

HostOutcome configureSpiOfBytes(const SweepRow&) {
    return configureSpi(8);
}

HostOutcome configureI2c(const SweepRow&) {
    return protocol(0, "i2c", {argText("configure"), argDouble(100e3), argDouble(0), argDouble(1)});
}

void uartOnTheEcho() {
    ASSERT_EQ(dwfsimSetUartEcho(10, 11), 1);
    HostOutcome configured = configureUart(SweepRow{});
    ASSERT_FALSE(configured.raised) << configured.message;
}

// Bytes the echo has sent back, waiting in the receiver.
void uartHoldingAnEcho() {
    uartOnTheEcho();
    HostOutcome written = protocol(0, "uart", {argText("write"), argText("AB")});
    ASSERT_FALSE(written.raised) << written.message;
}

void spiOnTheEepromIn(double bits) {
    ASSERT_EQ(dwfsimAddSpiEeprom(7), 1);
    HostOutcome configured = configureSpi(bits);
    ASSERT_FALSE(configured.raised) << configured.message;
}

void spiOnTheEeprom() {
    spiOnTheEepromIn(8);
}
void spiOfShortsOnTheEeprom() {
    spiOnTheEepromIn(16);
}
void spiOfWordsOnTheEeprom() {
    spiOnTheEepromIn(32);
}

void i2cOnTheEeprom() {
    ASSERT_EQ(dwfsimAddI2cEeprom(eepromAddress, -1, -1), 1);
    HostOutcome configured = configureI2c(SweepRow{});
    ASSERT_FALSE(configured.raised) << configured.message;
}

void uartBeforeAReconnect() {
    uartOnTheEcho();
    reconnect();
}
void spiBeforeAReconnect() {
    spiOnTheEeprom();
    reconnect();
}
void i2cBeforeAReconnect() {
    i2cOnTheEeprom();
    reconnect();
}

HostOutcome uartWrite(const SweepRow&) {
    return protocol(0, "uart", {argText("write"), argText("AB")});
}

HostOutcome uartRead(const SweepRow&) {
    return protocol(1, "uart", {argText("read")});
}

// The wait ends at the two bytes, or, on the recovery's run that finds none, at the timeout.
HostOutcome uartReadWaiting(const SweepRow&) {
    return protocol(1, "uart", {argText("read"), argDouble(2), argDouble(0.01)});
}

// The EEPROM's status register: the instruction, then a word clocked in as the status comes.
HostOutcome spiTransfer(const SweepRow&) {
    return protocol(1, "spi", {argText("transfer"), argDoubles(1, 2, {5, 0})});
}

// The write enable: one word, nothing read.
HostOutcome spiWrite(const SweepRow&) {
    return protocol(0, "spi", {argText("write"), argDoubles(1, 1, {6})});
}

// A read of four bytes from address 0: the command written, then the bytes read.
HostOutcome spiCommand(const SweepRow&) {
    return protocol(
        1, "spi",
        {argText("command"), argDoubles(1, 2, {3, 0}), argDoubles(0, 0, {}), argDouble(4)});
}

HostOutcome spiRead(const SweepRow&) {
    return protocol(1, "spi", {argText("read"), argDouble(2)});
}

HostOutcome i2cWrite(const SweepRow&) {
    return protocol(0, "i2c", {argText("write"), argDouble(eepromAddress), bytesOf({0, 1, 2})});
}

HostOutcome i2cRead(const SweepRow&) {
    return protocol(1, "i2c", {argText("read"), argDouble(eepromAddress), argDouble(4)});
}

HostOutcome i2cWriteRead(const SweepRow&) {
    return protocol(1, "i2c",
                    {argText("writeread"), argDouble(eepromAddress), bytesOf({0}), argDouble(4)});
}

HostOutcome i2cScan(const SweepRow&) {
    return protocol(1, "i2c", {argText("scan")});
}

constexpr SweepThread host = SweepThread::Host;

// Calls within the SPI select (callsAfter): a failed transfer releases the select before it
// raises, so that the peer is never left selected; the release follows the error's queries.
// A failed I2C transfer (callsAfter) asks the bus whether SCL or SDA is held low before it
// raises, so that a bus held low is named as such.
const SweepRow protocolRows[] = {
    // "uart configure", then a reconnect's replay of it.
    {1731, "FDwfDigitalUartReset", 1, "FDwfDigitalUartReset(@)", "Configure", nullptr,
     configureUart, host, nullptr},
    {1732, "FDwfDigitalUartRateSet", 1, "FDwfDigitalUartRateSet(@, 9600)", "Configure", nullptr,
     configureUart, host, nullptr},
    {1733, "FDwfDigitalUartBitsSet", 1, "FDwfDigitalUartBitsSet(@, 8)", "Configure", nullptr,
     configureUart, host, nullptr},
    {1734, "FDwfDigitalUartParitySet", 1, "FDwfDigitalUartParitySet(@, 0)", "Configure", nullptr,
     configureUart, host, nullptr},
    {1735, "FDwfDigitalUartPolaritySet", 1, "FDwfDigitalUartPolaritySet(@, 0)", "Configure",
     nullptr, configureUart, host, nullptr},
    {1736, "FDwfDigitalUartStopSet", 1, "FDwfDigitalUartStopSet(@, 1)", "Configure", nullptr,
     configureUart, host, nullptr},
    {1737, "FDwfDigitalUartTxSet", 1, "FDwfDigitalUartTxSet(@, 10)", "Configure", nullptr,
     configureUart, host, nullptr},
    {1739, "FDwfDigitalUartTx", 1, "FDwfDigitalUartTx(@, ", "Configure", nullptr, configureUart,
     host, nullptr},
    {1738, "FDwfDigitalUartRxSet", 1, "FDwfDigitalUartRxSet(@, 11)", "Configure", nullptr,
     configureUart, host, nullptr},
    {1740, "FDwfDigitalUartRx", 1, "FDwfDigitalUartRx(@, ", "Configure", nullptr, configureUart,
     host, nullptr},
    {1731, "FDwfDigitalUartReset", 1, "FDwfDigitalUartReset(@)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1732, "FDwfDigitalUartRateSet", 1, "FDwfDigitalUartRateSet(@, 9600)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1733, "FDwfDigitalUartBitsSet", 1, "FDwfDigitalUartBitsSet(@, 8)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1734, "FDwfDigitalUartParitySet", 1, "FDwfDigitalUartParitySet(@, 0)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1735, "FDwfDigitalUartPolaritySet", 1, "FDwfDigitalUartPolaritySet(@, 0)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1736, "FDwfDigitalUartStopSet", 1, "FDwfDigitalUartStopSet(@, 1)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1737, "FDwfDigitalUartTxSet", 1, "FDwfDigitalUartTxSet(@, 10)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1739, "FDwfDigitalUartTx", 1, "FDwfDigitalUartTx(@, ", "ReopenReplay", uartBeforeAReconnect,
     listing, host, nullptr},
    {1738, "FDwfDigitalUartRxSet", 1, "FDwfDigitalUartRxSet(@, 11)", "ReopenReplay",
     uartBeforeAReconnect, listing, host, nullptr},
    {1740, "FDwfDigitalUartRx", 1, "FDwfDigitalUartRx(@, ", "ReopenReplay", uartBeforeAReconnect,
     listing, host, nullptr},
    // Its transfers.
    {1741, "FDwfDigitalUartTx", 1, "FDwfDigitalUartTx(@, ", "Write", uartOnTheEcho, uartWrite, host,
     nullptr},
    {1742, "FDwfDigitalUartRx", 1, "FDwfDigitalUartRx(@, ", "Read", uartHoldingAnEcho, uartRead,
     host, nullptr},
    {1742, "FDwfDigitalUartRx", 2, "FDwfDigitalUartRx(@, ", "ReadUntilEmpty", uartHoldingAnEcho,
     uartRead, host, nullptr},
    {1743, "FDwfDigitalUartRx", 1, "FDwfDigitalUartRx(@, ", "ReadWaiting", uartHoldingAnEcho,
     uartReadWaiting, host, nullptr},

    // "spi configure", then a reconnect's replay of it.
    {1781, "FDwfDigitalSpiReset", 1, "FDwfDigitalSpiReset(@)", "Configure", nullptr,
     configureSpiOfBytes, host, nullptr},
    {1782, "FDwfDigitalSpiFrequencySet", 1, "FDwfDigitalSpiFrequencySet(@, 1000000)", "Configure",
     nullptr, configureSpiOfBytes, host, nullptr},
    {1783, "FDwfDigitalSpiClockSet", 1, "FDwfDigitalSpiClockSet(@, 4)", "Configure", nullptr,
     configureSpiOfBytes, host, nullptr},
    {1784, "FDwfDigitalSpiDataSet", 1, "FDwfDigitalSpiDataSet(@, 0, 5)", "Configure", nullptr,
     configureSpiOfBytes, host, nullptr},
    {1785, "FDwfDigitalSpiDataSet", 2, "FDwfDigitalSpiDataSet(@, 1, 6)", "Configure", nullptr,
     configureSpiOfBytes, host, nullptr},
    {1786, "FDwfDigitalSpiModeSet", 1, "FDwfDigitalSpiModeSet(@, 0)", "Configure", nullptr,
     configureSpiOfBytes, host, nullptr},
    {1787, "FDwfDigitalSpiOrderSet", 1, "FDwfDigitalSpiOrderSet(@, 1)", "Configure", nullptr,
     configureSpiOfBytes, host, nullptr},
    {1788, "FDwfDigitalSpiSelect", 1, "FDwfDigitalSpiSelect(@, 7, 1)", "Configure", nullptr,
     configureSpiOfBytes, host, nullptr},
    {1781, "FDwfDigitalSpiReset", 1, "FDwfDigitalSpiReset(@)", "ReopenReplay", spiBeforeAReconnect,
     listing, host, nullptr},
    {1782, "FDwfDigitalSpiFrequencySet", 1, "FDwfDigitalSpiFrequencySet(@, 1000000)",
     "ReopenReplay", spiBeforeAReconnect, listing, host, nullptr},
    {1783, "FDwfDigitalSpiClockSet", 1, "FDwfDigitalSpiClockSet(@, 4)", "ReopenReplay",
     spiBeforeAReconnect, listing, host, nullptr},
    {1784, "FDwfDigitalSpiDataSet", 1, "FDwfDigitalSpiDataSet(@, 0, 5)", "ReopenReplay",
     spiBeforeAReconnect, listing, host, nullptr},
    {1785, "FDwfDigitalSpiDataSet", 2, "FDwfDigitalSpiDataSet(@, 1, 6)", "ReopenReplay",
     spiBeforeAReconnect, listing, host, nullptr},
    {1786, "FDwfDigitalSpiModeSet", 1, "FDwfDigitalSpiModeSet(@, 0)", "ReopenReplay",
     spiBeforeAReconnect, listing, host, nullptr},
    {1787, "FDwfDigitalSpiOrderSet", 1, "FDwfDigitalSpiOrderSet(@, 1)", "ReopenReplay",
     spiBeforeAReconnect, listing, host, nullptr},
    {1788, "FDwfDigitalSpiSelect", 1, "FDwfDigitalSpiSelect(@, 7, 1)", "ReopenReplay",
     spiBeforeAReconnect, listing, host, nullptr},
    // Its transfers: the select, the calls within it in each word width, the release.
    {1789, "FDwfDigitalSpiSelect", 1, "FDwfDigitalSpiSelect(@, 7, 0)", "Transfer", spiOnTheEeprom,
     spiTransfer, host, nullptr},
    {1790, "FDwfDigitalSpiWriteRead", 1, "FDwfDigitalSpiWriteRead(@, 1, 8, ", "Transfer",
     spiOnTheEeprom, spiTransfer, host, nullptr, true},
    {1790, "FDwfDigitalSpiWriteRead16", 1, "FDwfDigitalSpiWriteRead16(@, 1, 16, ", "Transfer16",
     spiOfShortsOnTheEeprom, spiTransfer, host, nullptr, true},
    {1790, "FDwfDigitalSpiWriteRead32", 1, "FDwfDigitalSpiWriteRead32(@, 1, 32, ", "Transfer32",
     spiOfWordsOnTheEeprom, spiTransfer, host, nullptr, true},
    {1791, "FDwfDigitalSpiWrite", 1, "FDwfDigitalSpiWrite(@, 1, 8, ", "Command", spiOnTheEeprom,
     spiCommand, host, nullptr, true},
    {1792, "FDwfDigitalSpiWrite", 1, "FDwfDigitalSpiWrite(@, 1, 8, ", "Write", spiOnTheEeprom,
     spiWrite, host, nullptr, true},
    {1792, "FDwfDigitalSpiWrite16", 1, "FDwfDigitalSpiWrite16(@, 1, 16, ", "Write16",
     spiOfShortsOnTheEeprom, spiWrite, host, nullptr, true},
    {1792, "FDwfDigitalSpiWrite32", 1, "FDwfDigitalSpiWrite32(@, 1, 32, ", "Write32",
     spiOfWordsOnTheEeprom, spiWrite, host, nullptr, true},
    {1793, "FDwfDigitalSpiRead", 1, "FDwfDigitalSpiRead(@, 1, 8, ", "Command", spiOnTheEeprom,
     spiCommand, host, nullptr, true},
    {1793, "FDwfDigitalSpiRead", 1, "FDwfDigitalSpiRead(@, 1, 8, ", "Read", spiOnTheEeprom, spiRead,
     host, nullptr, true},
    {1793, "FDwfDigitalSpiRead16", 1, "FDwfDigitalSpiRead16(@, 1, 16, ", "Read16",
     spiOfShortsOnTheEeprom, spiRead, host, nullptr, true},
    {1793, "FDwfDigitalSpiRead32", 1, "FDwfDigitalSpiRead32(@, 1, 32, ", "Read32",
     spiOfWordsOnTheEeprom, spiRead, host, nullptr, true},
    {1794, "FDwfDigitalSpiSelect", 2, "FDwfDigitalSpiSelect(@, 7, 1)", "Transfer", spiOnTheEeprom,
     spiTransfer, host, nullptr},

    // "i2c configure", then a reconnect's replay of it.
    {1821, "FDwfDigitalI2cReset", 1, "FDwfDigitalI2cReset(@)", "Configure", nullptr, configureI2c,
     host, nullptr},
    {1822, "FDwfDigitalI2cStretchSet", 1, "FDwfDigitalI2cStretchSet(@, 1)", "Configure", nullptr,
     configureI2c, host, nullptr},
    {1823, "FDwfDigitalI2cRateSet", 1, "FDwfDigitalI2cRateSet(@, 100000)", "Configure", nullptr,
     configureI2c, host, nullptr},
    {1824, "FDwfDigitalI2cReadNakSet", 1, "FDwfDigitalI2cReadNakSet(@, 1)", "Configure", nullptr,
     configureI2c, host, nullptr},
    {1825, "FDwfDigitalI2cSclSet", 1, "FDwfDigitalI2cSclSet(@, 0)", "Configure", nullptr,
     configureI2c, host, nullptr},
    {1826, "FDwfDigitalI2cSdaSet", 1, "FDwfDigitalI2cSdaSet(@, 1)", "Configure", nullptr,
     configureI2c, host, nullptr},
    {1827, "FDwfDigitalI2cTimeoutSet", 1, "FDwfDigitalI2cTimeoutSet(@, 1)", "Configure", nullptr,
     configureI2c, host, nullptr},
    {1828, "FDwfDigitalI2cClear", 1, "FDwfDigitalI2cClear(@, *)", "Configure", nullptr,
     configureI2c, host, nullptr},
    {1821, "FDwfDigitalI2cReset", 1, "FDwfDigitalI2cReset(@)", "ReopenReplay", i2cBeforeAReconnect,
     listing, host, nullptr},
    {1822, "FDwfDigitalI2cStretchSet", 1, "FDwfDigitalI2cStretchSet(@, 1)", "ReopenReplay",
     i2cBeforeAReconnect, listing, host, nullptr},
    {1823, "FDwfDigitalI2cRateSet", 1, "FDwfDigitalI2cRateSet(@, 100000)", "ReopenReplay",
     i2cBeforeAReconnect, listing, host, nullptr},
    {1824, "FDwfDigitalI2cReadNakSet", 1, "FDwfDigitalI2cReadNakSet(@, 1)", "ReopenReplay",
     i2cBeforeAReconnect, listing, host, nullptr},
    {1825, "FDwfDigitalI2cSclSet", 1, "FDwfDigitalI2cSclSet(@, 0)", "ReopenReplay",
     i2cBeforeAReconnect, listing, host, nullptr},
    {1826, "FDwfDigitalI2cSdaSet", 1, "FDwfDigitalI2cSdaSet(@, 1)", "ReopenReplay",
     i2cBeforeAReconnect, listing, host, nullptr},
    {1827, "FDwfDigitalI2cTimeoutSet", 1, "FDwfDigitalI2cTimeoutSet(@, 1)", "ReopenReplay",
     i2cBeforeAReconnect, listing, host, nullptr},
    {1828, "FDwfDigitalI2cClear", 1, "FDwfDigitalI2cClear(@, *)", "ReopenReplay",
     i2cBeforeAReconnect, listing, host, nullptr},
    // Its transfers.
    {1829, "FDwfDigitalI2cWrite", 1, "FDwfDigitalI2cWrite(@, 160, ", "Write", i2cOnTheEeprom,
     i2cWrite, host, nullptr, true},
    {1830, "FDwfDigitalI2cRead", 1, "FDwfDigitalI2cRead(@, 160, ", "Read", i2cOnTheEeprom, i2cRead,
     host, nullptr, true},
    {1831, "FDwfDigitalI2cWriteRead", 1, "FDwfDigitalI2cWriteRead(@, 160, ", "WriteRead",
     i2cOnTheEeprom, i2cWriteRead, host, nullptr, true},
    // The scan's first address, and the EEPROM's (0x50: the 73rd from 0x08).
    {1832, "FDwfDigitalI2cWrite", 1, "FDwfDigitalI2cWrite(@, 16, ", "Scan", i2cOnTheEeprom, i2cScan,
     host, nullptr, true},
    {1832, "FDwfDigitalI2cWrite", 73, "FDwfDigitalI2cWrite(@, 160, ", "ScanAtTheDevice",
     i2cOnTheEeprom, i2cScan, host, nullptr, true},
};

} // namespace

SCOPEGATE_FAULT_SWEEP_ROWS(Protocols, protocolRows);

namespace {

// After a reconnect's replay of a protocol failed, the protocol's own next call plays it again
// and goes on, as any other call does, rather than calling it not configured.
struct FailedReplay {
    const char* name;
    void (*configured)();
    const char* operation; // its configure's first call
    HostOutcome (*next)(const SweepRow&);
    HostOutcome (*configure)(const SweepRow&); // the user's own configure, the same settings
    int notConfigured;                         // the position next refuses at, not configured
};

const FailedReplay failedReplays[] = {
    {"Uart", uartOnTheEcho, "FDwfDigitalUartReset", uartWrite, configureUart, 1722},
    {"Spi", spiOnTheEeprom, "FDwfDigitalSpiReset", spiTransfer, configureSpiOfBytes, 1774},
    {"I2c", i2cOnTheEeprom, "FDwfDigitalI2cReset", i2cWrite, configureI2c, 1817},
};

void PrintTo(const FailedReplay& replay, std::ostream* os) {
    *os << replay.name;
}

class ProtocolAfterAFailedReplay : public ModuleTest,
                                   public ::testing::WithParamInterface<FailedReplay> {};

TEST_P(ProtocolAfterAFailedReplay, ItsNextCallPlaysItAgain) {
    sineOnBothInputs();
    GetParam().configured();
    ASSERT_FALSE(HasFatalFailure());
    reconnect();
    ASSERT_EQ(dwfsimFail(GetParam().operation, 1, 1999, "Fault.\n"), 1);
    EXPECT_EQ(aio().identifier, "API:error");

    dwfsimClearLog();
    HostOutcome next = GetParam().next(SweepRow{});
    EXPECT_FALSE(next.raised) << next.identifier << ": " << next.message;
    EXPECT_EQ(countCalls(simulatorLog(), std::string(GetParam().operation) + "("), 1);
}

// A configure of the user's own that fails after a reconnect leaves none: the settings held
// before are not played again behind the user's back.
TEST_P(ProtocolAfterAFailedReplay, AFailedConfigureOfItsOwnLeavesItNotConfigured) {
    sineOnBothInputs();
    GetParam().configured();
    ASSERT_FALSE(HasFatalFailure());
    reconnect();
    ASSERT_EQ(dwfsimFail(GetParam().operation, 1, 1999, "Fault.\n"), 1);
    EXPECT_EQ(GetParam().configure(SweepRow{}).identifier, "API:error");

    dwfsimClearLog();
    EXPECT_FALSE(aio().raised);
    EXPECT_EQ(countCalls(simulatorLog(), std::string(GetParam().operation) + "("), 0);
    HostOutcome next = GetParam().next(SweepRow{});
    EXPECT_EQ(next.identifier, "Function:error");
    EXPECT_EQ(next.message.substr(next.message.rfind("Position: ")),
              "Position: " + std::to_string(GetParam().notConfigured));
}

INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolAfterAFailedReplay, ::testing::ValuesIn(failedReplays),
                         [](const ::testing::TestParamInfo<FailedReplay>& info) {
                             return std::string(info.param.name);
                         });

// A select whose release failed is released by the next call: SPI is configured again, its
// reset first, so that the peer sees the transfer end and the next one begin.
TEST_F(ModuleTest, AnSpiSelectLeftActiveIsReleasedByTheNextCall) {
    spiOnTheEeprom();
    ASSERT_FALSE(HasFatalFailure());
    // The write enable takes effect as the select is released; the status then shows it.
    ASSERT_FALSE(spiWrite(SweepRow{}).raised);
    HostOutcome enabled = spiTransfer(SweepRow{});
    ASSERT_FALSE(enabled.raised) << enabled.message;
    ASSERT_EQ(enabled.results.size(), 1u);
    ASSERT_EQ(enabled.results[0].values, (std::vector<double>{0, 2}));

    ASSERT_EQ(hostCall(0, {argText("spi"), argText("write"), argDoubles(1, 1, {4})}).raised,
              false); // the write disable
    ASSERT_EQ(dwfsimFail("FDwfDigitalSpiSelect", 2, 1794, "Fault.\n"), 1);
    EXPECT_EQ(spiWrite(SweepRow{}).message, apiErrorMessage(1794, "Fault.\n", 1794));

    dwfsimClearLog();
    HostOutcome status = spiTransfer(SweepRow{});
    ASSERT_FALSE(status.raised) << status.message;
    std::vector<std::string> log = simulatorLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("FDwfDigitalSpiReset(", 0), 0u) << log[1];
    ASSERT_EQ(status.results.size(), 1u);
    EXPECT_EQ(status.results[0].values, (std::vector<double>{0, 2}));
}

} // namespace

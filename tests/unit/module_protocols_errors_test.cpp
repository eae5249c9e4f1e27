// "uart", "spi" and "i2c": every check of their arguments, with its error and position, before
// anything reaches the instrument's protocols.
#include "tests/unit/module_protocols_fixture.h"

#include <cmath>
#include <functional>

namespace {

struct RefusalCase {
    const char* name;
    bool configuredFirst; // the three protocols are configured before the call
    int nlhs;
    const char* word;
    std::function<std::vector<mxArray*>()> arguments;
    std::string identifier;
    std::string message;
};

std::string argumentError(const std::string& text, int position) {
    return argumentErrorMessage(text, position);
}
std::string valueError(const std::string& text, int position) {
    return valueErrorMessage(text, position);
}

const std::string uartActions = "Valid actions for uart are: configure, write and read";
const std::string spiActions =
    "Valid actions for spi are: configure, transfer, write, read and command";
const std::string i2cActions =
    "Valid actions for i2c are: configure, write, read, writeread and scan";

std::vector<mxArray*> uartConfigure(std::vector<mxArray*> names) {
    std::vector<mxArray*> arguments = {argText("configure"), argDouble(9600), argDouble(10),
                                       argDouble(11)};
    arguments.insert(arguments.end(), names.begin(), names.end());
    return arguments;
}

std::vector<mxArray*> spiConfigure(std::vector<mxArray*> names) {
    std::vector<mxArray*> arguments = {argText("configure"), argDouble(1e6), argDouble(4),
                                       argDouble(5),         argDouble(6),   argDouble(7)};
    arguments.insert(arguments.end(), names.begin(), names.end());
    return arguments;
}

const std::vector<RefusalCase>& refusalCases() {
    static const std::vector<RefusalCase> cases = {
        // uart
        {"uart without an action", false, 0, "uart", [] { return std::vector<mxArray*>{}; },
         "Argument:error", argumentError(uartActions, 1701)},
        {"uart unknown action", false, 0, "uart", [] { return std::vector{argText("send")}; },
         "Value:error", valueError(uartActions, 1702)},
        {"uart configure short", false, 0, "uart",
         [] {
             return std::vector{argText("configure"), argDouble(9600), argDouble(1)};
         },
         "Argument:error", argumentError("uart configure takes baud, tx and rx", 1703)},
        {"uart configure with a result", false, 1, "uart", [] { return uartConfigure({}); },
         "Argument:error", argumentError("Wrong number of left hand side arguments", 1704)},
        {"uart baud 0", false, 0, "uart",
         [] {
             return std::vector{argText("configure"), argDouble(0), argDouble(1), argDouble(2)};
         },
         "Value:error", valueError("Baud must lie within 1 and 10000000", 1705)},
        {"uart baud NaN", false, 0, "uart",
         [] {
             return std::vector{argText("configure"), argDouble(NAN), argDouble(1), argDouble(2)};
         },
         "Value:error", valueError("Baud must lie within 1 and 10000000", 1705)},
        {"uart tx 16", false, 0, "uart",
         [] {
             return std::vector{argText("configure"), argDouble(9600), argDouble(16), argDouble(2)};
         },
         "Value:error", valueError("TX must be a digital pin from 0 to 15, or -1 for none", 1706)},
        {"uart rx 1.5", false, 0, "uart",
         [] {
             return std::vector{argText("configure"), argDouble(9600), argDouble(1),
                                argDouble(1.5)};
         },
         "Value:error", valueError("RX must be a digital pin from 0 to 15, or -1 for none", 1707)},
        {"uart tx and rx the same", false, 0, "uart",
         [] {
             return std::vector{argText("configure"), argDouble(9600), argDouble(3), argDouble(3)};
         },
         "Value:error", valueError("TX and RX must be different pins, not both DIO 3", 1708)},
        {"uart neither direction", false, 0, "uart",
         [] {
             return std::vector{argText("configure"), argDouble(9600), argDouble(-1),
                                argDouble(-1)};
         },
         "Value:error", valueError("TX and RX cannot both be -1: give at least one pin", 1709)},
        {"uart name without value", false, 0, "uart",
         [] { return uartConfigure({argText("bits")}); }, "Argument:error",
         argumentError("Each name needs a value: bits, parity, stop or polarity", 1710)},
        {"uart unknown name", false, 0, "uart",
         [] {
             return uartConfigure({argText("flow"), argDouble(1)});
         },
         "Value:error", valueError("Valid names are: bits, parity, stop and polarity", 1711)},
        {"uart bits 9", false, 0, "uart",
         [] {
             return uartConfigure({argText("bits"), argDouble(9)});
         },
         "Value:error", valueError("Bits must be a whole number from 5 to 8", 1712)},
        {"uart parity mark", false, 0, "uart",
         [] {
             return uartConfigure({argText("parity"), argText("mark")});
         },
         "Value:error", valueError("Valid values for parity are: none, odd and even", 1713)},
        {"uart stop 3", false, 0, "uart",
         [] {
             return uartConfigure({argText("stop"), argDouble(3)});
         },
         "Value:error", valueError("Stop must be 1, 1.5 or 2 bits", 1714)},
        {"uart polarity high", false, 0, "uart",
         [] {
             return uartConfigure({argText("polarity"), argText("high")});
         },
         "Value:error", valueError("Valid values for polarity are: normal and inverted", 1715)},
        {"uart write without data", true, 0, "uart", [] { return std::vector{argText("write")}; },
         "Argument:error", argumentError("uart write takes the data", 1717)},
        {"uart write with a result", true, 1, "uart",
         [] {
             return std::vector{argText("write"), argText("a")};
         },
         "Argument:error", argumentError("Wrong number of left hand side arguments", 1718)},
        {"uart write a cell", true, 0, "uart",
         [] {
             return std::vector{argText("write"), argCell()};
         },
         "Value:error",
         valueError("Data must be a char row, a uint8 vector, or a vector of whole numbers from 0 "
                    "to 255",
                    1719)},
        {"uart write 1.5", true, 0, "uart",
         [] {
             return std::vector{argText("write"), argRow({1, 1.5})};
         },
         "Value:error",
         valueError("Data must be a char row, a uint8 vector, or a vector of whole numbers from 0 "
                    "to 255",
                    1719)},
        {"uart write a matrix", true, 0, "uart",
         [] {
             return std::vector{argText("write"), argDoubles(2, 2, {1, 2, 3, 4})};
         },
         "Value:error",
         valueError("Data must be a char row, a uint8 vector, or a vector of whole numbers from 0 "
                    "to 255",
                    1719)},
        {"uart write uint16", true, 0, "uart",
         [] {
             return std::vector{argText("write"), argBytes({300}, mxUINT16_CLASS)};
         },
         "Value:error", valueError("With 8 bits per word, data must lie within 0 and 255", 1721)},
        {"uart write nothing", true, 0, "uart",
         [] {
             return std::vector{argText("write"), argEmpty(mxUINT8_CLASS)};
         },
         "Value:error", valueError("Data must have 1 to 65536 elements", 1720)},
        {"uart write 256", true, 0, "uart",
         [] {
             return std::vector{argText("write"), argRow({65, 256})};
         },
         "Value:error", valueError("With 8 bits per word, data must lie within 0 and 255", 1721)},
        {"uart write before configure", false, 0, "uart",
         [] {
             return std::vector{argText("write"), argText("a")};
         },
         "Function:error",
         functionErrorMessage("The UART is not configured: run scopegate('uart', 'configure', "
                              "baud, tx, rx) first",
                              1722)},
        {"uart read with one argument", true, 1, "uart",
         [] {
             return std::vector{argText("read"), argDouble(3)};
         },
         "Argument:error",
         argumentError("uart read takes nothing, or a count and a timeout", 1724)},
        {"uart read three results", true, 3, "uart", [] { return std::vector{argText("read")}; },
         "Argument:error", argumentError("Wrong number of left hand side arguments", 1725)},
        {"uart read count 0", true, 1, "uart",
         [] {
             return std::vector{argText("read"), argDouble(0), argDouble(1)};
         },
         "Value:error",
         valueError("The count to receive must be a whole number from 1 to 65536", 1726)},
        {"uart read negative timeout", true, 1, "uart",
         [] {
             return std::vector{argText("read"), argDouble(2), argDouble(-1)};
         },
         "Value:error", valueError("Timeout must lie within 0 and 86400 seconds", 1727)},
        {"uart read before configure", false, 1, "uart",
         [] { return std::vector{argText("read")}; }, "Function:error",
         functionErrorMessage("The UART is not configured: run scopegate('uart', 'configure', "
                              "baud, tx, rx) first",
                              1728)},
        // spi
        {"spi without an action", false, 0, "spi", [] { return std::vector<mxArray*>{}; },
         "Argument:error", argumentError(spiActions, 1751)},
        {"spi unknown action", false, 0, "spi", [] { return std::vector{argText("xfer")}; },
         "Value:error", valueError(spiActions, 1752)},
        {"spi configure short", false, 0, "spi",
         [] {
             return std::vector{argText("configure"), argDouble(1e6), argDouble(4)};
         },
         "Argument:error",
         argumentError("spi configure takes frequency, clk, mosi, miso and cs", 1753)},
        {"spi configure with a result", false, 1, "spi", [] { return spiConfigure({}); },
         "Argument:error", argumentError("Wrong number of left hand side arguments", 1754)},
        {"spi frequency 30 MHz", false, 0, "spi",
         [] {
             return std::vector{argText("configure"), argDouble(30e6), argDouble(4),
                                argDouble(5),         argDouble(6),    argDouble(7)};
         },
         "Value:error", valueError("Frequency must lie within 1 Hz and 25 MHz", 1755)},
        {"spi clk -1", false, 0, "spi",
         [] {
             return std::vector{argText("configure"), argDouble(1e6), argDouble(-1),
                                argDouble(5),         argDouble(6),   argDouble(7)};
         },
         "Value:error", valueError("CLK must be a digital pin from 0 to 15", 1756)},
        {"spi cs on miso", false, 0, "spi",
         [] {
             return std::vector{argText("configure"), argDouble(1e6), argDouble(4),
                                argDouble(5),         argDouble(6),   argDouble(6)};
         },
         "Value:error", valueError("MISO and CS must be different pins, not both DIO 6", 1760)},
        {"spi mode 4", false, 0, "spi",
         [] {
             return spiConfigure({argText("mode"), argDouble(4)});
         },
         "Value:error", valueError("Mode must be 0, 1, 2 or 3", 1763)},
        {"spi order big", false, 0, "spi",
         [] {
             return spiConfigure({argText("order"), argText("big")});
         },
         "Value:error", valueError("Valid values for order are: msb and lsb", 1764)},
        {"spi bits 33", false, 0, "spi",
         [] {
             return spiConfigure({argText("bits"), argDouble(33)});
         },
         "Value:error", valueError("Bits must be a whole number from 1 to 32", 1765)},
        {"spi select 1", false, 0, "spi",
         [] {
             return spiConfigure({argText("select"), argDouble(1)});
         },
         "Value:error",
         valueError("Valid values for select are: low and high (the active level)", 1766)},
        {"spi transfer before configure", false, 1, "spi",
         [] {
             return std::vector{argText("transfer"), argRow({1})};
         },
         "Function:error",
         functionErrorMessage("SPI is not configured: run scopegate('spi', 'configure', "
                              "frequency, clk, mosi, miso, cs) first",
                              1774)},
        {"spi command short", true, 1, "spi",
         [] {
             return std::vector{argText("command"), argRow({3})};
         },
         "Argument:error",
         argumentError("spi command takes the command, the data and the count to read", 1768)},
        {"spi write with a result", true, 1, "spi",
         [] {
             return std::vector{argText("write"), argRow({3})};
         },
         "Argument:error", argumentError("Wrong number of left hand side arguments", 1769)},
        {"spi transfer 256 in 8 bits", true, 1, "spi",
         [] {
             return std::vector{argText("transfer"), argRow({256})};
         },
         "Value:error", valueError("With 8 bits per word, data must lie within 0 and 255", 1772)},
        {"spi read 0 words", true, 1, "spi",
         [] {
             return std::vector{argText("read"), argDouble(0)};
         },
         "Value:error",
         valueError("The count to receive must be a whole number from 1 to 65536", 1773)},
        // i2c
        {"i2c without an action", false, 0, "i2c", [] { return std::vector<mxArray*>{}; },
         "Argument:error", argumentError(i2cActions, 1801)},
        {"i2c unknown action", false, 0, "i2c", [] { return std::vector{argDouble(1)}; },
         "Value:error", valueError(i2cActions, 1802)},
        {"i2c configure with names", false, 0, "i2c",
         [] {
             return std::vector{argText("configure"), argDouble(1e5), argDouble(0), argDouble(1),
                                argText("x")};
         },
         "Argument:error", argumentError("i2c configure takes rate, scl and sda", 1803)},
        {"i2c rate 2 MHz", false, 0, "i2c",
         [] {
             return std::vector{argText("configure"), argDouble(2e6), argDouble(0), argDouble(1)};
         },
         "Value:error", valueError("Rate must lie within 1 Hz and 1 MHz", 1805)},
        {"i2c scl and sda the same", false, 0, "i2c",
         [] {
             return std::vector{argText("configure"), argDouble(1e5), argDouble(2), argDouble(2)};
         },
         "Value:error", valueError("SCL and SDA must be different pins, not both DIO 2", 1808)},
        {"i2c read short", true, 1, "i2c",
         [] {
             return std::vector{argText("read"), argDouble(0x50)};
         },
         "Argument:error", argumentError("i2c read takes the address and the count", 1811)},
        {"i2c write two results", true, 2, "i2c",
         [] {
             return std::vector{argText("write"), argDouble(0x50), argRow({1})};
         },
         "Argument:error", argumentError("Wrong number of left hand side arguments", 1812)},
        {"i2c address 128", true, 1, "i2c",
         [] {
             return std::vector{argText("read"), argDouble(128), argDouble(1)};
         },
         "Value:error",
         valueError("Address must be the 7-bit address, a whole number from 0 to 127", 1813)},
        {"i2c write -1", true, 0, "i2c",
         [] {
             return std::vector{argText("write"), argDouble(0x50), argRow({-1})};
         },
         "Value:error", valueError("With 8 bits per word, data must lie within 0 and 255", 1816)},
        {"i2c writeread of no data", true, 1, "i2c",
         [] {
             return std::vector{argText("writeread"), argDouble(0x50), argRow({}), argDouble(1)};
         },
         "Value:error", valueError("Data must have 1 to 65536 elements", 1815)},
        {"i2c read 0 bytes", true, 1, "i2c",
         [] {
             return std::vector{argText("read"), argDouble(0x50), argDouble(0)};
         },
         "Value:error",
         valueError("The count to receive must be a whole number from 1 to 65536", 1810)},
        {"i2c scan before configure", false, 1, "i2c", [] { return std::vector{argText("scan")}; },
         "Function:error",
         functionErrorMessage("I2C is not configured: run scopegate('i2c', 'configure', rate, "
                              "scl, sda) first",
                              1817)},
    };
    return cases;
}

class ProtocolRefusalTest : public ProtocolTest {};

TEST_F(ProtocolRefusalTest, EveryBadArgumentIsRefusedBeforeTheProtocolsAreTouched) {
    for (const RefusalCase& refusal : refusalCases()) {
        SCOPED_TRACE(refusal.name);
        reload();
        dwfsimReset();
        if (refusal.configuredFirst) {
            configureAll();
        }
        dwfsimClearLog();
        HostOutcome outcome = protocolCall(refusal.nlhs, refusal.word, refusal.arguments());
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, refusal.identifier);
        EXPECT_EQ(outcome.message, refusal.message);
        EXPECT_EQ(protocolCalls(), std::vector<std::string>{});
    }
}

} // namespace

namespace {

TEST_F(ProtocolRefusalTest, APinThatAPatternOrADioOutputDrivesIsRefusedNamingIt) {
    ASSERT_FALSE(hostCall(0, {argText("dio"), argDouble(3), argDouble(1)}).raised);
    ASSERT_FALSE(
        hostCall(1, {argText("pattern"), argDouble(5), argText("clock"), argDouble(1000)}).raised);
    const struct {
        const char* word;
        std::vector<mxArray*> (*arguments)();
        std::string message;
    } cases[] = {
        {"uart",
         [] {
             return std::vector{argText("configure"), argDouble(9600), argDouble(2), argDouble(3)};
         },
         valueErrorMessage(
             "DIO 3 (RX) is driven by a dio output; release it with scopegate('dio', 3, 'z') first",
             1716)},
        {"spi",
         [] {
             return std::vector{argText("configure"), argDouble(1e6), argDouble(4),
                                argDouble(5),         argDouble(6),   argDouble(7)};
         },
         valueErrorMessage("DIO 5 (MOSI) is driven by a pattern; release it with "
                           "scopegate('pattern', 5, 'off') first",
                           1767)},
        {"i2c",
         [] {
             return std::vector{argText("configure"), argDouble(1e5), argDouble(3), argDouble(4)};
         },
         valueErrorMessage("DIO 3 (SCL) is driven by a dio output; release it with "
                           "scopegate('dio', 3, 'z') first",
                           1809)},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.word);
        dwfsimClearLog();
        HostOutcome outcome = protocolCall(0, refusal.word, refusal.arguments());
        EXPECT_EQ(outcome.message, refusal.message);
        EXPECT_EQ(protocolCalls(), std::vector<std::string>{});
    }
    // Released, the pin is the protocol's.
    ASSERT_FALSE(hostCall(0, {argText("dio"), argDouble(3), argText("z")}).raised);
    EXPECT_FALSE(
        protocolCall(0, "i2c", {argText("configure"), argDouble(1e5), argDouble(3), argDouble(4)})
            .raised);
}

} // namespace

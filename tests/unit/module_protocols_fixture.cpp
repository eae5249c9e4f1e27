// The protocol suites' helpers.
#include "tests/unit/module_protocols_fixture.h"

// Turns C++ values into calls of the module's words and picks the protocol lines out of the
// simulator's log, so that a suite can make a call and then compare the exact library calls behind
// it.
mxArray* argBytes(const std::vector<double>& values, mxClassID classId) {
    return argNumbers(classId, 1, values.size(), values);
}

mxArray* argRow(const std::vector<double>& values) {
    return argDoubles(1, values.size(), values);
}

HostOutcome protocolCall(int nlhs, const std::string& word, std::vector<mxArray*> arguments) {
    arguments.insert(arguments.begin(), argText(word));
    return hostCall(nlhs, arguments);
}

std::vector<std::string> protocolCalls() {
    std::vector<std::string> lines;
    for (const std::string& line : simulatorLog()) {
        // A search limited to position 0 matches only at the start, so a line with the prefix
        // further in is left out.
        if (line.rfind("FDwfDigital", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A failed ASSERT returns from this function only; the calling test carries on.
void ProtocolTest::configureAll() {
    HostOutcome uart = protocolCall(
        0, "uart", {argText("configure"), argDouble(115200), argDouble(10), argDouble(11)});
    ASSERT_FALSE(uart.raised) << uart.message;
    HostOutcome spi = protocolCall(0, "spi",
                                   {argText("configure"), argDouble(1e6), argDouble(4),
                                    argDouble(5), argDouble(6), argDouble(7)});
    ASSERT_FALSE(spi.raised) << spi.message;
    HostOutcome i2c = protocolCall(
        0, "i2c", {argText("configure"), argDouble(100e3), argDouble(0), argDouble(1)});
    ASSERT_FALSE(i2c.raised) << i2c.message;
    dwfsimClearLog();
}

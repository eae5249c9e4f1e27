// What the protocol suites share: calls of "uart", "spi" and "i2c" with numbers, words and
// bytes, and the values of their results.
#pragma once

#include "tests/unit/module_fixture.h"

#include <string>
#include <vector>

// A row of uint8 (or another integer class) holding the values.
mxArray* argBytes(const std::vector<double>& values, mxClassID classId = mxUINT8_CLASS);
// A row of doubles.
mxArray* argRow(const std::vector<double>& values);

// scopegate(word, arguments...) with nlhs results.
HostOutcome protocolCall(int nlhs, const std::string& word, std::vector<mxArray*> arguments);

// The lines of the call log that name one of the library's protocol calls (FDwfDigital...).
std::vector<std::string> protocolCalls();

class ProtocolTest : public ModuleTest {
  protected:
    // Configures each protocol on its own pins: UART TX 10 RX 11 at 115200 baud, SPI CLK 4 MOSI
    // 5 MISO 6 CS 7 at 1 MHz, I2C SCL 0 SDA 1 at 100 kHz; then empties the call log.
    void configureAll();
};

// The protocol engines at power-on and after their reset calls: nothing configured, no pins
// taken.
#include "simulator/protocols/protocol_state.h"

void resetUartEngine(UartEngine& uart) {
    uart.format = UartFormat{9600, 8, 0, 1, 0};
    uart.tx = -1;
    uart.rx = -1;
    uart.receiving = false;
    uart.fifo.clear();
    uart.overflowed = false;
}

void resetSpiEngine(SpiEngine& spi) {
    // Value-initialising zeroes the mode and idle codes; the pins then need -1, since 0 counts as
    // a pin.
    spi = SpiEngine{};
    spi.frequency = 1e6;
    spi.clock = -1;
    spi.msbFirst = 1;
    for (int line = 0; line < 4; ++line) {
        spi.data[line] = -1;
    }
    // A level of 0 would mean a select driven low.
    for (int& level : spi.selectLevel) {
        level = -1;
    }
}

void resetI2cEngine(I2cEngine& i2c) {
    // Positional: stretch, rate, nakLastRead, scl, sda, timeout.
    i2c = I2cEngine{1, 100e3, 0, -1, -1, 1.0};
}

// Leaves sdaHeldLow as it is, since that belongs to the outside world.
void powerOnProtocols(ProtocolEngines& engines) {
    resetUartEngine(engines.uart);
    resetSpiEngine(engines.spi);
    resetI2cEngine(engines.i2c);
}

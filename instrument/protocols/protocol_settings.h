// What "uart", "spi" and "i2c" last configured, kept to be configured again after a reopen, and
// the bounds their data keeps to.
#pragma once

// The most bytes or words one call sends or receives: the module keeps them in buffers of its
// own, allocated once.
constexpr int protocolDataCapacity = 65536;

// The words a call sends, in the gateway's buffer: as bytes when the protocol's words have 8
// bits or fewer (the UART, I2C, and SPI of up to 8 bits), so that they go on as they came, else
// as 32-bit words.
struct ProtocolWords {
    const unsigned char* bytes; // words of at most 8 bits; null for wider ones
    const unsigned int* words;  // wider words; null for those of at most 8 bits
    int count;
};

// The library's UART parity codes that "configure" offers.
constexpr int uartParityNone = 0;
constexpr int uartParityOdd = 1;
constexpr int uartParityEven = 2;

struct UartSettings {
    double baud;
    int tx;       // DIO pin, or -1 for no transmitter
    int rx;       // DIO pin, or -1 for no receiver
    int bits;     // data bits, 5 to 8
    int parity;   // the library's code: none 0, odd 1, even 2
    double stop;  // stop bits: 1, 1.5 or 2
    int inverted; // the library's polarity: 0 normal, 1 inverted
};

struct SpiSettings {
    double frequency;
    int clock; // DIO pins; mosi or miso -1 when unused
    int mosi;
    int miso;
    int select;
    int mode;        // bit 1 CPOL, bit 0 CPHA
    int msbFirst;    // the library's order: 1 MSB first, 0 LSB first
    int bits;        // bits per word, 1 to 32
    int activeLevel; // the select's level while a transfer runs: 0 (active low) or 1
};

struct I2cSettings {
    double rate;
    int scl;
    int sda;
};

// One protocol's last configuration: set once a configure has succeeded; a reopen leaves it to
// be configured again.
struct ProtocolState {
    bool uartConfigured;
    bool uartReplayPending;
    UartSettings uart;
    bool spiConfigured;
    bool spiReplayPending;
    SpiSettings spi;
    bool i2cConfigured;
    bool i2cReplayPending;
    I2cSettings i2c;
};

// Whether the protocol holds settings: configured, or left by a reopen whose replay of them
// failed, to be configured again by the next call's replay before it runs.
inline bool uartHeld(const ProtocolState& state) {
    return state.uartConfigured || state.uartReplayPending;
}
inline bool spiHeld(const ProtocolState& state) {
    return state.spiConfigured || state.spiReplayPending;
}
inline bool i2cHeld(const ProtocolState& state) {
    return state.i2cConfigured || state.i2cReplayPending;
}

// Which protocol a call configures itself, so that a reopen's replay leaves it to the call.
enum ProtocolTarget { noProtocol = 0, uartProtocol = 1, spiProtocol = 2, i2cProtocol = 3 };

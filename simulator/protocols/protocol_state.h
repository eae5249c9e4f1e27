// The simulated instrument's protocol engines (its UART, SPI and I2C masters) and the peers on
// its digital pins: the chips and the echo a test wires up, and the faults it asks for.
#pragma once

#include "simulator/digital_io/digital_state.h"

#include <cstdint>
#include <vector>

constexpr int kEepromBytes = 256;
constexpr int kMaxI2cPeers = 4;
constexpr int kMaxSpiPeers = 4;
constexpr int kUartFifoBytes = 65536; // what the receiver holds before it overflows

// A UART frame format: the library's codes (parity: none 0, odd 1, even 2, mark 3, space 4).
struct UartFormat {
    double baud;
    int bits;
    int parity;
    double stop;
    int polarity; // 0 normal (idle high), 1 inverted
};

// One byte the UART's receiver holds, with the tick its stop bit ended.
struct ReceivedByte {
    uint8_t value;
    bool parityError; // a wrong parity bit, or a stop bit that was not at the idle level
    int64_t arrival;
};

struct UartEngine {
    UartFormat format;
    int tx; // DIO pin, -1 before TxSet
    int rx;
    bool receiving; // Rx with no room was called since the last reset: the receiver listens
    std::vector<ReceivedByte> fifo;
    bool overflowed; // bytes were dropped since the last Rx that delivered
};

struct SpiEngine {
    double frequency;
    int clock;   // DIO pin, -1 before ClockSet
    int data[4]; // DQ 0 (MOSI) to 3
    int idle[4]; // DwfDigitalOutIdle per DQ
    int mode;    // bit 1 CPOL, bit 0 CPHA
    int msbFirst;
    int selectLevel[kDigitalPins]; // what Select drives on each pin: 0, 1, or -1 not driven
};

struct I2cEngine {
    int stretch;
    double rate;
    int nakLastRead;
    int scl; // DIO pins, -1 before SclSet
    int sda;
    double timeout; // seconds a device may hold SCL low; 0 for no limit
};

// Everything one device's protocol engines hold.
struct ProtocolEngines {
    UartEngine uart;
    SpiEngine spi;
    I2cEngine i2c;
    // The pins of its I2C bus a device outside holds low (the bus held low): the outside world,
    // kept through close and open.
    uint32_t sdaHeldLow;
};

// A 24C02-type I2C EEPROM (dwfsim('i2cdevice', 'eeprom', address)).
struct I2cEeprom {
    bool present;
    int address; // 7-bit
    int scl;     // the pins it hangs on; -1: on those the instrument's I2C uses
    int sda;
    uint8_t memory[kEepromBytes];
    uint8_t pointer; // the word address the next read or write uses
    // The bytes of a write, committed at the stop that ends it.
    std::vector<uint8_t> pendingAddress;
    std::vector<uint8_t> pendingValue;
};

// A 25LC020A-type SPI EEPROM on the bus whose select is pin `select` (active low).
struct SpiEeprom {
    bool present;
    int select;
    uint8_t memory[kEepromBytes];
    bool writeEnabled;    // the write enable latch
    uint8_t blockProtect; // the status register's BP1:BP0
    // The transaction since the select went low.
    bool selected;
    int bitIndex; // bits of the present byte shifted in
    uint8_t shiftIn;
    int byteCount; // whole bytes received
    uint8_t instruction;
    uint8_t address;
    bool outputting; // MISO drives outByte, most significant bit first
    uint8_t outByte;
    std::vector<uint8_t> pendingAddress;
    std::vector<uint8_t> pendingValue;
    uint8_t pendingStatus;
};

// The echo on the UART (dwfsim('uartdevice', 'echo', listen, answer)).
struct UartEcho {
    bool present;
    int listen;
    int answer;
    bool ownFormat; // false: it follows the instrument's UART settings
    UartFormat format;
    int64_t answerFreeAt; // the tick the last frame it sent ends
};

// The faults a test arms on the protocols.
struct ProtocolFaults {
    int nakAt;             // the next I2C transfer's byte (1 = the address) refused, 0 none
    bool busHeldLow;       // a device holds SDA low
    double stretchSeconds; // an addressed I2C device holds SCL low after each byte
    int parityErrorAt;     // the nth next byte the echo sends has a wrong parity bit, 0 none
};

struct ProtocolPeers {
    I2cEeprom i2c[kMaxI2cPeers];
    SpiEeprom spi[kMaxSpiPeers];
    UartEcho echo;
    ProtocolFaults faults;
};

// The protocol engines at power-on (at every open): each as its reset call leaves it.
void powerOnProtocols(ProtocolEngines& engines);
// 9600 baud, 8 data bits, no parity, one stop bit, no pins, the receiver not listening.
void resetUartEngine(UartEngine& uart);
// 1 MHz, mode 0, MSB first, no pins, no select driven.
void resetSpiEngine(SpiEngine& spi);
// 100 kHz, clock stretching on, no NAK of the last byte read, no pins, a timeout of 1 s.
void resetI2cEngine(I2cEngine& i2c);

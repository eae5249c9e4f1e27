// The I2C engine's transfers on the pins, as the logic analyzer captures them: decoded from the
// samples alone (starts, bytes with their acknowledge, stops), with the idle bus pulled high;
// and the bus held low by a device outside, on SDA.
#include "simulator/sdk_protocols.h"
#include "tests/unit/simulator_digital_fixture.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kScl = 0;
constexpr int kSda = 1;
constexpr int kSamples = 4096;

// The bus in samples as text: "S" a start, "Sr" a repeated start, "P" a stop, each byte in hex
// followed by "+" for an acknowledge (its ninth bit low) or "-" for none.
std::string decodeI2c(const std::vector<uint16_t>& samples) {
    std::string text;
    bool inTransfer = false;
    int bits = 0;
    unsigned value = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        int sclBefore = (samples[i - 1] >> kScl) & 1, scl = (samples[i] >> kScl) & 1;
        int sdaBefore = (samples[i - 1] >> kSda) & 1, sda = (samples[i] >> kSda) & 1;
        if (sclBefore && scl && sdaBefore != sda) {
            text += sda ? " P" : (inTransfer ? " Sr" : " S");
            inTransfer = !sda;
            bits = 0;
            value = 0;
        } else if (!sclBefore && scl && inTransfer) {
            if (++bits <= 8) {
                value = (value << 1) | static_cast<unsigned>(sda);
            } else {
                char byte[8];
                std::snprintf(byte, sizeof byte, " %02X%c", value, sda ? '-' : '+');
                text += byte;
                bits = 0;
                value = 0;
            }
        }
    }
    return text.empty() ? text : text.substr(1);
}

class SimulatorI2cBus : public SimulatorDigital {
  protected:
    void SetUp() override {
        SimulatorDigital::SetUp();
        ASSERT_EQ(dwfsimAddI2cEeprom(0x50, -1, -1), 1);
        ASSERT_EQ(FDwfDigitalI2cRateSet(handle, 100e3), 1);
        ASSERT_EQ(FDwfDigitalI2cReadNakSet(handle, 1), 1);
        ASSERT_EQ(FDwfDigitalI2cSclSet(handle, kScl), 1);
        ASSERT_EQ(FDwfDigitalI2cSdaSet(handle, kSda), 1);
        // 1 MHz, triggered by SDA falling (the start), most of the buffer after it.
        FDwfDigitalInDividerSet(handle, 100);
        FDwfDigitalInBufferSizeSet(handle, kSamples);
        FDwfDigitalInTriggerSourceSet(handle, 3);
        FDwfDigitalInTriggerSet(handle, 0, 0, 0, 1u << kSda);
        FDwfDigitalInTriggerPositionSet(handle, kSamples - 100);
    }

    // The 16 pins now, as the static I/O reads them.
    unsigned int pinsNow() {
        unsigned int levels = 0;
        EXPECT_EQ(FDwfDigitalIOStatus(handle), 1);
        EXPECT_EQ(FDwfDigitalIOInputStatus(handle, &levels), 1);
        return levels;
    }

    // The bus during what transfer does, as decodeI2c reads it.
    template <typename Transfer> std::string busDuring(Transfer transfer) {
        armLogic();
        transfer();
        EXPECT_EQ(waitForLogic(), 2);
        std::vector<uint16_t> samples = readCapture(kSamples);
        EXPECT_EQ(samples.front() & 3, 3) << "the idle bus reads high before";
        EXPECT_EQ(samples.back() & 3, 3) << "and after";
        return decodeI2c(samples);
    }
};

TEST_F(SimulatorI2cBus, TransfersShowOnSclAndSda) {
    int nak = -1;
    unsigned char page[] = {0x10, 0xA5, 0x3C};
    EXPECT_EQ(busDuring([&] { FDwfDigitalI2cWrite(handle, 0xA0, page, 3, &nak); }),
              "S A0+ 10+ A5+ 3C+ P");
    EXPECT_EQ(nak, 0);
    // Reading back: the word address, a repeated start, the chip's bytes, the last not
    // acknowledged by the master.
    unsigned char word = 0x10;
    unsigned char rx[2] = {};
    EXPECT_EQ(busDuring([&] { FDwfDigitalI2cWriteRead(handle, 0xA0, &word, 1, rx, 2, &nak); }),
              "S A0+ 10+ Sr A1+ A5+ 3C- P");
    EXPECT_EQ(rx[0], 0xA5);
    EXPECT_EQ(rx[1], 0x3C);
    // Nobody at 0x51: the address goes unanswered and the master stops.
    EXPECT_EQ(busDuring([&] { FDwfDigitalI2cRead(handle, 0xA3, rx, 2, &nak); }), "S A3- P");
    EXPECT_EQ(nak, 1);
}

TEST_F(SimulatorI2cBus, AStretchingChipHoldsSclLowAfterEachByte) {
    ASSERT_EQ(dwfsimI2cStretch(50e-6), 1);
    int nak = -1;
    unsigned char byte = 0x20;
    armLogic();
    FDwfDigitalI2cWrite(handle, 0xA0, &byte, 1, &nak);
    ASSERT_EQ(waitForLogic(), 2);
    std::vector<uint16_t> samples = readCapture(kSamples);
    EXPECT_EQ(decodeI2c(samples), "S A0+ 20+ P");
    // The longest run of SCL low: the 50 us stretch plus the half period the master holds it.
    int longest = 0, run = 0;
    for (uint16_t sample : samples) {
        run = (sample >> kScl) & 1 ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    EXPECT_NEAR(longest, 55, 1);
}

TEST_F(SimulatorI2cBus, ABusHeldLowShowsOnSdaUntilLetGo) {
    armLogic();
    dwfsimI2cHoldBusLow(1);
    int busFree = -1;
    EXPECT_EQ(FDwfDigitalI2cClear(handle, &busFree), 1);
    EXPECT_EQ(busFree, 0);
    int nak = -1;
    unsigned char word = 0x00;
    EXPECT_EQ(FDwfDigitalI2cWrite(handle, 0xA0, &word, 1, &nak), 0) << "the bus is busy";
    ASSERT_EQ(waitForLogic(), 2) << "SDA falling triggered the capture";
    std::vector<uint16_t> samples = readCapture(kSamples);
    // Both pulled high before the hold; from its trigger on SDA low, SCL high: the master
    // never started.
    std::vector<uint16_t> before(samples.begin(), samples.begin() + 100);
    std::vector<uint16_t> after(samples.begin() + 100, samples.end());
    auto bus = [](uint16_t sample) { return sample & 3; };
    EXPECT_TRUE(std::all_of(before.begin(), before.end(), [&](uint16_t s) { return bus(s) == 3; }));
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [&](uint16_t s) { return bus(s) == 1; }));
    EXPECT_EQ(decodeI2c(samples), "S") << "SDA falling with SCL high, and no clock after it";

    // The hold follows SDA to the pin the bus uses, and lets go when the fault is cleared.
    ASSERT_EQ(FDwfDigitalI2cSdaSet(handle, 2), 1);
    EXPECT_EQ(pinsNow() & 7, 3u) << "DIO 1 released to its pull-up, DIO 2 held";
    dwfsimI2cHoldBusLow(0);
    EXPECT_EQ(pinsNow() & 7, 7u);
    ASSERT_EQ(FDwfDigitalI2cSdaSet(handle, kSda), 1);
    EXPECT_EQ(busDuring([&] { FDwfDigitalI2cWrite(handle, 0xA0, &word, 1, &nak); }), "S A0+ 00+ P");
}

} // namespace

// The SPI engine's transfers on the pins, as the logic analyzer captures them: SCK in each
// mode at the set frequency, MOSI and MISO decoded from the samples alone in the configured
// order and word width, while the select is at its active level.
#include "simulator/sdk_protocols.h"
#include "tests/unit/simulator_digital_fixture.h"

#include <cstdio>
#include <ostream>

namespace {

constexpr int kSck = 4;
constexpr int kMosi = 5;
constexpr int kMiso = 6;
constexpr int kEepromSelect = 7; // the 25LC020A, active low
constexpr int kFreeSelect = 8;   // nobody on it
constexpr int kSamples = 2048;
constexpr int kBeforeTrigger = 50;

struct BusSettings {
    int mode; // bit 1 CPOL, bit 0 CPHA
    int msbFirst;
    int bits;
    int select;
    int activeLevel;
};

// What the capture shows of the bus.
struct Decoded {
    std::string mosi; // the words in hex, as the settings read them
    std::string miso;
    int clockEdgesDeselected; // SCK changes while the select is not active
    int mosiChangesOffPhase;  // MOSI changes where the mode does not change data
};

std::string hexWords(const std::vector<uint32_t>& words, int bits) {
    std::string text;
    for (uint32_t word : words) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " %0*X", (bits + 3) / 4, word);
        text += hex;
    }
    return text.empty() ? text : text.substr(1);
}

// Each bit taken at SCK's sampling edge while the select is active, as it was just before the
// edge: the leading edge (away from the CPOL level) with CPHA 0, the trailing one with CPHA 1.
// Data may change while SCK is at CPOL with CPHA 0, with the leading edge with CPHA 1.
Decoded decodeSpi(const std::vector<uint16_t>& samples, const BusSettings& bus) {
    auto level = [&](size_t i, int pin) { return static_cast<int>((samples[i] >> pin) & 1); };
    int polarity = (bus.mode >> 1) & 1;
    int sampledAt = (bus.mode & 1) ? polarity : 1 - polarity; // SCK's level after that edge
    std::vector<uint32_t> mosi, miso;
    uint32_t out = 0, in = 0;
    int count = 0;
    Decoded decoded{"", "", 0, 0};
    for (size_t i = 1; i < samples.size(); ++i) {
        bool active = level(i, bus.select) == bus.activeLevel;
        bool clockMoved = level(i - 1, kSck) != level(i, kSck);
        if (!active) {
            decoded.clockEdgesDeselected += clockMoved ? 1 : 0;
            count = 0;
            out = in = 0;
            continue;
        }
        if (level(i - 1, kMosi) != level(i, kMosi)) {
            bool withLeadingEdge = clockMoved && level(i, kSck) != polarity;
            bool allowed = (bus.mode & 1) ? withLeadingEdge : level(i, kSck) == polarity;
            decoded.mosiChangesOffPhase += allowed ? 0 : 1;
        }
        if (!clockMoved || level(i, kSck) != sampledAt) {
            continue;
        }
        int position = bus.msbFirst ? bus.bits - 1 - count : count;
        out |= static_cast<uint32_t>(level(i - 1, kMosi)) << position;
        in |= static_cast<uint32_t>(level(i - 1, kMiso)) << position;
        if (++count == bus.bits) {
            mosi.push_back(out);
            miso.push_back(in);
            count = 0;
            out = in = 0;
        }
    }
    decoded.mosi = hexWords(mosi, bus.bits);
    decoded.miso = hexWords(miso, bus.bits);
    return decoded;
}

struct SpiCase {
    const char* name;
    BusSettings bus;
    double frequency;
    std::vector<uint32_t> tx;
    const char* onMosi;
    const char* onMiso;
};

void PrintTo(const SpiCase& c, std::ostream* out) {
    *out << c.name;
}

class SimulatorSpiBus : public SimulatorDigital, public ::testing::WithParamInterface<SpiCase> {
  protected:
    void SetUp() override {
        SimulatorDigital::SetUp();
        // The EEPROM holds 0x12 0x34 at 0x10: the write latch set, then a write of two bytes.
        ASSERT_EQ(dwfsimAddSpiEeprom(kEepromSelect), 1);
        configure(BusSettings{0, 1, 8, kEepromSelect, 0}, 1e6);
        unsigned char enable = 0x06;
        unsigned char write[] = {0x02, 0x10, 0x12, 0x34};
        for (auto [bytes, count] : {std::pair{&enable, 1}, std::pair{write, 4}}) {
            FDwfDigitalSpiSelect(handle, kEepromSelect, 0);
            ASSERT_EQ(FDwfDigitalSpiWrite(handle, 1, 8, bytes, count), 1);
            FDwfDigitalSpiSelect(handle, kEepromSelect, 1);
        }
    }

    // As the library's users set the bus up: the pins, the mode and order, the select idle.
    void configure(const BusSettings& bus, double frequency) {
        ASSERT_EQ(FDwfDigitalSpiReset(handle), 1);
        ASSERT_EQ(FDwfDigitalSpiFrequencySet(handle, frequency), 1);
        ASSERT_EQ(FDwfDigitalSpiClockSet(handle, kSck), 1);
        ASSERT_EQ(FDwfDigitalSpiDataSet(handle, 0, kMosi), 1);
        ASSERT_EQ(FDwfDigitalSpiDataSet(handle, 1, kMiso), 1);
        ASSERT_EQ(FDwfDigitalSpiModeSet(handle, bus.mode), 1);
        ASSERT_EQ(FDwfDigitalSpiOrderSet(handle, bus.msbFirst), 1);
        ASSERT_EQ(FDwfDigitalSpiSelect(handle, bus.select, 1 - bus.activeLevel), 1);
    }
};

TEST_P(SimulatorSpiBus, TransfersShowOnSckMosiAndMiso) {
    const SpiCase& c = GetParam();
    const BusSettings& bus = c.bus;
    configure(bus, c.frequency);
    // About 10 samples a bit, triggered by the select going active.
    auto divider = static_cast<unsigned>(100e6 / c.frequency / 10);
    double rate = 100e6 / divider;
    FDwfDigitalInDividerSet(handle, divider);
    FDwfDigitalInBufferSizeSet(handle, kSamples);
    FDwfDigitalInTriggerSourceSet(handle, 3);
    uint32_t edge = 1u << bus.select;
    FDwfDigitalInTriggerSet(handle, 0, 0, bus.activeLevel ? edge : 0, bus.activeLevel ? 0 : edge);
    FDwfDigitalInTriggerPositionSet(handle, kSamples - kBeforeTrigger);
    armLogic();
    std::vector<uint32_t> tx = c.tx;
    std::vector<uint32_t> rx(tx.size(), 0xFFFFFFFFu);
    int count = static_cast<int>(tx.size());
    ASSERT_EQ(FDwfDigitalSpiSelect(handle, bus.select, bus.activeLevel), 1);
    ASSERT_EQ(FDwfDigitalSpiWriteRead32(handle, 1, bus.bits, tx.data(), count, rx.data(), count),
              1);
    ASSERT_EQ(FDwfDigitalSpiSelect(handle, bus.select, 1 - bus.activeLevel), 1);
    ASSERT_EQ(waitForLogic(), 2);
    std::vector<uint16_t> samples = readCapture(kSamples);

    int polarity = (bus.mode >> 1) & 1;
    EXPECT_EQ((samples.front() >> kSck) & 1, polarity) << "SCK idles at its CPOL level";
    EXPECT_EQ((samples.back() >> bus.select) & 1, 1 - bus.activeLevel) << "deselected after";
    Decoded decoded = decodeSpi(samples, bus);
    EXPECT_EQ(decoded.mosi, c.onMosi);
    EXPECT_EQ(decoded.miso, c.onMiso);
    EXPECT_EQ(decoded.clockEdgesDeselected, 0);
    EXPECT_EQ(decoded.mosiChangesOffPhase, 0);
    EXPECT_EQ(hexWords(rx, bus.bits), c.onMiso) << "what the library read is what MISO shows";
    Measured sck = measurePin(samples, kSck, rate);
    EXPECT_NEAR(sck.frequency, c.frequency, c.frequency * 0.01);
    EXPECT_NEAR(sck.duty, 50, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SimulatorSpiBus,
    ::testing::Values(
        // A READ of the EEPROM at 0x10: instruction, address, then the chip's two bytes.
        SpiCase{"Mode0MsbEeprom",
                {0, 1, 8, kEepromSelect, 0},
                1e6,
                {0x03, 0x10, 0, 0},
                "03 10 00 00",
                "00 00 12 34"},
        SpiCase{"Mode3MsbEeprom",
                {3, 1, 8, kEepromSelect, 0},
                1e6,
                {0x03, 0x10, 0xAA, 0x55},
                "03 10 AA 55",
                "00 00 12 34"},
        // Least significant bit first the chip (most significant first) reads each byte
        // reversed: 0xC0 is its READ, 0x08 the address 0x10; what it sends comes back reversed.
        SpiCase{"Mode3LsbEeprom",
                {3, 0, 8, kEepromSelect, 0},
                1e6,
                {0xC0, 0x08, 0, 0},
                "C0 08 00 00",
                "00 00 48 2C"},
        SpiCase{"Mode0LsbActiveHigh",
                {0, 0, 8, kFreeSelect, 1},
                2e6,
                {0x01, 0x80, 0x35},
                "01 80 35",
                "00 00 00"},
        SpiCase{"Mode1Words12",
                {1, 1, 12, kFreeSelect, 1},
                500e3,
                {0xABC, 0x123},
                "ABC 123",
                "000 000"},
        // The chip takes no part in mode 2.
        SpiCase{"Mode2Words16Lsb",
                {2, 0, 16, kEepromSelect, 0},
                5e6,
                {0xBEEF, 0x0301},
                "BEEF 0301",
                "0000 0000"}),
    [](const ::testing::TestParamInfo<SpiCase>& info) { return info.param.name; });

} // namespace

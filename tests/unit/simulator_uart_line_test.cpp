// The UART engine's frames on TX and the echo's answer on RX, as the logic analyzer captures
// them: decoded from the samples alone, in each format and polarity, with the lines idle
// around the frames.
#include "simulator/sdk_protocols.h"
#include "tests/unit/simulator_digital_fixture.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

constexpr int kTx = 2;
constexpr int kRx = 3;
constexpr int kSamples = 4096;
constexpr int kBeforeTrigger = 50;

struct Format {
    double baud;
    int bits;
    int parity; // the library's codes: none 0, odd 1, even 2, mark 3, space 4
    double stop;
    int polarity; // 0 idle high, 1 inverted
};

int expectedParity(unsigned value, const Format& format) {
    int ones = 0;
    for (int bit = 0; bit < format.bits; ++bit) {
        ones += (value >> bit) & 1;
    }
    const int bits[] = {0, 1 - ones % 2, ones % 2, 1, 0};
    return bits[format.parity];
}

// The frames on pin in samples taken at rate, as text: each byte in hex, "p" after it for a
// wrong parity bit, "f" for a stop bit not at the idle level, "?" for a bit that is not steady
// over its middle half (a bit time other than the format's).
std::string decodeUart(const std::vector<uint16_t>& samples, int pin, const Format& format,
                       double rate) {
    int idle = format.polarity == 0 ? 1 : 0;
    double perBit = rate / format.baud;
    auto level = [&](size_t i) { return static_cast<int>((samples[i] >> pin) & 1); };
    std::string text;
    size_t i = 1;
    while (i < samples.size()) {
        if (!(level(i - 1) == idle && level(i) != idle)) {
            ++i;
            continue;
        }
        double start = static_cast<double>(i) - 0.5;
        double frameBits = 1 + format.bits + (format.parity != 0 ? 1 : 0) + format.stop;
        if (start + frameBits * perBit >= static_cast<double>(samples.size())) {
            text += " (cut)";
            break;
        }
        bool steady = true;
        // The logical value of bit position (0 the start bit), at its quarters.
        auto bitAt = [&](double position) {
            int values[3];
            for (int q = 0; q < 3; ++q) {
                auto index =
                    static_cast<size_t>(std::lround(start + (position + 0.25 * (q + 1)) * perBit));
                values[q] = level(index);
            }
            steady = steady && values[0] == values[1] && values[1] == values[2];
            return format.polarity == 0 ? values[1] : 1 - values[1];
        };
        steady = bitAt(0) == 0 && steady;
        unsigned value = 0;
        for (int bit = 0; bit < format.bits; ++bit) {
            value |= static_cast<unsigned>(bitAt(1 + bit)) << bit;
        }
        double position = 1 + format.bits;
        bool parityWrong = false;
        if (format.parity != 0) {
            parityWrong = bitAt(position) != expectedParity(value, format);
            position += 1;
        }
        // The stop bits: the line at idle over the whole of them (its mark).
        bool framing = false;
        auto stopEnd = static_cast<size_t>(std::lround(start + (position + format.stop) * perBit));
        for (auto k = static_cast<size_t>(std::lround(start + position * perBit)) + 1;
             k + 1 < stopEnd; ++k) {
            framing = framing || level(k) != idle;
        }
        char byte[8];
        std::snprintf(byte, sizeof byte, " %02X", value);
        text += byte;
        text += parityWrong ? "p" : "";
        text += framing ? "f" : "";
        text += steady ? "" : "?";
        i = stopEnd;
    }
    return text.empty() ? text : text.substr(1);
}

struct UartCase {
    const char* name;
    Format format;
    std::vector<uint8_t> bytes;
    int echoParityFaultAt; // the echo's nth byte sent with a wrong parity bit, 0 none
    const char* onTx;
    const char* onRx;
};

void PrintTo(const UartCase& c, std::ostream* out) {
    *out << c.name;
}

class SimulatorUartLine : public SimulatorDigital,
                          public ::testing::WithParamInterface<UartCase> {};

TEST_P(SimulatorUartLine, FramesShowOnTxAndTheEchoOnRx) {
    const UartCase& c = GetParam();
    const Format& f = c.format;
    ASSERT_EQ(dwfsimSetUartEcho(kTx, kRx), 1);
    ASSERT_EQ(dwfsimUartParityErrorAt(c.echoParityFaultAt), 1);
    ASSERT_EQ(FDwfDigitalUartRateSet(handle, f.baud), 1);
    ASSERT_EQ(FDwfDigitalUartBitsSet(handle, f.bits), 1);
    ASSERT_EQ(FDwfDigitalUartParitySet(handle, f.parity), 1);
    ASSERT_EQ(FDwfDigitalUartStopSet(handle, f.stop), 1);
    ASSERT_EQ(FDwfDigitalUartPolaritySet(handle, f.polarity), 1);
    ASSERT_EQ(FDwfDigitalUartTxSet(handle, kTx), 1);
    ASSERT_EQ(FDwfDigitalUartRxSet(handle, kRx), 1);
    // Readied as the library asks: TX at its idle level, the receiver listening.
    ASSERT_EQ(FDwfDigitalUartTx(handle, nullptr, 0), 1);
    int received = 0, parity = 0;
    ASSERT_EQ(FDwfDigitalUartRx(handle, nullptr, 0, &received, &parity), 1);

    // About 16 samples a bit, triggered by the start bit leaving the idle level.
    auto divider = static_cast<unsigned>(std::max(1.0, std::floor(100e6 / f.baud / 16)));
    double rate = 100e6 / divider;
    FDwfDigitalInDividerSet(handle, divider);
    FDwfDigitalInBufferSizeSet(handle, kSamples);
    FDwfDigitalInTriggerSourceSet(handle, 3);
    uint32_t edge = 1u << kTx;
    FDwfDigitalInTriggerSet(handle, 0, 0, f.polarity ? edge : 0, f.polarity ? 0 : edge);
    FDwfDigitalInTriggerPositionSet(handle, kSamples - kBeforeTrigger);
    armLogic();
    std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
    ASSERT_EQ(FDwfDigitalUartTx(handle, bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_EQ(waitForLogic(), 2);
    std::vector<uint16_t> samples = readCapture(kSamples);

    uint16_t idle = f.polarity ? 0 : (1u << kTx) | (1u << kRx);
    EXPECT_EQ(samples.front() & ((1u << kTx) | (1u << kRx)), idle) << "both lines idle before";
    EXPECT_EQ(samples.back() & ((1u << kTx) | (1u << kRx)), idle) << "and after";
    EXPECT_EQ(decodeUart(samples, kTx, f, rate), c.onTx);
    EXPECT_EQ(decodeUart(samples, kRx, f, rate), c.onRx);

    // What the receiver took in from RX is what the capture shows there.
    char buffer[16] = {};
    ASSERT_EQ(FDwfDigitalUartRx(handle, buffer, sizeof buffer, &received, &parity), 1);
    ASSERT_EQ(received, static_cast<int>(c.bytes.size()));
    for (int k = 0; k < received; ++k) {
        EXPECT_EQ(static_cast<uint8_t>(buffer[k]), c.bytes[static_cast<size_t>(k)]) << k;
    }
    EXPECT_EQ(parity, c.echoParityFaultAt);

    // The echo taken away lets go of RX (an undriven pin reads 0); TX stays idle.
    dwfsimRemovePeers();
    unsigned int levels = 0;
    ASSERT_EQ(FDwfDigitalIOStatus(handle), 1);
    ASSERT_EQ(FDwfDigitalIOInputStatus(handle, &levels), 1);
    EXPECT_EQ(levels & ((1u << kTx) | (1u << kRx)), idle & (1u << kTx));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SimulatorUartLine,
    ::testing::Values(
        UartCase{"Even8N1Normal", {115200, 8, 2, 1, 0}, {0x48, 0x69}, 0, "48 69", "48 69"},
        UartCase{"Odd7Stop2Inverted",
                 {57600, 7, 1, 2, 1},
                 {0x55, 0x0F, 0x7E},
                 0,
                 "55 0F 7E",
                 "55 0F 7E"},
        UartCase{"NoParityInverted", {19200, 8, 0, 1, 1}, {0x01, 0x80}, 0, "01 80", "01 80"},
        UartCase{"Mark5Stop1p5", {1e6, 5, 3, 1.5, 0}, {0x15, 0x0A}, 0, "15 0A", "15 0A"},
        UartCase{
            "EchoSendsAWrongParityBit", {115200, 8, 2, 1, 0}, {0xA5, 0x3C}, 2, "A5 3C", "A5 3Cp"}),
    [](const ::testing::TestParamInfo<UartCase>& info) { return info.param.name; });

} // namespace

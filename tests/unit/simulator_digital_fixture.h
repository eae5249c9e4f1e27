// What the digital simulator tests share: an open device, a logic analyzer capture, and the
// frequency and duty of one pin in captured samples.
#pragma once

#include "platform/dwf.h"
#include "simulator/control.h"
#include "simulator/sdk_digital.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class SimulatorDigital : public ::testing::Test {
  protected:
    void SetUp() override {
        dwfsimReset();
        ASSERT_EQ(FDwfDeviceOpen(-1, &handle), 1);
    }

    // Polls the logic analyzer until done; returns the last state.
    unsigned char waitForLogic(int maxCalls = 100000) {
        unsigned char state = 0;
        for (int call = 0; call < maxCalls && state != 2; ++call) {
            FDwfDigitalInStatus(handle, 1, &state);
        }
        return state;
    }

    // Polls the logic analyzer until it is armed (its samples before the trigger taken).
    void armLogic() {
        ASSERT_EQ(FDwfDigitalInConfigure(handle, 1, 1), 1);
        unsigned char state = 0;
        for (int call = 0; call < 100000 && state != 1; ++call) {
            FDwfDigitalInStatus(handle, 1, &state);
        }
        ASSERT_EQ(state, 1);
    }

    // A single-mode capture of samples at the clock divided by divider, triggered at once.
    std::vector<uint16_t> capture(unsigned int divider, int samples) {
        EXPECT_EQ(FDwfDigitalInDividerSet(handle, divider), 1);
        EXPECT_EQ(FDwfDigitalInBufferSizeSet(handle, samples), 1);
        EXPECT_EQ(FDwfDigitalInConfigure(handle, 1, 1), 1);
        EXPECT_EQ(waitForLogic(), 2);
        return readCapture(samples);
    }

    std::vector<uint16_t> readCapture(int samples) {
        std::vector<uint16_t> words(static_cast<size_t>(samples));
        EXPECT_EQ(FDwfDigitalInStatusData(handle, words.data(), samples * 2), 1);
        return words;
    }

    // Lines of the call log from index first on.
    static std::vector<std::string> logFrom(int first) {
        std::vector<std::string> lines;
        for (int i = first; i < dwfsimLogCount(); ++i) {
            lines.emplace_back(dwfsimLogLine(i));
        }
        return lines;
    }

    HDWF handle = 0;
};

// The rising edges' rate and the share of high samples of pin in samples taken at rate, over
// the whole periods between the first and the last rising edge.
struct Measured {
    double frequency;
    double duty; // percent
};

inline Measured measurePin(const std::vector<uint16_t>& samples, int pin, double rate) {
    std::vector<size_t> rising;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (!((samples[i - 1] >> pin) & 1) && ((samples[i] >> pin) & 1)) {
            rising.push_back(i);
        }
    }
    if (rising.size() < 2) {
        return Measured{0, 0};
    }
    size_t span = rising.back() - rising.front();
    size_t high = 0;
    for (size_t i = rising.front(); i < rising.back(); ++i) {
        high += (samples[i] >> pin) & 1;
    }
    double periods = static_cast<double>(rising.size() - 1);
    return Measured{rate * periods / static_cast<double>(span),
                    100.0 * static_cast<double>(high) / static_cast<double>(span)};
}

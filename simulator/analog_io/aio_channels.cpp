// The analog I/O channels of the common two-channel model, the generic supplies a test can
// add after them, and what their nodes read.
#include "simulator/exported.h"

#include "simulator/analog_io/aio_channels.h"

namespace {

// A generic supply: an enable, a voltage and a current limit, all settable.
constexpr AioChannelDescription genericSupply(const char* name, const char* label) {
    return {name,
            label,
            3,
            {{"Enable", "", 1, 0, 1, 2, 0, 1, 2},
             {"Voltage", "V", 2, 0, 5, 1001, 0, 5, 1001},
             {"Current", "A", 3, 0, 1, 101, 0, 1, 101}}};
}

} // namespace

const AioChannelDescription aioChannels[kAioChannels] = {
    {"Positive Supply",
     "V+",
     2,
     {{"Enable", "", 1, 0, 1, 2, 0, 1, 2}, {"Voltage", "V", 2, 0, 5, 1001, 0, 5, 1001}}},
    {"Negative Supply",
     "V-",
     2,
     {{"Enable", "", 1, 0, 1, 2, 0, 1, 2}, {"Voltage", "V", 2, -5, 0, 1001, -5, 0, 1001}}},
    {"USB Monitor",
     "USB",
     3,
     {{"Voltage", "V", 2, 0, 0, 0, 0, 6, 4096},
      {"Current", "A", 3, 0, 0, 0, 0, 1, 4096},
      {"Temperature", "degC", 5, 0, 0, 0, -40, 125, 4096}}},
    {"Auxiliary Input",
     "AUX",
     2,
     {{"Voltage", "V", 2, 0, 0, 0, 0, 6, 4096}, {"Current", "A", 3, 0, 0, 0, 0, 1, 4096}}},
    genericSupply("Supply 5", "S5"),
    genericSupply("Supply 6", "S6"),
    genericSupply("Supply 7", "S7"),
    genericSupply("Supply 8", "S8"),
    genericSupply("Supply 9", "S9"),
    genericSupply("Supply 10", "S10"),
    genericSupply("Supply 11", "S11"),
    genericSupply("Supply 12", "S12"),
    genericSupply("Supply 13", "S13"),
    genericSupply("Supply 14", "S14"),
    genericSupply("Supply 15", "S15"),
    genericSupply("Supply 16", "S16"),
};

double aioNaturalReading(const AnalogIO& analogIO, int channel, int node) {
    switch (channel) {
    case 2: {
        const double usb[] = {5.0, 0.2, 35.0};
        return usb[node];
    }
    case 3: {
        const double auxiliary[] = {3.3, 0.05};
        return auxiliary[node];
    }
    default: {
        // The supplies: the enable reads as set; the others only while both the master
        // enable and the supply's own enable are on.
        if (node == 0) {
            return analogIO.nodeValue[channel][0];
        }
        bool on = analogIO.masterEnable != 0 && analogIO.nodeValue[channel][0] != 0;
        return on ? analogIO.nodeValue[channel][node] : 0.0;
    }
    }
}

void refreshAioReadings(AnalogIO& analogIO) {
    analogIO.statusEnable = analogIO.masterEnable;
    for (int channel = 0; channel < kAioChannels; ++channel) {
        for (int node = 0; node < aioChannels[channel].nodeCount; ++node) {
            analogIO.reading[channel][node] = simulator.readingForced[channel][node]
                                                  ? simulator.forcedReading[channel][node]
                                                  : aioNaturalReading(analogIO, channel, node);
        }
    }
}

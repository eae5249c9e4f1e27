// The analog I/O channels of the common two-channel model, and what their nodes read.
#include "simulator/exported.h"

#include "simulator/analog_io/aio_channels.h"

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
};

double aioNaturalReading(const AnalogIO& analogIO, int channel, int node) {
    switch (channel) {
    case 0:
    case 1: {
        // The supplies: the enable reads as set; the voltage only while both the master
        // enable and the supply's own enable are on.
        if (node == 0) {
            return analogIO.nodeValue[channel][0];
        }
        bool on = analogIO.masterEnable != 0 && analogIO.nodeValue[channel][0] != 0;
        return on ? analogIO.nodeValue[channel][1] : 0.0;
    }
    case 2: {
        const double usb[] = {5.0, 0.2, 35.0};
        return usb[node];
    }
    default: {
        const double auxiliary[] = {3.3, 0.05};
        return auxiliary[node];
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

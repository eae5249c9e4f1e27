// The device configurations each simulated instrument offers: how its memory is shared out
// among the instruments inside it.
#pragma once

#include "simulator/state.h"

struct DeviceConfiguration {
    int analogInChannels;
    int analogOutChannels;
    int analogIOChannels;
    int digitalInChannels;
    int digitalOutChannels;
    int digitalIOChannels;
    int analogInBuffer; // configuration 0: the settable largest buffer (dwfsimSetMaxBuffer)
    int analogOutBuffer;
    int digitalInBuffer;
    int digitalOutBuffer;
};

constexpr int kConfigurationCount = 4;

// The configuration by index, from 0 to kConfigurationCount - 1.
const DeviceConfiguration& configurationAt(int index);
// FDwfEnumConfigInfo's answer for one item of a configuration; false for an unknown item.
bool configurationItem(const DeviceConfiguration& configuration, int info, int* value);

// FDwfEnumConfigInfo's item for the configuration's text (the library's DECIText), and the room
// the text takes: it is kept within 32 bytes, so that any caller's buffer holds it.
constexpr int kConfigurationText = -1;
constexpr size_t kConfigurationTextSize = 32;
// The configuration's text: each instrument's buffer, "Scope 8k Wave 4k Logic 4k".
void configurationText(const DeviceConfiguration& configuration, char text[kConfigurationTextSize]);

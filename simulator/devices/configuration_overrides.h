// Device configurations as a test describes them: fewer listed (none, as some models list), or
// other channel counts reported for one (dwfsimSetConfigurationCount,
// dwfsimSetConfigurationChannels).
#pragma once

constexpr int kOverridableConfigurations = 4;

struct ConfigurationOverrides {
    int unlisted; // configurations left off the end of the list; 0: all are listed
    // Channel counts reported for each configuration; 0: the table's.
    int analogInChannels[kOverridableConfigurations];
    int analogOutChannels[kOverridableConfigurations];
};

// Configurations each device lists and opens in.
int listedConfigurationCount();
// The channel counts reported for configuration, over the table's values given.
int reportedAnalogInChannels(int configuration, int tableValue);
int reportedAnalogOutChannels(int configuration, int tableValue);

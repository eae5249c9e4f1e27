// The configurations a test lists or describes in place of the table's.
#include "simulator/exported.h"

#include "simulator/devices/configuration_overrides.h"
#include "simulator/devices/configurations.h"
#include "simulator/simulator_lock.h"
#include "simulator/state.h"

// Keeps a test's changes to the configuration list in simulator.configurationOverrides, where zero
// means that the table's own value holds. The setters take the lock, check their arguments and
// then write; the readers take no lock, so their callers must already hold it. A refused setter
// returns 0 and changes nothing.
int listedConfigurationCount() {
    return kConfigurationCount - simulator.configurationOverrides.unlisted;
}

int reportedAnalogInChannels(int configuration, int tableValue) {
    int reported = simulator.configurationOverrides.analogInChannels[configuration];
    return reported > 0 ? reported : tableValue;
}

int reportedAnalogOutChannels(int configuration, int tableValue) {
    int reported = simulator.configurationOverrides.analogOutChannels[configuration];
    return reported > 0 ? reported : tableValue;
}

int dwfsimSetConfigurationCount(int count) {
    SIMULATOR_LOCKED;
    if (count < 0 || count > kConfigurationCount) {
        return 0;
    }
    // Stored as the number left off the end, so that zeroed state lists them all: a count of 1
    // stores 3 and leaves only configuration 0.
    simulator.configurationOverrides.unlisted = kConfigurationCount - count;
    return 1;
}

int dwfsimSetConfigurationChannels(int configuration, int analogIn, int analogOut) {
    SIMULATOR_LOCKED;
    if (configuration < 0 || configuration >= kConfigurationCount || analogIn < 1 || analogIn > 2 ||
        analogOut < 1 || analogOut > 2) {
        return 0;
    }
    simulator.configurationOverrides.analogInChannels[configuration] = analogIn;
    simulator.configurationOverrides.analogOutChannels[configuration] = analogOut;
    return 1;
}

// The work of "configure": store the settings, and apply them the first time or when they
// change.
#include "instrument/analog_in/configure.h"

#include "instrument/analog_in/acquisition_setup.h"
#include "instrument/instrument_state.h"
#include "platform/sleep.h"

namespace {

// Lets the inputs settle after a full apply before the first acquisition.
constexpr int settlingWaitMilliseconds = 3000;

} // namespace

void applyStoredSettingsAndSettle() {
    applySettings(instrument.deviceHandle, instrument.storedSettings);
    sleepMilliseconds(settlingWaitMilliseconds);
    instrument.configured = true;
}

void applyStoredSettingsTo(HDWF handle) {
    applySettings(handle, instrument.storedSettings);
    sleepMilliseconds(settlingWaitMilliseconds);
}

void configureCommand(AcquisitionSettings settings) {
    if (!instrument.configured) {
        instrument.storedSettings = settings;
        applyStoredSettingsAndSettle();
    }
    if (settingsEqual(settings, instrument.storedSettings)) {
        return;
    }
    // A changing apply that fails part-way leaves the instrument holding a mix of old and new
    // settings: until it is complete, the instrument counts as not configured, so "in" refuses
    // and the next "configure" is a full first apply with its wait.
    instrument.storedSettings = settings;
    instrument.configured = false;
    applySettings(instrument.deviceHandle, instrument.storedSettings);
    instrument.configured = true;
}

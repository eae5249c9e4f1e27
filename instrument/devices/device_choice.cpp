// The work of "open": the instrument every command drives, chosen by serial number and device
// configuration. Each failure leaves the instrument held before held, with its settings.
#include "errors/errors.h"
#include "instrument/analog_io/aio_node_replay.h"
#include "instrument/analog_out/output_replay.h"
#include "instrument/devices/bring_up.h"
#include "instrument/devices/device_commands.h"
#include "instrument/devices/device_enumeration_private.h"
#include "instrument/devices/digital_replay.h"
#include "instrument/instrument_state.h"
#include "platform/dwf.h"

#include <cstdio>
#include <cstring>

namespace {

// The enumeration index of serial; raises the value error 1040 naming those attached when it
// is not attached.
int indexOfChosen(const char* serial) {
    int count = attachedDeviceCount(1038);
    int index = indexOfSerialNumber(serial, count, 1039);
    if (index < 0) {
        char attached[400];
        describeAttached(count, attached, sizeof attached, 1039);
        char description[512];
        std::snprintf(description, sizeof description,
                      "No instrument with serial number %s is attached. Attached: %s", serial,
                      attached);
        raiseValueError(description, 1040);
    }
    return index;
}

// Raises the value error 1044 naming the valid configurations unless configuration is one of
// the instrument at index.
void requireConfiguration(int index, const char* serial, int configuration) {
    int count = 0;
    requireSuccess(FDwfEnumConfig(index, &count), 1042);
    if (configuration < count) {
        return;
    }
    char description[200];
    if (count > 0) {
        std::snprintf(description, sizeof description, "Valid configurations of %s are 0 to %d",
                      serial, count - 1);
    } else {
        std::snprintf(description, sizeof description, "%s lists no configurations", serial);
    }
    raiseValueError(description, 1044);
}

// The held instrument in another configuration: it must be closed before it can be opened
// again. When the new configuration does not open, the old one is opened again; when that
// fails too, or a bring-up fails, the handle stays 0, so the next call's probe fails and it
// reopens the instrument held in its old configuration, as after an unplug.
void reconfigureHeld(int index, int configuration) {
    markSettingsForReplay();
    HDWF oldHandle = instrument.deviceHandle;
    instrument.deviceHandle = 0;
    if (oldHandle > 0) {
        // Not tested: an instrument that is gone is closed already.
        FDwfDeviceClose(oldHandle);
    }
    HDWF opened = 0;
    if (openDeviceAt(index, configuration, &opened) != 1) {
        LibraryError failure;
        readLastLibraryError(&failure);
        HDWF again = 0;
        if (openDeviceAt(index, instrument.heldConfiguration, &again) == 1) {
            bringUp(again);
            instrument.deviceHandle = again;
            replayAioNodes(noCallTargets);
            replayOutputs(-1);
            replayDigital(noCallTargets);
        }
        raiseApiErrorText(failure.code, failure.text, 1046);
    }
    bringUp(opened);
    instrument.deviceHandle = opened;
    instrument.heldConfiguration = configuration;
    replayAioNodes(noCallTargets);
    replayOutputs(-1);
    replayDigital(noCallTargets);
}

// Another instrument: brought up fully beside the one held, which is closed only once the new
// one holds the settings, the analog I/O nodes and the outputs. Should any of that fail, the
// next call closes the new one and drives the one held before again, untouched.
void switchTo(int index, const char* serial, int configuration) {
    HDWF opened = 0;
    requireSuccess(openDeviceAt(index, configuration, &opened), 1046);
    instrument.abandonedHandle = opened;
    SwitchInProgress& pending = instrument.switchInProgress;
    pending.previousHandle = instrument.deviceHandle;
    pending.streamSettingsApplied = instrument.streamSettingsApplied;
    std::memcpy(pending.outputs, instrument.outputs, sizeof pending.outputs);
    std::memcpy(pending.waveformOnDevice, instrument.waveformOnDevice,
                sizeof pending.waveformOnDevice);
    pending.aioNodes = instrument.aioNodes;
    pending.active = true;
    bringUp(opened);
    instrument.deviceHandle = opened;
    instrument.streamSettingsApplied = false;
    markSettingsForReplay();
    replayAioNodes(noCallTargets);
    replayOutputs(-1);
    replayDigital(noCallTargets);
    if (pending.previousHandle > 0) {
        // Not tested: an instrument that is gone is closed already.
        FDwfDeviceClose(pending.previousHandle);
    }
    pending.active = false;
    instrument.abandonedHandle = 0;
    std::snprintf(instrument.heldSerial, sizeof instrument.heldSerial, "%s", serial);
    instrument.heldConfiguration = configuration;
}

} // namespace

void openChosenDevice(const char* serial, int configuration) {
    closeAbandonedDevice();
    int index = indexOfChosen(serial);
    if (configuration != defaultConfiguration) {
        requireConfiguration(index, serial, configuration);
    }
    bool held = std::strcmp(serial, instrument.heldSerial) == 0;
    if (held && configuration == instrument.heldConfiguration) {
        // Already the one driven: only make sure that it answers.
        ensureDevice(noCallTargets);
    } else if (held) {
        reconfigureHeld(index, configuration);
    } else {
        switchTo(index, serial, configuration);
    }
}

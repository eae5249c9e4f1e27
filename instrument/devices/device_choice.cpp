// The work of "open": the instrument every command drives, chosen by serial number and device
// configuration. Each failure leaves the instrument held before held, with its settings.
#include "errors/errors.h"
#include "errors/undo_on_raise.h"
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

// The held instrument being opened in another configuration, for the undo of a failure.
struct Reconfiguration {
    int index;   // its enumeration index
    HDWF opened; // the handle in the new configuration, 0 until it opened
    // The capture as held: a failed replay in the new configuration leaves it not configured.
    LogicState logic;
};

Reconfiguration reconfiguration;

// Any error once the old configuration was closed: the new one is closed, and the old one is
// opened again, brought up, and given its analog I/O nodes, outputs and digital pins, so that the
// failing call itself leaves the instrument as it was held. When that fails too, the handle stays
// 0, so the next call's probe fails and it reopens the instrument in its old configuration, as
// after an unplug.
void reopenPreviousConfiguration() {
    if (reconfiguration.opened > 0) {
        FDwfDeviceClose(reconfiguration.opened);
    }
    instrument.deviceHandle = 0;
    instrument.logic = reconfiguration.logic;
    markSettingsForReplay();
    HDWF again = 0;
    if (openDeviceAt(reconfiguration.index, instrument.heldConfiguration, &again) != 1) {
        return;
    }
    bringUp(again);
    instrument.deviceHandle = again;
    replayAioNodes(noCallTargets);
    replayOutputs(-1);
    replayDigital(noCallTargets);
}

// The held instrument in another configuration: it must be closed before it can be opened
// again. The configuration counts as held only once the instrument is brought up in it, with
// its nodes and outputs set again.
void reconfigureHeld(int index, int configuration) {
    markSettingsForReplay();
    HDWF oldHandle = instrument.deviceHandle;
    instrument.deviceHandle = 0;
    if (oldHandle > 0) {
        // Not tested: an instrument that is gone is closed already.
        FDwfDeviceClose(oldHandle);
    }
    reconfiguration = Reconfiguration{index, 0, instrument.logic};
    undoOnRaise(reopenPreviousConfiguration);
    HDWF opened = 0;
    requireSuccess(openDeviceAt(index, configuration, &opened), 1046);
    reconfiguration.opened = opened;
    bringUp(opened);
    instrument.deviceHandle = opened;
    replayAioNodes(noCallTargets);
    replayOutputs(-1);
    replayDigital(noCallTargets);
    keepOnRaise(reopenPreviousConfiguration);
    instrument.heldConfiguration = configuration;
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
    pending.dio = instrument.dio;
    pending.patternsReplayPending = instrument.patterns.replayPending;
    pending.logic = instrument.logic;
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

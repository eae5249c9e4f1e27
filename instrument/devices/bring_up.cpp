// The probe of every call, the reopen of the instrument held, and the bring-up of a newly opened
// instrument.
#include "instrument/devices/bring_up.h"

#include "errors/errors.h"
#include "instrument/analog_in/configure.h"
#include "instrument/analog_io/aio_node_replay.h"
#include "instrument/analog_io/analog_io_bring_up.h"
#include "instrument/analog_out/output_replay.h"
#include "instrument/analog_out/play_mode.h"
#include "instrument/devices/device_enumeration_private.h"
#include "instrument/devices/digital_replay.h"
#include "instrument/protocols/protocol_replay.h"

#include <cstdio>
#include <cstring>

namespace {

// The failed open's error for the instrument held when it is not attached, naming it and
// those that are.
[[noreturn]] void raiseHeldNotAttached(int count) {
    // The library's code for an open that found no instrument to open.
    constexpr int noDeviceCode = 1;
    char attached[400];
    describeAttached(count, attached, sizeof attached, 292);
    char text[512];
    std::snprintf(text, sizeof text, "The instrument %s is not attached. Attached: %s.\n",
                  instrument.heldSerial, attached);
    raiseApiErrorText(noDeviceCode, text, 290);
}

// Opens the instrument held, wherever the library now lists it, in its configuration.
HDWF openHeldDevice() {
    int count = attachedDeviceCount(291);
    int index = indexOfSerialNumber(instrument.heldSerial, count, 292);
    if (index < 0) {
        raiseHeldNotAttached(count);
    }
    HDWF handle = 0;
    requireSuccess(openDeviceAt(index, instrument.heldConfiguration, &handle), 290);
    return handle;
}

// Opens the first instrument that opens, in the library's default configuration, and holds
// it from then on; raises the last open's error when none does.
HDWF openFirstFreeDevice() {
    int count = attachedDeviceCount(291);
    if (count == 0) {
        raiseApiErrorText(1, "No device available to open.\n", 290);
    }
    for (int index = 0; index < count; ++index) {
        char serial[deviceTextSize];
        readSerialNumber(index, serial, 292);
        HDWF handle = 0;
        // One held by another program refuses; the next may be free.
        if (openDeviceAt(index, defaultConfiguration, &handle) == 1) {
            std::memcpy(instrument.heldSerial, serial, sizeof instrument.heldSerial);
            instrument.heldConfiguration = defaultConfiguration;
            return handle;
        }
    }
    raiseApiError(290);
}

void reopen(const CallTargets& targets) {
    // Closing all puts the outputs at 0 V, and the bring-up starts them at 0 V in play mode and
    // resets the analog I/O: every level, waveform and node set before is set again once the
    // reopen is done, or on a later call when it fails.
    markSettingsForReplay();
    FDwfDeviceCloseAll();
    instrument.abandonedHandle = 0;
    // A new instrument holds none of a stream's settings; the stored ones are applied below.
    instrument.streamSettingsApplied = false;
    // Closing all ended the old handle, and the library may hand out the same number again. The
    // new handle is kept only once the bring-up is complete: after a failed bring-up the next
    // call's probe (of handle 0, no device) fails, so that call closes the instrument and brings
    // it up anew instead of working on a half-set instrument.
    instrument.deviceHandle = 0;
    // Only the instrument held may be driven: another one attached may be wired to a
    // different circuit, which the held one's settings and output levels could harm.
    HDWF openedHandle = instrument.heldSerial[0] != '\0' ? openHeldDevice() : openFirstFreeDevice();
    enableAnalogIO(openedHandle, supplyEnablesAtBringUp(targets));
    setOutputDefaults(openedHandle);
    instrument.deviceHandle = openedHandle;
    if (instrument.configured) {
        // Until the stored settings are on the new instrument, it counts as not configured.
        instrument.configured = false;
        applyStoredSettingsAndSettle();
    }
}

} // namespace

int openDeviceAt(int index, int configuration, HDWF* handle) {
    if (configuration == defaultConfiguration) {
        return FDwfDeviceOpen(index, handle);
    }
    return FDwfDeviceConfigOpen(index, configuration, handle);
}

void bringUp(HDWF handle) {
    enableAnalogIO(handle, supplyEnablesAtBringUp(noCallTargets));
    setOutputDefaults(handle);
    if (instrument.configured) {
        applyStoredSettingsTo(handle);
    }
}

void markSettingsForReplay() {
    for (int channel = 0; channel < 2; ++channel) {
        OutputSetting& setting = instrument.outputs[channel];
        setting.replayPending = setting.kind != OutputKind::None;
        setting.failedReplays = 0;
        instrument.waveformOnDevice[channel] = false;
    }
    markAioNodesForReplay();
    markDigitalForReplay();
    markProtocolsForReplay();
}

void closeAbandonedDevice() {
    if (instrument.abandonedHandle != 0) {
        // Not tested: an instrument that is gone is closed already.
        FDwfDeviceClose(instrument.abandonedHandle);
        instrument.abandonedHandle = 0;
    }
    SwitchInProgress& pending = instrument.switchInProgress;
    if (pending.active) {
        // The instrument held before was never touched: it is driven again as it was.
        instrument.deviceHandle = pending.previousHandle;
        instrument.streamSettingsApplied = pending.streamSettingsApplied;
        std::memcpy(instrument.outputs, pending.outputs, sizeof instrument.outputs);
        std::memcpy(instrument.waveformOnDevice, pending.waveformOnDevice,
                    sizeof instrument.waveformOnDevice);
        instrument.aioNodes = pending.aioNodes;
        instrument.dio = pending.dio;
        instrument.patterns.replayPending = pending.patternsReplayPending;
        instrument.logic = pending.logic;
        pending.active = false;
    }
}

void ensureDevice(const CallTargets& targets) {
    closeAbandonedDevice();
    if (FDwfAnalogInStatus(instrument.deviceHandle, 0, nullptr) != 1) {
        reopen(targets);
    }
    replayAioNodes(targets); // the supplies before the outputs that drive the circuit
    replayOutputs(targets.outputChannel);
    replayDigital(targets);
    replayProtocols(targets.protocol);
}

// The analog-in operations that run an acquisition: configure, status, data and record status.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_in/acquisition.h"
#include "simulator/analog_in/input_channel.h"
#include "simulator/analog_in/scripted_status.h"
#include "simulator/calls.h"

#include <cstring>

// Runs the scope's acquisition for the caller, from start to readout. Configure starts or stops
// it, and a status with readData set makes one fetch into the device's acquisition. The data and
// record calls then only read what that fetch left, so a caller asks for a status first and reads
// the samples and counts afterwards. Each call returns 0 if beginCall refuses it or a check fails.
int FDwfAnalogInConfigure(HDWF handle, int reconfigure, int start) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInConfigure, "%d, %d, %d", handle, reconfigure, start)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    if (start != 0 && start != 1) {
        return fail(ERROR_PARAMETER);
    }
    // Settings apply at once (as with auto-configure), so reconfigure changes nothing here.
    if (start == 1) {
        startAcquisition(*device);
    } else {
        stopAcquisition(*device);
    }
    return succeed();
}

int FDwfAnalogInStatus(HDWF handle, int readData, DwfState* state) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatus, "%d, %d, %s", handle, readData, pointerArgument(state))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // Cleared first so that only a fetch made by this very call can leave a state here;
    // takeRecordFetch sets it at the chunk a test chose.
    simulator.pendingShownState = -1;
    if (readData != 0) {
        fetchAcquisition(*device);
    }
    // Runs even when readData is 0 or state is null, because the countdown counts calls and not
    // reads. A scripted state wins over one the fetch left, and -1 keeps the latter.
    int scripted = scriptedStatusState();
    simulator.pendingShownState = scripted >= 0 ? scripted : simulator.pendingShownState;
    if (state) {
        *state = simulator.pendingShownState >= 0
                     ? static_cast<DwfState>(simulator.pendingShownState)
                     : acquisitionStateCode(device->acquisition);
    }
    simulator.pendingShownState = -1;
    return succeed();
}

int FDwfAnalogInStatusData(HDWF handle, int channel, double* volts, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusData, "%d, %d, %s, %d", handle, channel, pointerArgument(volts),
                   count)) {
        return 0;
    }
    const std::vector<double>* fetched = fetchedRange(handle, channel, volts, 0, count);
    if (!fetched) {
        return 0;
    }
    // With a count of 0 volts may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (count > 0) {
        memcpy(volts, fetched->data(), static_cast<size_t>(count) * sizeof(double));
    }
    return succeed();
}

int FDwfAnalogInStatusRecord(HDWF handle, int* available, int* lost, int* corrupted) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusRecord, "%d, %s, %s, %s", handle, pointerArgument(available),
                   pointerArgument(lost), pointerArgument(corrupted))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // Reading does not clear the chunk, so repeated calls give the same counts until another
    // fetch.
    const RecordChunk& chunk = device->acquisition.lastChunk;
    if (available) {
        *available = chunk.available;
    }
    if (lost) {
        *lost = chunk.lost;
    }
    if (corrupted) {
        *corrupted = chunk.corrupted;
    }
    return succeed();
}

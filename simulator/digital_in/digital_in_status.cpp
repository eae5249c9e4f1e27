// The logic analyzer's operations that run an acquisition: configure, status, the status
// counts, data (in the sample format's bytes: 8 bits hold DIO 0-7, 32 bits DIO 0-15 in the low
// half) and record status.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/digital_in/logic_acquisition.h"

#include <cstring>

namespace {

// Reads one figure from the acquisition through the given function, without fetching. The figures
// therefore rest on what startLogic, stopLogic and the last fetching FDwfDigitalInStatus left
// behind, and a caller polls the status first and asks for counts afterwards.
int reportCount(Operation operation, HDWF hdwf, int* out, int (*count)(const LogicAcquisition&)) {
    if (!beginCall(operation, "%d, %s", hdwf, pointerArgument(out))) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    if (!out) {
        return fail(ERROR_PARAMETER);
    }
    *out = count(device->digital.acquisition);
    return succeed();
}

// searchTrigger sets this flag when the timeout's sample is reached with no trigger found; the
// next start clears it.
int autoTriggered(const LogicAcquisition& acquisition) {
    return acquisition.autoTriggered ? 1 : 0;
}

// Copies samples [first, first + countBytes / bytes) of the last fetch in the sample format.
int copySamples(Device& device, void* data, int first, int countBytes) {
    const LogicAcquisition& acquisition = device.digital.acquisition;
    // The format comes from the settings copied at the start, so changing it afterwards does not
    // alter how the samples already taken are laid out.
    size_t bytes = static_cast<size_t>(acquisition.settings.sampleFormat / 8);
    // Negative numbers must be ruled out before the casts to size_t, which would turn them into
    // huge counts. A null buffer is accepted for zero bytes, and a part of a sample is refused: 7
    // bytes do not divide into 16-bit samples.
    if (countBytes < 0 || first < 0 || (!data && countBytes > 0) ||
        static_cast<size_t>(countBytes) % bytes != 0) {
        return fail(ERROR_PARAMETER);
    }
    size_t count = static_cast<size_t>(countBytes) / bytes;
    // A request beyond the fetched samples is refused whole, not shortened. With 4096 fetched,
    // first 4000 and 200 bytes of 16-bit samples reach 4100, so nothing is copied.
    if (static_cast<size_t>(first) + count > acquisition.fetched.size()) {
        return fail(ERROR_PARAMETER);
    }
    unsigned char* out = static_cast<unsigned char*>(data);
    for (size_t i = 0; i < count; ++i) {
        uint32_t word = acquisition.fetched[static_cast<size_t>(first) + i];
        // The low byte goes first whatever the host's byte order: 0x1234 becomes 0x34, 0x12 in 16
        // bits and just 0x34 in 8 bits.
        for (size_t b = 0; b < bytes; ++b) {
            out[i * bytes + b] = static_cast<unsigned char>(word >> (8 * b));
        }
    }
    return succeed();
}

} // namespace

int FDwfDigitalInConfigure(HDWF hdwf, int reconfigure, int start) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInConfigure, "%d, %d, %d", hdwf, reconfigure, start)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    if (start != 0 && start != 1) {
        return fail(ERROR_PARAMETER);
    }
    // Only start decides what happens; reconfigure is passed to beginCall and not used further. A
    // start discards the previous acquisition with its samples, while a stop keeps a finished one.
    if (start == 1) {
        startLogic(*device);
    } else {
        stopLogic(*device);
    }
    return succeed();
}

int FDwfDigitalInStatus(HDWF hdwf, int readData, unsigned char* state) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInStatus, "%d, %d, %s", hdwf, readData, pointerArgument(state))) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // The fetch moves virtual time and the phase on, so it must precede the state below. With
    // readData 0 the state is the one the last fetch, start or stop left.
    if (readData != 0) {
        fetchLogic(*device);
    }
    if (state) {
        *state = logicStateCode(device->digital.acquisition);
    }
    return succeed();
}

int FDwfDigitalInStatusSamplesLeft(HDWF hdwf, int* samples) {
    SIMULATOR_LOCKED;
    return reportCount(OP_DigitalInStatusSamplesLeft, hdwf, samples, logicSamplesLeft);
}

int FDwfDigitalInStatusSamplesValid(HDWF hdwf, int* samples) {
    SIMULATOR_LOCKED;
    return reportCount(OP_DigitalInStatusSamplesValid, hdwf, samples, logicSamplesValid);
}

int FDwfDigitalInStatusIndexWrite(HDWF hdwf, int* index) {
    SIMULATOR_LOCKED;
    return reportCount(OP_DigitalInStatusIndexWrite, hdwf, index, logicIndexWrite);
}

int FDwfDigitalInStatusAutoTriggered(HDWF hdwf, int* triggered) {
    SIMULATOR_LOCKED;
    return reportCount(OP_DigitalInStatusAutoTriggered, hdwf, triggered, autoTriggered);
}

int FDwfDigitalInStatusData(HDWF hdwf, void* data, int countBytes) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInStatusData, "%d, %s, %d", hdwf, pointerArgument(data), countBytes)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    // The samples are those of the last fetch. In record mode each fetch replaces them, so they
    // must be copied before the next status that reads data.
    return device ? copySamples(*device, data, 0, countBytes) : 0;
}

int FDwfDigitalInStatusData2(HDWF hdwf, void* data, int firstSample, int countBytes) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInStatusData2, "%d, %s, %d, %d", hdwf, pointerArgument(data),
                   firstSample, countBytes)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    // The start counts samples but the length counts bytes: first 100 in 16-bit format skips 200
    // bytes of data.
    return device ? copySamples(*device, data, firstSample, countBytes) : 0;
}

int FDwfDigitalInStatusRecord(HDWF hdwf, int* available, int* lost, int* corrupted) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalInStatusRecord, "%d, %s, %s, %s", hdwf, pointerArgument(available),
                   pointerArgument(lost), pointerArgument(corrupted))) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // These figures belong to the last fetch, not to the whole record, so a caller adds them up
    // itself. The lost samples came just before the available ones.
    const LogicAcquisition& acquisition = device->digital.acquisition;
    if (available) {
        *available = acquisition.lastAvailable;
    }
    if (lost) {
        *lost = acquisition.lastLost;
    }
    if (corrupted) {
        *corrupted = acquisition.lastCorrupted;
    }
    return succeed();
}

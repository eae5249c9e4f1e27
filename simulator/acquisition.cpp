// The analog-in acquisition engine (not yet measuring: every start completes at once with
// zero samples).
#include "simulator/exported.h"

#include "simulator/acquisition.h"

void startAcquisition(Device& device) {
    Acquisition& acquisition = device.acquisition;
    acquisition.settings = device.analogIn;
    acquisition.phase = PHASE_DONE;
    for (int channel = 0; channel < kInputChannels; ++channel) {
        acquisition.fetched[channel].assign(static_cast<size_t>(device.analogIn.bufferSize), 0.0);
    }
}

void stopAcquisition(Device& device) {
    device.acquisition.phase = PHASE_IDLE;
}

void fetchAcquisition(Device&) {}

unsigned char acquisitionStateCode(const Acquisition& acquisition) {
    switch (acquisition.phase) {
    case PHASE_CONFIGURING:
        return 4;
    case PHASE_PREFILLING:
        return 5;
    case PHASE_ARMED:
        return 1;
    case PHASE_RUNNING:
        return 3;
    case PHASE_DONE:
        return 2;
    default:
        return 0;
    }
}

// The checks of a call on one analog-in channel and of the part of its last fetch it reads.
#include "simulator/analog_in/input_channel.h"

#include "simulator/calls.h"

Device* inputChannelDevice(HDWF handle, int channel) {
    Device* device = answeringDevice(handle);
    if (!device) {
        return nullptr;
    }
    if (channel < 0 || channel >= kInputChannels) {
        fail(ERROR_CHANNEL);
        return nullptr;
    }
    return device;
}

const std::vector<double>* fetchedRange(HDWF handle, int channel, const void* out, int first,
                                        int count) {
    Device* device = inputChannelDevice(handle, channel);
    if (!device) {
        return nullptr;
    }
    const std::vector<double>& fetched = device->acquisition.fetched[channel];
    if (first < 0 || count < 0 ||
        static_cast<size_t>(first) + static_cast<size_t>(count) > fetched.size() ||
        (!out && count > 0)) {
        fail(ERROR_PARAMETER);
        return nullptr;
    }
    return &fetched;
}

// The outputs' play mode, as a newly opened instrument's bring-up sets it.
#include "instrument/analog_out/play_mode.h"

#include "errors/errors.h"
#include "platform/dwf_codes.h"

namespace {

// The outputs' state, asked between the steps of the setup; neither result is needed.
void queryOutputStatus(HDWF handle) {
    DwfState state = 0;
    int free = 0;
    int lost = 0;
    int corrupted = 0;
    FDwfAnalogOutStatus(handle, 0, &state);
    FDwfAnalogOutNodePlayStatus(handle, 0, carrierNode, &free, &lost, &corrupted);
}

} // namespace

void setOutputDefaults(HDWF handle) {
    FDwfDeviceAutoConfigureSet(handle, 1);
    requireSuccess(FDwfAnalogOutNodeEnableSet(handle, allChannels, carrierNode, 1), 642);
    requireSuccess(FDwfAnalogOutNodeFunctionSet(handle, allChannels, carrierNode, playFunction),
                   645);
    requireSuccess(
        FDwfAnalogOutNodeFrequencySet(handle, allChannels, carrierNode, outputSampleRate), 650);
    requireSuccess(FDwfAnalogOutNodeAmplitudeSet(handle, allChannels, carrierNode, outputAmplitude),
                   653);
    requireSuccess(FDwfAnalogOutNodeOffsetSet(handle, allChannels, carrierNode, 0.0), 656);
    requireSuccess(FDwfAnalogOutRepeatSet(handle, allChannels, 0), 659);
    queryOutputStatus(handle);
    double silence = 0.0;
    requireSuccess(FDwfAnalogOutNodeDataSet(handle, 1, carrierNode, &silence, 1), 667);
    queryOutputStatus(handle);
    requireSuccess(FDwfAnalogOutConfigure(handle, allChannels, 1), 675);
    queryOutputStatus(handle);
}

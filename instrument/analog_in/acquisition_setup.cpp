// The acquisition's setup sequence: channels, rate, buffer and mode, then the trigger.
#include "instrument/analog_in/acquisition_setup.h"

#include "errors/errors.h"
#include "platform/dwf_codes.h"

namespace {

constexpr unsigned char noTrigger = 0;
constexpr double triggerAutoTimeoutSeconds = 10.0;
constexpr int edgeTrigger = 0;
constexpr double triggerHysteresisVolts = 0.1;

} // namespace

void programAnalogIn(HDWF handle, AcquisitionSettings settings) {
    requireSuccess(FDwfAnalogInChannelEnableSet(handle, allChannels, 1), 562);
    requireSuccess(FDwfAnalogInChannelFilterSet(handle, allChannels, settings.filter), 566);
    requireSuccess(FDwfAnalogInChannelRangeSet(handle, allChannels, settings.inputRange), 570);
    requireSuccess(FDwfAnalogInFrequencySet(handle, settings.sampleRate), 581);
    int maxBuffer = 0;
    requireSuccess(FDwfAnalogInBufferSizeInfo(handle, nullptr, &maxBuffer), 585);
    requireSuccess(FDwfAnalogInTriggerSourceSet(handle, noTrigger), 589);
    requireSuccess(FDwfAnalogInChannelOffsetSet(handle, allChannels, 0.0), 593);

    if (settings.sampleCount > maxBuffer) {
        requireSuccess(FDwfAnalogInBufferSizeSet(handle, maxBuffer), 599);
        requireSuccess(FDwfAnalogInAcquisitionModeSet(handle, recordMode), 603);
        // The instrument divides its clock, so the rate it set differs from the rate asked.
        double actualRate = 0.0;
        requireSuccess(FDwfAnalogInFrequencyGet(handle, &actualRate), 607);
        double recordSeconds = static_cast<double>(settings.sampleCount) / actualRate;
        requireSuccess(FDwfAnalogInRecordLengthSet(handle, recordSeconds), 610);
    } else {
        requireSuccess(FDwfAnalogInBufferSizeSet(handle, settings.sampleCount), 616);
        requireSuccess(FDwfAnalogInAcquisitionModeSet(handle, singleMode), 619);
    }
}

void programTrigger(HDWF handle, AcquisitionSettings settings) {
    requireSuccess(FDwfAnalogInTriggerSourceSet(handle, settings.triggerSource), 698);
    requireSuccess(FDwfAnalogInTriggerAutoTimeoutSet(handle, triggerAutoTimeoutSeconds), 700);
    requireSuccess(FDwfAnalogInTriggerHoldOffSet(handle, 0.0), 702);
    requireSuccess(FDwfAnalogInTriggerTypeSet(handle, edgeTrigger), 704);
    requireSuccess(FDwfAnalogInTriggerChannelSet(handle, settings.triggerChannel), 706);
    requireSuccess(FDwfAnalogInTriggerConditionSet(handle, settings.triggerCondition), 708);
    requireSuccess(FDwfAnalogInTriggerLevelSet(handle, settings.triggerLevel), 710);
    requireSuccess(FDwfAnalogInTriggerHysteresisSet(handle, triggerHysteresisVolts), 712);
}

void applySettings(HDWF handle, AcquisitionSettings settings) {
    programAnalogIn(handle, settings);
    programTrigger(handle, settings);
}

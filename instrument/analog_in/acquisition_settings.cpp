// Equality of acquisition settings records.
#include "instrument/analog_in/acquisition_settings.h"

bool settingsEqual(AcquisitionSettings left, AcquisitionSettings right) {
    return left.sampleRate == right.sampleRate && left.triggerLevel == right.triggerLevel &&
           left.inputRange == right.inputRange && left.sampleCount == right.sampleCount &&
           left.filter == right.filter && left.triggerChannel == right.triggerChannel &&
           left.triggerCondition == right.triggerCondition &&
           left.triggerSource == right.triggerSource;
}

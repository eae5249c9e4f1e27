/* The library's analog-in (scope) calls that scopegate does not make (those it makes are in
   platform/dwf.h), as the simulator exports them, with the types of the library's
   documentation. */
#pragma once

#include "platform/dwf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Gives C and C++ callers the scope functions that report limits, change settings and hand over
   captured samples. Settings come in families: an Info form tells what is possible, a Set form
   takes a value and a Get form writes the setting through a pointer. The Status forms describe an
   acquisition instead, and samples come from the last status read, so a client polls first and
   fetches after. The device handle comes first and ties the calls together. C linkage keeps
   parameter types out of the symbol, so callers built against a different signature still link and
   must be rebuilt. */
int FDwfAnalogInReset(HDWF handle);
int FDwfAnalogInTriggerForce(HDWF handle);
int FDwfAnalogInStatusSamplesLeft(HDWF handle, int* samplesLeft);
int FDwfAnalogInStatusSamplesValid(HDWF handle, int* samplesValid);
/* In a screen scan the writing wraps round the buffer, and this index separates the passes: with
   1000 samples and index 300, samples 0 to 299 belong to the current pass and the rest to the one
   before. */
int FDwfAnalogInStatusIndexWrite(HDWF handle, int* indexWrite);
int FDwfAnalogInStatusAutoTriggered(HDWF handle, int* autoTriggered);
/* C linkage has no overloads, so the form with a start offset needs its own name. With first 100
   and count 50 it covers samples 100 to 149, and volts must have room for 50 doubles, not 150. */
int FDwfAnalogInStatusData2(HDWF handle, int channel, double* volts, int first, int count);
/* Codes are raw converter values rather than volts, so turning them into volts takes the channel's
   range and offset as well. The buffer holds count shorts, a quarter of the bytes that doubles
   need. */
int FDwfAnalogInStatusData16(HDWF handle, int channel, short* codes, int first, int count);
int FDwfAnalogInStatusNoise(HDWF handle, int channel, double* minimum, double* maximum, int count);
/* The two arrays are filled in parallel and need count elements apiece. Both first and count are
   int, so the compiler does not notice when they are swapped. */
int FDwfAnalogInStatusNoise2(HDWF handle, int channel, double* minimum, double* maximum, int first,
                             int count);
int FDwfAnalogInStatusSample(HDWF handle, int channel, double* volts);
/* The moment is whole seconds plus a fraction, tick / ticksPerSecond: 25000000 of 100000000 adds
   0.25 s. Divide in floating point, since unsigned division would give 0. */
int FDwfAnalogInStatusTime(HDWF handle, unsigned int* secondsUtc, unsigned int* tick,
                           unsigned int* ticksPerSecond);
int FDwfAnalogInRecordLengthGet(HDWF handle, double* seconds);
int FDwfAnalogInCounterInfo(HDWF handle, double* countMaximum, double* secondsMaximum);
int FDwfAnalogInCounterSet(HDWF handle, double seconds);
int FDwfAnalogInCounterGet(HDWF handle, double* seconds);
int FDwfAnalogInCounterStatus(HDWF handle, double* count, double* hertz, int* tick);
int FDwfAnalogInFrequencyInfo(HDWF handle, double* minimum, double* maximum);
int FDwfAnalogInBitsInfo(HDWF handle, int* bits);
int FDwfAnalogInBufferSizeGet(HDWF handle, int* size);
int FDwfAnalogInBuffersInfo(HDWF handle, int* maximum);
int FDwfAnalogInBuffersSet(HDWF handle, int buffers);
int FDwfAnalogInBuffersGet(HDWF handle, int* buffers);
int FDwfAnalogInBuffersStatus(HDWF handle, int* buffers);
int FDwfAnalogInNoiseSizeInfo(HDWF handle, int* maximum);
int FDwfAnalogInNoiseSizeSet(HDWF handle, int size);
int FDwfAnalogInNoiseSizeGet(HDWF handle, int* size);
/* The answer is a set, with bit k standing for mode k: a value of 5 has bits 0 and 2, so modes 0
   and 2 are offered. The filter and coupling queries below answer the same way. */
int FDwfAnalogInAcquisitionModeInfo(HDWF handle, int* modes);

int FDwfAnalogInChannelCount(HDWF handle, int* channels);
int FDwfAnalogInChannelEnableGet(HDWF handle, int channel, int* enable);
int FDwfAnalogInChannelFilterInfo(HDWF handle, int* filters);
int FDwfAnalogInChannelFilterGet(HDWF handle, int channel, int* filter);
/* Here steps is a count of settings, not the distance between two of them, although it is a double
   like the voltages beside it. */
int FDwfAnalogInChannelRangeInfo(HDWF handle, double* minimum, double* maximum, double* steps);
/* As a parameter, ranges is a plain pointer, and the 32 is not checked by the compiler. The caller
   has to provide all 32 doubles even if steps comes back smaller, and should read just the first
   steps entries. */
int FDwfAnalogInChannelRangeSteps(HDWF handle, double ranges[32], int* steps);
int FDwfAnalogInChannelRangeGet(HDWF handle, int channel, double* volts);
int FDwfAnalogInChannelOffsetInfo(HDWF handle, double* minimum, double* maximum, double* steps);
int FDwfAnalogInChannelOffsetGet(HDWF handle, int channel, double* volts);
/* The factor is the probe's ratio, by which readings are scaled: at 10, an input of 0.3 V is
   reported as 3 V. */
int FDwfAnalogInChannelAttenuationSet(HDWF handle, int channel, double attenuation);
int FDwfAnalogInChannelAttenuationGet(HDWF handle, int channel, double* attenuation);
int FDwfAnalogInChannelBandwidthSet(HDWF handle, int channel, double hertz);
int FDwfAnalogInChannelBandwidthGet(HDWF handle, int channel, double* hertz);
int FDwfAnalogInChannelImpedanceSet(HDWF handle, int channel, double ohms);
int FDwfAnalogInChannelImpedanceGet(HDWF handle, int channel, double* ohms);
int FDwfAnalogInChannelCouplingInfo(HDWF handle, int* couplings);
int FDwfAnalogInChannelCouplingSet(HDWF handle, int channel, int coupling);
int FDwfAnalogInChannelCouplingGet(HDWF handle, int channel, int* coupling);

int FDwfAnalogInTriggerSourceInfo(HDWF handle, int* sources);
/* The source is one byte, unlike the int slope and type settings. The pointer must lead to an
   unsigned char: in an int, the other three bytes would keep their old contents. */
int FDwfAnalogInTriggerSourceGet(HDWF handle, unsigned char* source);
int FDwfAnalogInTriggerPositionInfo(HDWF handle, double* minimum, double* maximum, double* steps);
/* Position is a time in seconds, whereas the logic analyzer counts its trigger position in
   samples. At 1 MHz, 1000 samples correspond to 0.001 here. */
int FDwfAnalogInTriggerPositionSet(HDWF handle, double seconds);
int FDwfAnalogInTriggerPositionGet(HDWF handle, double* seconds);
int FDwfAnalogInTriggerPositionStatus(HDWF handle, double* seconds);
int FDwfAnalogInTriggerAutoTimeoutInfo(HDWF handle, double* minimum, double* maximum,
                                       double* steps);
int FDwfAnalogInTriggerAutoTimeoutGet(HDWF handle, double* seconds);
int FDwfAnalogInTriggerHoldOffInfo(HDWF handle, double* minimum, double* maximum, double* steps);
int FDwfAnalogInTriggerHoldOffGet(HDWF handle, double* seconds);
int FDwfAnalogInTriggerTypeInfo(HDWF handle, int* types);
int FDwfAnalogInTriggerTypeGet(HDWF handle, int* type);
int FDwfAnalogInTriggerChannelInfo(HDWF handle, int* minimum, int* maximum);
int FDwfAnalogInTriggerChannelGet(HDWF handle, int* channel);
int FDwfAnalogInTriggerFilterInfo(HDWF handle, int* filters);
int FDwfAnalogInTriggerFilterSet(HDWF handle, int filter);
int FDwfAnalogInTriggerFilterGet(HDWF handle, int* filter);
int FDwfAnalogInTriggerLevelInfo(HDWF handle, double* minimum, double* maximum, double* steps);
int FDwfAnalogInTriggerLevelGet(HDWF handle, double* volts);
int FDwfAnalogInTriggerHysteresisInfo(HDWF handle, double* minimum, double* maximum, double* steps);
int FDwfAnalogInTriggerHysteresisGet(HDWF handle, double* volts);
int FDwfAnalogInTriggerConditionInfo(HDWF handle, int* conditions);
int FDwfAnalogInTriggerConditionGet(HDWF handle, int* slope);
int FDwfAnalogInTriggerLengthInfo(HDWF handle, double* minimum, double* maximum, double* steps);
/* The length works together with the length condition below, which decides how a pulse's duration
   is compared with it, so the two need setting as a pair. */
int FDwfAnalogInTriggerLengthSet(HDWF handle, double seconds);
int FDwfAnalogInTriggerLengthGet(HDWF handle, double* seconds);
int FDwfAnalogInTriggerLengthConditionInfo(HDWF handle, int* conditions);
int FDwfAnalogInTriggerLengthConditionSet(HDWF handle, int condition);
int FDwfAnalogInTriggerLengthConditionGet(HDWF handle, int* condition);
int FDwfAnalogInSamplingSourceSet(HDWF handle, unsigned char source);
int FDwfAnalogInSamplingSourceGet(HDWF handle, unsigned char* source);
int FDwfAnalogInSamplingSlopeSet(HDWF handle, int slope);
int FDwfAnalogInSamplingSlopeGet(HDWF handle, int* slope);
int FDwfAnalogInSamplingDelaySet(HDWF handle, double seconds);
int FDwfAnalogInSamplingDelayGet(HDWF handle, double* seconds);

#ifdef __cplusplus
}
#endif

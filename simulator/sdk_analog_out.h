/* The library's analog-out (wavegen) calls that scopegate does not make (those it makes are in
   platform/dwf.h), as the simulator exports them, with the types of the library's
   documentation; the older carrier-only forms (FDwfAnalogOutEnableSet ...) last. */
#pragma once

#include "platform/dwf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Gives C and C++ callers the wavegen functions that configure an output channel, read its
   settings back and follow its progress. A call picks its target by device handle and channel, and
   the Node forms add a node index, since a channel's carrier and its modulators have separate
   function, frequency, amplitude and offset. The run, wait and repeat settings shape the sequence
   played after a trigger, while RunStatus and RepeatStatus tell how much of it is left. The later
   calls without a node index reach the same carrier settings as the Node forms, so the last one
   written wins. */
int FDwfAnalogOutCount(HDWF handle, int* channels);
int FDwfAnalogOutMasterSet(HDWF handle, int channel, int master);
int FDwfAnalogOutMasterGet(HDWF handle, int channel, int* master);
int FDwfAnalogOutTriggerSourceSet(HDWF handle, int channel, unsigned char source);
int FDwfAnalogOutTriggerSourceGet(HDWF handle, int channel, unsigned char* source);
int FDwfAnalogOutTriggerSlopeSet(HDWF handle, int channel, int slope);
int FDwfAnalogOutTriggerSlopeGet(HDWF handle, int channel, int* slope);
int FDwfAnalogOutRunInfo(HDWF handle, int channel, double* minimum, double* maximum);
int FDwfAnalogOutRunGet(HDWF handle, int channel, double* seconds);
int FDwfAnalogOutRunStatus(HDWF handle, int channel, double* seconds);
int FDwfAnalogOutWaitInfo(HDWF handle, int channel, double* minimum, double* maximum);
/* The wait comes between the trigger and the start of the run, and is part of what a repeat goes
   through again when the trigger is repeated too. */
int FDwfAnalogOutWaitSet(HDWF handle, int channel, double seconds);
int FDwfAnalogOutWaitGet(HDWF handle, int channel, double* seconds);
int FDwfAnalogOutRepeatInfo(HDWF handle, int channel, int* minimum, int* maximum);
int FDwfAnalogOutRepeatGet(HDWF handle, int channel, int* repeat);
/* This counts down while the output runs, unlike RepeatGet, which returns the configured number
   and stays the same. */
int FDwfAnalogOutRepeatStatus(HDWF handle, int channel, int* repeatsLeft);
/* Decides whether repeats wait for a new trigger. With repeat 3 and this set, three triggers are
   needed; when clear, one trigger starts the whole series. */
int FDwfAnalogOutRepeatTriggerSet(HDWF handle, int channel, int repeatTrigger);
int FDwfAnalogOutRepeatTriggerGet(HDWF handle, int channel, int* repeatTrigger);
int FDwfAnalogOutLimitationInfo(HDWF handle, int channel, double* minimum, double* maximum);
int FDwfAnalogOutLimitationSet(HDWF handle, int channel, double limit);
int FDwfAnalogOutLimitationGet(HDWF handle, int channel, double* limit);
int FDwfAnalogOutModeSet(HDWF handle, int channel, int mode);
int FDwfAnalogOutModeGet(HDWF handle, int channel, int* mode);
int FDwfAnalogOutIdleInfo(HDWF handle, int channel, int* idles);
int FDwfAnalogOutIdleGet(HDWF handle, int channel, int* idle);
int FDwfAnalogOutNodeInfo(HDWF handle, int channel, int* nodes);
int FDwfAnalogOutNodeEnableGet(HDWF handle, int channel, int node, int* enable);
/* The mask is unsigned because function codes reach 31, the code for play: bit 31 is 2147483648,
   too large for a signed 32-bit int. The function itself travels as a single byte. */
int FDwfAnalogOutNodeFunctionInfo(HDWF handle, int channel, int node, unsigned int* functions);
int FDwfAnalogOutNodeFunctionGet(HDWF handle, int channel, int node, unsigned char* function);
int FDwfAnalogOutNodeFrequencyGet(HDWF handle, int channel, int node, double* hertz);
int FDwfAnalogOutNodeAmplitudeGet(HDWF handle, int channel, int node, double* volts);
int FDwfAnalogOutNodeOffsetGet(HDWF handle, int channel, int node, double* volts);
int FDwfAnalogOutNodeSymmetryInfo(HDWF handle, int channel, int node, double* minimum,
                                  double* maximum);
/* Symmetry is a percentage, not a fraction: a quarter is 25, not 0.25. For a square wave it is the
   duty cycle. */
int FDwfAnalogOutNodeSymmetryGet(HDWF handle, int channel, int node, double* percent);
int FDwfAnalogOutNodePhaseInfo(HDWF handle, int channel, int node, double* minimum,
                               double* maximum);
/* Phase is in degrees, so a quarter period is 90. A caller that computes in radians has to convert
   first. */
int FDwfAnalogOutNodePhaseGet(HDWF handle, int channel, int node, double* degrees);
int FDwfAnalogOutCustomAMFMEnableSet(HDWF handle, int channel, int enable);
int FDwfAnalogOutCustomAMFMEnableGet(HDWF handle, int channel, int* enable);
int FDwfAnalogOutReset(HDWF handle, int channel);

int FDwfAnalogOutTriggerSourceInfo(HDWF handle, int channel, int* sources);
int FDwfAnalogOutEnableSet(HDWF handle, int channel, int enable);
int FDwfAnalogOutEnableGet(HDWF handle, int channel, int* enable);
/* Same mask as the Node form, without the node index: bit k stands for function code k, and the
   variable must be unsigned int. */
int FDwfAnalogOutFunctionInfo(HDWF handle, int channel, unsigned int* functions);
int FDwfAnalogOutFunctionSet(HDWF handle, int channel, unsigned char function);
int FDwfAnalogOutFunctionGet(HDWF handle, int channel, unsigned char* function);
int FDwfAnalogOutFrequencyInfo(HDWF handle, int channel, double* minimum, double* maximum);
int FDwfAnalogOutFrequencySet(HDWF handle, int channel, double hertz);
int FDwfAnalogOutFrequencyGet(HDWF handle, int channel, double* hertz);
int FDwfAnalogOutAmplitudeInfo(HDWF handle, int channel, double* minimum, double* maximum);
int FDwfAnalogOutAmplitudeSet(HDWF handle, int channel, double volts);
int FDwfAnalogOutAmplitudeGet(HDWF handle, int channel, double* volts);
int FDwfAnalogOutOffsetInfo(HDWF handle, int channel, double* minimum, double* maximum);
int FDwfAnalogOutOffsetSet(HDWF handle, int channel, double volts);
int FDwfAnalogOutOffsetGet(HDWF handle, int channel, double* volts);
int FDwfAnalogOutSymmetryInfo(HDWF handle, int channel, double* minimum, double* maximum);
int FDwfAnalogOutSymmetrySet(HDWF handle, int channel, double percent);
int FDwfAnalogOutSymmetryGet(HDWF handle, int channel, double* percent);
int FDwfAnalogOutPhaseInfo(HDWF handle, int channel, double* minimum, double* maximum);
int FDwfAnalogOutPhaseSet(HDWF handle, int channel, double degrees);
int FDwfAnalogOutPhaseGet(HDWF handle, int channel, double* degrees);
int FDwfAnalogOutDataInfo(HDWF handle, int channel, int* minimum, int* maximum);
/* Samples are normalized to the range -1 to 1 and scaled by amplitude and offset: with 2 V
   amplitude and 1 V offset, a sample of 0.5 gives 1 + 2 * 0.5 = 2 V. The pointer is not const, so
   a C++ caller with a const array needs a cast or a copy. */
int FDwfAnalogOutDataSet(HDWF handle, int channel, double* samples, int count);
/* Poll this before sending more play data: free is the room for new samples, while lost and
   corrupted tell that the stream was not fed in time. */
int FDwfAnalogOutPlayStatus(HDWF handle, int channel, int* free, int* lost, int* corrupted);
/* Keep count within the free figure of the last PlayStatus: with 4096 free and 10000 samples to
   go, send 4096 and leave 5904 for later rounds. */
int FDwfAnalogOutPlayData(HDWF handle, int channel, double* samples, int count);

#ifdef __cplusplus
}
#endif

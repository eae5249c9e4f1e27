/* The library's digital calls that the simulator exports: static I/O, the logic analyzer and
   the pattern generator, with the types of the library's binary interface (every call returns
   1 on success, 0 on failure; masks have bit k for DIO k). Written from the library's public
   reference manual. */
#pragma once

#include "platform/dwf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Static I/O. */
int FDwfDigitalIOReset(HDWF hdwf);
int FDwfDigitalIOConfigure(HDWF hdwf);
/* Takes the snapshot that InputStatus hands out, so call it before each fresh reading; otherwise
   the levels are those of the earlier snapshot. */
int FDwfDigitalIOStatus(HDWF hdwf);
int FDwfDigitalIOOutputEnableInfo(HDWF hdwf, unsigned int* mask);
/* The mask replaces the whole set of driven pins. To drive DIO 0 and DIO 3 pass 1 + 8 = 9; adding
   DIO 1 later means passing 11, not 2. */
int FDwfDigitalIOOutputEnableSet(HDWF hdwf, unsigned int mask);
int FDwfDigitalIOOutputEnableGet(HDWF hdwf, unsigned int* mask);
int FDwfDigitalIOOutputInfo(HDWF hdwf, unsigned int* mask);
int FDwfDigitalIOOutputSet(HDWF hdwf, unsigned int levels);
int FDwfDigitalIOOutputGet(HDWF hdwf, unsigned int* levels);
int FDwfDigitalIOInputInfo(HDWF hdwf, unsigned int* mask);
int FDwfDigitalIOInputStatus(HDWF hdwf, unsigned int* levels);

/* The logic analyzer. */
int FDwfDigitalInReset(HDWF hdwf);
int FDwfDigitalInConfigure(HDWF hdwf, int reconfigure, int start);
/* With readData 0 just the state is refreshed, which keeps polling cheap. Ask for data before
   calling the StatusData forms. */
int FDwfDigitalInStatus(HDWF hdwf, int readData, unsigned char* state);
int FDwfDigitalInStatusSamplesLeft(HDWF hdwf, int* samples);
int FDwfDigitalInStatusSamplesValid(HDWF hdwf, int* samples);
int FDwfDigitalInStatusIndexWrite(HDWF hdwf, int* index);
int FDwfDigitalInStatusAutoTriggered(HDWF hdwf, int* autoTriggered);
/* The size is in bytes, so it depends on the sample format: 1000 samples of 16 bits need
   countBytes 2000. */
int FDwfDigitalInStatusData(HDWF hdwf, void* data, int countBytes);
/* Mixed units: firstSample counts samples, countBytes counts bytes. At 16 bits, firstSample 100
   with countBytes 200 covers samples 100 to 199. */
int FDwfDigitalInStatusData2(HDWF hdwf, void* data, int firstSample, int countBytes);
/* In record mode, read these counts after each status and before fetching, since available tells
   how many samples may be taken. */
int FDwfDigitalInStatusRecord(HDWF hdwf, int* available, int* lost, int* corrupted);
int FDwfDigitalInInternalClockInfo(HDWF hdwf, double* hertz);
int FDwfDigitalInClockSourceSet(HDWF hdwf, int source);
int FDwfDigitalInDividerInfo(HDWF hdwf, unsigned int* largest);
/* The sample rate is the internal clock divided by this: 100 MHz with divider 100 gives 1 MHz.
   Take the clock from InternalClockInfo rather than assuming it. */
int FDwfDigitalInDividerSet(HDWF hdwf, unsigned int divider);
int FDwfDigitalInDividerGet(HDWF hdwf, unsigned int* divider);
int FDwfDigitalInBitsInfo(HDWF hdwf, int* bits);
/* Changing the width changes the bytes per sample, so buffers and countBytes have to be worked out
   again: 1000 samples take 2000 bytes at 16 bits and 4000 at 32. */
int FDwfDigitalInSampleFormatSet(HDWF hdwf, int bits);
int FDwfDigitalInSampleFormatGet(HDWF hdwf, int* bits);
int FDwfDigitalInBufferSizeInfo(HDWF hdwf, int* largest);
int FDwfDigitalInBufferSizeSet(HDWF hdwf, int size);
int FDwfDigitalInBufferSizeGet(HDWF hdwf, int* size);
int FDwfDigitalInSampleModeSet(HDWF hdwf, int mode);
int FDwfDigitalInAcquisitionModeSet(HDWF hdwf, int mode);
int FDwfDigitalInAcquisitionModeGet(HDWF hdwf, int* mode);
int FDwfDigitalInTriggerSourceSet(HDWF hdwf, unsigned char source);
int FDwfDigitalInTriggerSlopeSet(HDWF hdwf, int slope);
int FDwfDigitalInTriggerPositionInfo(HDWF hdwf, unsigned int* largest);
/* Counted in samples after the trigger, so the time it spans changes with the divider: 500 samples
   are 0.5 ms at 1 MHz but 5 ms at 100 kHz. */
int FDwfDigitalInTriggerPositionSet(HDWF hdwf, unsigned int samplesAfter);
int FDwfDigitalInTriggerPrefillSet(HDWF hdwf, unsigned int samplesBefore);
int FDwfDigitalInTriggerAutoTimeoutSet(HDWF hdwf, double seconds);
int FDwfDigitalInTriggerInfo(HDWF hdwf, unsigned int* levelLow, unsigned int* levelHigh,
                             unsigned int* edgeRise, unsigned int* edgeFall);
/* Level conditions must all hold, while one of the chosen edges is enough. With levelLow 1 and
   edgeRise 2, the trigger is DIO 1 rising while DIO 0 is low. A pin set in both edge masks
   triggers on either edge. */
int FDwfDigitalInTriggerSet(HDWF hdwf, unsigned int levelLow, unsigned int levelHigh,
                            unsigned int edgeRise, unsigned int edgeFall);

/* The pattern generator. */
int FDwfDigitalOutReset(HDWF hdwf);
int FDwfDigitalOutConfigure(HDWF hdwf, int start);
int FDwfDigitalOutStatus(HDWF hdwf, unsigned char* state);
int FDwfDigitalOutInternalClockInfo(HDWF hdwf, double* hertz);
int FDwfDigitalOutTriggerSourceSet(HDWF hdwf, unsigned char source);
int FDwfDigitalOutRunInfo(HDWF hdwf, double* minimum, double* maximum);
int FDwfDigitalOutRunSet(HDWF hdwf, double seconds);
int FDwfDigitalOutWaitSet(HDWF hdwf, double seconds);
int FDwfDigitalOutRepeatInfo(HDWF hdwf, unsigned int* minimum, unsigned int* maximum);
int FDwfDigitalOutRepeatSet(HDWF hdwf, unsigned int repeat);
int FDwfDigitalOutCount(HDWF hdwf, int* channels);
int FDwfDigitalOutEnableSet(HDWF hdwf, int channel, int enable);
int FDwfDigitalOutOutputSet(HDWF hdwf, int channel, int output);
int FDwfDigitalOutTypeSet(HDWF hdwf, int channel, int type);
int FDwfDigitalOutIdleSet(HDWF hdwf, int channel, int idle);
int FDwfDigitalOutDividerInfo(HDWF hdwf, int channel, unsigned int* minimum, unsigned int* maximum);
int FDwfDigitalOutDividerInitSet(HDWF hdwf, int channel, unsigned int divider);
/* Divides the internal clock before the channel's counter sees it, so it stretches the low and
   high times alike. */
int FDwfDigitalOutDividerSet(HDWF hdwf, int channel, unsigned int divider);
int FDwfDigitalOutCounterInfo(HDWF hdwf, int channel, unsigned int* minimum, unsigned int* maximum);
/* Sets the starting level and the length of the first count, which lets channels with equal
   periods be shifted against one another. */
int FDwfDigitalOutCounterInitSet(HDWF hdwf, int channel, int startHigh, unsigned int count);
/* Both counts are in divided clock ticks, and their sum is the period: 100 MHz, divider 1, low 25
   and high 75 give 1 MHz, high for 75% of the time. */
int FDwfDigitalOutCounterSet(HDWF hdwf, int channel, unsigned int low, unsigned int high);
int FDwfDigitalOutDataInfo(HDWF hdwf, int channel, unsigned int* bits);
/* The length is in bits, not bytes, and the bits are packed: a 12-bit pattern occupies two bytes. */
int FDwfDigitalOutDataSet(HDWF hdwf, int channel, void* bits, unsigned int countBits);

#ifdef __cplusplus
}
#endif

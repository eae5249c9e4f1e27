/* The library's general, enumeration and device calls that scopegate does not make (those it
   makes are in platform/dwf.h), as the simulator exports them: plain C linkage, the types of
   the library's documentation (its enumerations are int, its trigger source unsigned char). */
#pragma once

#include "platform/dwf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* General: the library's parameters, the defaults of devices opened after. */
int FDwfParamSet(int param, int value);
int FDwfParamGet(int param, int* value);

/* Enumeration. */
int FDwfEnumStart(int enumFilter);
int FDwfEnumStop(int* deviceCount);
int FDwfEnumInfo(int deviceIndex, const char* options);
int FDwfEnumDeviceType(int deviceIndex, int* deviceId, int* deviceRevision);
int FDwfEnumUserName(int deviceIndex, char userName[32]);
int FDwfEnumAnalogInChannels(int deviceIndex, int* channels);
int FDwfEnumAnalogInBufferSize(int deviceIndex, int* bufferSize);
int FDwfEnumAnalogInBits(int deviceIndex, int* bits);
int FDwfEnumAnalogInFrequency(int deviceIndex, double* hertz);

/* Device. */
int FDwfDeviceOpenEx(const char* options, HDWF* handle);
int FDwfDeviceAutoConfigureGet(HDWF handle, int* autoConfigure);
int FDwfDeviceReset(HDWF handle);
int FDwfDeviceEnableSet(HDWF handle, int enable);
int FDwfDeviceTriggerInfo(HDWF handle, int* sources);
int FDwfDeviceTriggerSet(HDWF handle, int pin, unsigned char source);
int FDwfDeviceTriggerGet(HDWF handle, int pin, unsigned char* source);
int FDwfDeviceTriggerPC(HDWF handle);
int FDwfDeviceTriggerSlopeInfo(HDWF handle, int* slopes);
int FDwfDeviceParamSet(HDWF handle, int param, int value);
int FDwfDeviceParamGet(HDWF handle, int param, int* value);

#ifdef __cplusplus
}
#endif

/* The library's analog I/O calls that scopegate does not make (those it makes are in
   platform/dwf.h), as the simulator exports them, with the types of the library's
   documentation. */
#pragma once

#include "platform/dwf.h"

#ifdef __cplusplus
extern "C" {
#endif

int FDwfAnalogIOConfigure(HDWF handle);
int FDwfAnalogIOEnableInfo(HDWF handle, int* settable, int* readable);
int FDwfAnalogIOEnableGet(HDWF handle, int* masterEnable);
int FDwfAnalogIOEnableStatus(HDWF handle, int* masterEnable);
int FDwfAnalogIOChannelNodeGet(HDWF handle, int channel, int node, double* value);

#ifdef __cplusplus
}
#endif

/* The simulated instrument's control interface: what tests, demos and the dwfsim MEX use to
   set up devices, arm faults, read the call log and look at what the device holds. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* What one analog output channel of the device holds now. Nodes: 0 carrier, 1 FM, 2 AM. */
typedef struct DwfsimOutputState {
    int nodeEnabled[3];
    unsigned char function[3];
    double frequency[3];
    double amplitude[3];
    double offset[3];
    int repeat;
    int started;    /* FDwfAnalogOutConfigure with start 1 since the last change */
    double level;   /* volts at the output: last played sample * amplitude + offset, 0 unless started */
} DwfsimOutputState;

/* What the device holds now: the open device, or the first attached one when none is open. */
typedef struct DwfsimState {
    int attachedDevices; /* devices plugged in */
    int openHandle;      /* handle of the open device, 0 when none is open */
    int autoConfigure;
    int inputEnabled[2];
    int filter[2];
    double range[2];     /* the range in effect, peak to peak: 5.0 or 50.0 */
    double offset[2];
    double frequency;    /* the rate in effect, as quantised */
    int bufferSize;
    int maxBuffer;
    int acquisitionMode;
    double recordLength;
    int triggerSource;
    double triggerAutoTimeout;
    double triggerHoldOff;
    int triggerType;
    int triggerChannel;
    int triggerCondition;
    double triggerLevel;
    double triggerHysteresis;
    DwfsimOutputState output[2];
    int analogIOEnabled;        /* master enable */
    double analogIONode[4][4];  /* [channel][node] values set with FDwfAnalogIOChannelNodeSet */
} DwfsimState;

/* Power-on state: one device attached, all handles closed, no faults, empty log, defaults. */
void dwfsimReset(void);
/* Number of attached devices (0 to 8); open handles of removed devices stop answering. */
void dwfsimSetDeviceCount(int count);
/* The open device (or the first attached one) stops answering and is detached; its handle
   stays invalid for good. */
void dwfsimUnplug(void);
/* Attaches again every device that was unplugged; it must be opened anew. */
void dwfsimPlug(void);
/* Arms a fault: the nth next call (1 = the very next) of the named operation fails with the
   code and text (a line break is added when the text has none). Returns 0 for an unknown
   operation name or nth below 1, else 1. */
int dwfsimFail(const char* operation, int nth, int code, const char* text);
/* Disarms every fault. */
void dwfsimClearFaults(void);
/* The call log, oldest first, bounded to the newest 100000 lines. */
int dwfsimLogCount(void);
const char* dwfsimLogLine(int index);
void dwfsimClearLog(void);
/* Largest analog-in buffer that FDwfAnalogInBufferSizeInfo reports (default 8192). */
void dwfsimSetMaxBuffer(int samples);
void dwfsimGetState(DwfsimState* state);

#ifdef __cplusplus
}
#endif

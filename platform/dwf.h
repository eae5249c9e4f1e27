// Declarations of the instrument library's operations that scopegate calls, matching the
// library's binary interface: plain C linkage, default calling convention, int results
// (1 on success, 0 on failure).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef int HDWF;
typedef unsigned char DwfState;

int FDwfGetLastError(int* errorCode);
int FDwfGetLastErrorMsg(char errorText[512]);
// The library's version, as text: needs no instrument.
int FDwfGetVersion(char version[32]);

// Enumeration: the instruments attached, in the library's order, by index from 0. The filter
// chooses a family of instruments; 0 lists them all. Names and serial numbers are texts of 32
// bytes. FDwfEnumConfigInfo describes a configuration of the instrument last passed to
// FDwfEnumConfig.
int FDwfEnum(int enumFilter, int* deviceCount);
int FDwfEnumDeviceIsOpened(int deviceIndex, int* isOpened);
int FDwfEnumDeviceName(int deviceIndex, char deviceName[32]);
int FDwfEnumSN(int deviceIndex, char serialNumber[32]);
int FDwfEnumConfig(int deviceIndex, int* configurationCount);
int FDwfEnumConfigInfo(int configurationIndex, int info, int* value);

int FDwfDeviceOpen(int deviceIndex, HDWF* handle);
int FDwfDeviceConfigOpen(int deviceIndex, int configurationIndex, HDWF* handle);
int FDwfDeviceClose(HDWF handle);
int FDwfDeviceCloseAll(void);
int FDwfDeviceAutoConfigureSet(HDWF handle, int autoConfigure);

int FDwfAnalogInChannelEnableSet(HDWF handle, int channel, int enable);
int FDwfAnalogInChannelFilterSet(HDWF handle, int channel, int filter);
int FDwfAnalogInChannelRangeSet(HDWF handle, int channel, double volts);
int FDwfAnalogInChannelOffsetSet(HDWF handle, int channel, double volts);
int FDwfAnalogInFrequencySet(HDWF handle, double hertz);
int FDwfAnalogInFrequencyGet(HDWF handle, double* hertz);
int FDwfAnalogInBufferSizeInfo(HDWF handle, int* minimum, int* maximum);
int FDwfAnalogInBufferSizeSet(HDWF handle, int size);
int FDwfAnalogInAcquisitionModeSet(HDWF handle, int mode);
int FDwfAnalogInAcquisitionModeGet(HDWF handle, int* mode);
int FDwfAnalogInRecordLengthSet(HDWF handle, double seconds);
int FDwfAnalogInTriggerSourceSet(HDWF handle, unsigned char source);
int FDwfAnalogInTriggerAutoTimeoutSet(HDWF handle, double seconds);
int FDwfAnalogInTriggerHoldOffSet(HDWF handle, double seconds);
int FDwfAnalogInTriggerLevelSet(HDWF handle, double volts);
int FDwfAnalogInTriggerHysteresisSet(HDWF handle, double volts);
int FDwfAnalogInTriggerTypeSet(HDWF handle, int type);
int FDwfAnalogInTriggerChannelSet(HDWF handle, int channel);
int FDwfAnalogInTriggerConditionSet(HDWF handle, int slope);
int FDwfAnalogInConfigure(HDWF handle, int reconfigure, int start);
int FDwfAnalogInStatus(HDWF handle, int readData, DwfState* state);
int FDwfAnalogInStatusData(HDWF handle, int channel, double* volts, int count);
int FDwfAnalogInStatusRecord(HDWF handle, int* available, int* lost, int* corrupted);

int FDwfAnalogOutNodeEnableSet(HDWF handle, int channel, int node, int enable);
int FDwfAnalogOutNodeFunctionSet(HDWF handle, int channel, int node, unsigned char function);
int FDwfAnalogOutNodeFrequencySet(HDWF handle, int channel, int node, double hertz);
int FDwfAnalogOutNodeAmplitudeSet(HDWF handle, int channel, int node, double volts);
int FDwfAnalogOutNodeOffsetSet(HDWF handle, int channel, int node, double volts);
int FDwfAnalogOutRepeatSet(HDWF handle, int channel, int repeat);
int FDwfAnalogOutNodeDataSet(HDWF handle, int channel, int node, double* samples, int count);
int FDwfAnalogOutNodePlayData(HDWF handle, int channel, int node, double* samples, int count);
int FDwfAnalogOutConfigure(HDWF handle, int channel, int start);
int FDwfAnalogOutStatus(HDWF handle, int channel, DwfState* state);
int FDwfAnalogOutNodePlayStatus(HDWF handle, int channel, int node, int* free, int* lost,
                                int* corrupted);
// The generator: waveform shape, bursts and the limits each node reports.
int FDwfAnalogOutNodeSymmetrySet(HDWF handle, int channel, int node, double percent);
int FDwfAnalogOutNodePhaseSet(HDWF handle, int channel, int node, double degrees);
int FDwfAnalogOutRunSet(HDWF handle, int channel, double seconds);
int FDwfAnalogOutIdleSet(HDWF handle, int channel, int idle);
int FDwfAnalogOutNodeFrequencyInfo(HDWF handle, int channel, int node, double* minimum,
                                   double* maximum);
int FDwfAnalogOutNodeAmplitudeInfo(HDWF handle, int channel, int node, double* minimum,
                                   double* maximum);
int FDwfAnalogOutNodeOffsetInfo(HDWF handle, int channel, int node, double* minimum,
                                double* maximum);
int FDwfAnalogOutNodeDataInfo(HDWF handle, int channel, int node, int* minimum, int* maximum);

int FDwfAnalogIOReset(HDWF handle);
int FDwfAnalogIOStatus(HDWF handle);
int FDwfAnalogIOEnableSet(HDWF handle, int masterEnable);
int FDwfAnalogIOChannelCount(HDWF handle, int* channelCount);
int FDwfAnalogIOChannelName(HDWF handle, int channel, char name[32], char label[16]);
int FDwfAnalogIOChannelInfo(HDWF handle, int channel, int* nodeCount);
int FDwfAnalogIOChannelNodeName(HDWF handle, int channel, int node, char name[32], char units[16]);
int FDwfAnalogIOChannelNodeInfo(HDWF handle, int channel, int node, unsigned char* nodeType);
int FDwfAnalogIOChannelNodeSetInfo(HDWF handle, int channel, int node, double* minimum,
                                   double* maximum, int* steps);
int FDwfAnalogIOChannelNodeStatusInfo(HDWF handle, int channel, int node, double* minimum,
                                      double* maximum, int* steps);
int FDwfAnalogIOChannelNodeSet(HDWF handle, int channel, int node, double value);
int FDwfAnalogIOChannelNodeStatus(HDWF handle, int channel, int node, double* value);

// The digital pins: static I/O, the logic analyzer (digital in) and the pattern generator
// (digital out). Masks have bit k for DIO k.
int FDwfDigitalIOOutputEnableInfo(HDWF handle, unsigned int* driveable);
int FDwfDigitalIOOutputEnableSet(HDWF handle, unsigned int enable);
int FDwfDigitalIOOutputSet(HDWF handle, unsigned int levels);
int FDwfDigitalIOStatus(HDWF handle);
int FDwfDigitalIOInputStatus(HDWF handle, unsigned int* levels);

int FDwfDigitalInConfigure(HDWF handle, int reconfigure, int start);
int FDwfDigitalInStatus(HDWF handle, int readData, DwfState* state);
int FDwfDigitalInStatusData(HDWF handle, void* data, int bytes);
int FDwfDigitalInStatusRecord(HDWF handle, int* available, int* lost, int* corrupted);
int FDwfDigitalInInternalClockInfo(HDWF handle, double* hertz);
int FDwfDigitalInClockSourceSet(HDWF handle, int source);
int FDwfDigitalInDividerInfo(HDWF handle, unsigned int* largest);
int FDwfDigitalInDividerSet(HDWF handle, unsigned int divider);
int FDwfDigitalInBitsInfo(HDWF handle, int* bits);
int FDwfDigitalInSampleFormatSet(HDWF handle, int bits);
int FDwfDigitalInBufferSizeInfo(HDWF handle, int* largest);
int FDwfDigitalInBufferSizeSet(HDWF handle, int size);
int FDwfDigitalInSampleModeSet(HDWF handle, int mode);
int FDwfDigitalInAcquisitionModeSet(HDWF handle, int mode);
int FDwfDigitalInTriggerSourceSet(HDWF handle, unsigned char source);
int FDwfDigitalInTriggerSlopeSet(HDWF handle, int slope);
int FDwfDigitalInTriggerPositionInfo(HDWF handle, unsigned int* largest);
int FDwfDigitalInTriggerPositionSet(HDWF handle, unsigned int samplesAfter);
int FDwfDigitalInTriggerPrefillSet(HDWF handle, unsigned int samplesBefore);
int FDwfDigitalInTriggerAutoTimeoutSet(HDWF handle, double seconds);
int FDwfDigitalInTriggerSet(HDWF handle, unsigned int levelLow, unsigned int levelHigh,
                            unsigned int edgeRise, unsigned int edgeFall);

int FDwfDigitalOutConfigure(HDWF handle, int start);
int FDwfDigitalOutInternalClockInfo(HDWF handle, double* hertz);
int FDwfDigitalOutTriggerSourceSet(HDWF handle, unsigned char source);
int FDwfDigitalOutRunInfo(HDWF handle, double* minimum, double* maximum);
int FDwfDigitalOutRunSet(HDWF handle, double seconds);
int FDwfDigitalOutRepeatSet(HDWF handle, unsigned int repeat);
int FDwfDigitalOutCount(HDWF handle, int* channels);
int FDwfDigitalOutEnableSet(HDWF handle, int channel, int enable);
int FDwfDigitalOutOutputSet(HDWF handle, int channel, int output);
int FDwfDigitalOutTypeSet(HDWF handle, int channel, int type);
int FDwfDigitalOutIdleSet(HDWF handle, int channel, int idle);
int FDwfDigitalOutDividerInfo(HDWF handle, int channel, unsigned int* minimum,
                              unsigned int* maximum);
int FDwfDigitalOutDividerInitSet(HDWF handle, int channel, unsigned int count);
int FDwfDigitalOutDividerSet(HDWF handle, int channel, unsigned int divider);
int FDwfDigitalOutCounterInfo(HDWF handle, int channel, unsigned int* minimum,
                              unsigned int* maximum);
int FDwfDigitalOutCounterInitSet(HDWF handle, int channel, int startHigh, unsigned int count);
int FDwfDigitalOutCounterSet(HDWF handle, int channel, unsigned int low, unsigned int high);
int FDwfDigitalOutDataInfo(HDWF handle, int channel, unsigned int* mostBits);
int FDwfDigitalOutDataSet(HDWF handle, int channel, void* bits, unsigned int bitCount);
// The protocols on the digital pins: UART, SPI and I2C. Pins are DIO numbers; bytes are passed
// as char or unsigned char arrays, SPI words of more than 8 bits as 16- or 32-bit arrays.
int FDwfDigitalUartReset(HDWF handle);
int FDwfDigitalUartRateSet(HDWF handle, double baud);
int FDwfDigitalUartBitsSet(HDWF handle, int bits);
int FDwfDigitalUartParitySet(HDWF handle, int parity);
int FDwfDigitalUartPolaritySet(HDWF handle, int polarity);
int FDwfDigitalUartStopSet(HDWF handle, double stopBits);
int FDwfDigitalUartTxSet(HDWF handle, int pin);
int FDwfDigitalUartRxSet(HDWF handle, int pin);
int FDwfDigitalUartTx(HDWF handle, char* bytes, int count);
int FDwfDigitalUartRx(HDWF handle, char* buffer, int room, int* received, int* parityError);

int FDwfDigitalSpiReset(HDWF handle);
int FDwfDigitalSpiFrequencySet(HDWF handle, double hertz);
int FDwfDigitalSpiClockSet(HDWF handle, int pin);
int FDwfDigitalSpiDataSet(HDWF handle, int dq, int pin);
int FDwfDigitalSpiModeSet(HDWF handle, int mode);
int FDwfDigitalSpiOrderSet(HDWF handle, int mostSignificantFirst);
int FDwfDigitalSpiSelect(HDWF handle, int pin, int level);
int FDwfDigitalSpiWriteRead(HDWF handle, int dqMode, int bits, unsigned char* tx, int txCount,
                            unsigned char* rx, int rxCount);
int FDwfDigitalSpiWriteRead16(HDWF handle, int dqMode, int bits, unsigned short* tx, int txCount,
                              unsigned short* rx, int rxCount);
int FDwfDigitalSpiWriteRead32(HDWF handle, int dqMode, int bits, unsigned int* tx, int txCount,
                              unsigned int* rx, int rxCount);
int FDwfDigitalSpiWrite(HDWF handle, int dqMode, int bits, unsigned char* tx, int txCount);
int FDwfDigitalSpiWrite16(HDWF handle, int dqMode, int bits, unsigned short* tx, int txCount);
int FDwfDigitalSpiWrite32(HDWF handle, int dqMode, int bits, unsigned int* tx, int txCount);
int FDwfDigitalSpiRead(HDWF handle, int dqMode, int bits, unsigned char* rx, int rxCount);
int FDwfDigitalSpiRead16(HDWF handle, int dqMode, int bits, unsigned short* rx, int rxCount);
int FDwfDigitalSpiRead32(HDWF handle, int dqMode, int bits, unsigned int* rx, int rxCount);

int FDwfDigitalI2cReset(HDWF handle);
int FDwfDigitalI2cClear(HDWF handle, int* busFree);
int FDwfDigitalI2cStretchSet(HDWF handle, int enable);
int FDwfDigitalI2cRateSet(HDWF handle, double hertz);
int FDwfDigitalI2cReadNakSet(HDWF handle, int nakLastRead);
int FDwfDigitalI2cSclSet(HDWF handle, int pin);
int FDwfDigitalI2cSdaSet(HDWF handle, int pin);
int FDwfDigitalI2cTimeoutSet(HDWF handle, double seconds);
int FDwfDigitalI2cWriteRead(HDWF handle, unsigned char address, unsigned char* tx, int txCount,
                            unsigned char* rx, int rxCount, int* nak);
int FDwfDigitalI2cRead(HDWF handle, unsigned char address, unsigned char* rx, int rxCount,
                       int* nak);
int FDwfDigitalI2cWrite(HDWF handle, unsigned char address, unsigned char* tx, int txCount,
                        int* nak);

#ifdef __cplusplus
}
#endif

// What every operation does around its own work: the call log line, the armed faults, the
// handle check, and the last error on success and failure.
#pragma once

#include "simulator/further_operations.h"
#include "simulator/state.h"

// Every operation of the library, in the order of operationNames.
enum Operation {
    OP_GetLastError,
    OP_GetLastErrorMsg,
    OP_GetVersion,
    OP_DeviceOpen,
    OP_DeviceCloseAll,
    OP_DeviceAutoConfigureSet,
    OP_AnalogInChannelEnableSet,
    OP_AnalogInChannelFilterSet,
    OP_AnalogInChannelRangeSet,
    OP_AnalogInChannelOffsetSet,
    OP_AnalogInFrequencySet,
    OP_AnalogInFrequencyGet,
    OP_AnalogInBufferSizeInfo,
    OP_AnalogInBufferSizeSet,
    OP_AnalogInAcquisitionModeSet,
    OP_AnalogInAcquisitionModeGet,
    OP_AnalogInRecordLengthSet,
    OP_AnalogInTriggerSourceSet,
    OP_AnalogInTriggerAutoTimeoutSet,
    OP_AnalogInTriggerHoldOffSet,
    OP_AnalogInTriggerLevelSet,
    OP_AnalogInTriggerHysteresisSet,
    OP_AnalogInTriggerTypeSet,
    OP_AnalogInTriggerChannelSet,
    OP_AnalogInTriggerConditionSet,
    OP_AnalogInConfigure,
    OP_AnalogInStatus,
    OP_AnalogInStatusData,
    OP_AnalogInStatusRecord,
    OP_AnalogOutNodeEnableSet,
    OP_AnalogOutNodeFunctionSet,
    OP_AnalogOutNodeFrequencySet,
    OP_AnalogOutNodeAmplitudeSet,
    OP_AnalogOutNodeOffsetSet,
    OP_AnalogOutRepeatSet,
    OP_AnalogOutNodeDataSet,
    OP_AnalogOutNodePlayData,
    OP_AnalogOutConfigure,
    OP_AnalogOutStatus,
    OP_AnalogOutNodePlayStatus,
    OP_AnalogIOReset,
    OP_AnalogIOStatus,
    OP_AnalogIOEnableSet,
    OP_AnalogIOChannelCount,
    OP_AnalogIOChannelName,
    OP_AnalogIOChannelInfo,
    OP_AnalogIOChannelNodeName,
    OP_AnalogIOChannelNodeInfo,
    OP_AnalogIOChannelNodeSetInfo,
    OP_AnalogIOChannelNodeStatusInfo,
    OP_AnalogIOChannelNodeSet,
    OP_AnalogIOChannelNodeStatus,
    OP_AnalogOutNodeSymmetrySet,
    OP_AnalogOutNodePhaseSet,
    OP_AnalogOutRunSet,
    OP_AnalogOutIdleSet,
    OP_AnalogOutNodeFrequencyInfo,
    OP_AnalogOutNodeAmplitudeInfo,
    OP_AnalogOutNodeOffsetInfo,
    OP_AnalogOutNodeDataInfo,
    OP_Enum,
    OP_EnumDeviceIsOpened,
    OP_EnumDeviceName,
    OP_EnumSN,
    OP_EnumConfig,
    OP_EnumConfigInfo,
    OP_DeviceConfigOpen,
    OP_DeviceClose,
// clang-format off
    // The SDK's device, enumeration and analog calls beyond scopegate's (further_operations.h).
#define SDK_OPERATION_ENTRY(name) OP_##name,
    SDK_ANALOG_OPERATIONS(SDK_OPERATION_ENTRY)
#undef SDK_OPERATION_ENTRY
    // clang-format on
    // The digital instruments: static I/O, the logic analyzer, the pattern generator.
    OP_DigitalIOReset,
    OP_DigitalIOConfigure,
    OP_DigitalIOStatus,
    OP_DigitalIOOutputEnableInfo,
    OP_DigitalIOOutputEnableSet,
    OP_DigitalIOOutputEnableGet,
    OP_DigitalIOOutputInfo,
    OP_DigitalIOOutputSet,
    OP_DigitalIOOutputGet,
    OP_DigitalIOInputInfo,
    OP_DigitalIOInputStatus,
    OP_DigitalInReset,
    OP_DigitalInConfigure,
    OP_DigitalInStatus,
    OP_DigitalInStatusSamplesLeft,
    OP_DigitalInStatusSamplesValid,
    OP_DigitalInStatusIndexWrite,
    OP_DigitalInStatusAutoTriggered,
    OP_DigitalInStatusData,
    OP_DigitalInStatusData2,
    OP_DigitalInStatusRecord,
    OP_DigitalInInternalClockInfo,
    OP_DigitalInClockSourceSet,
    OP_DigitalInDividerInfo,
    OP_DigitalInDividerSet,
    OP_DigitalInDividerGet,
    OP_DigitalInBitsInfo,
    OP_DigitalInSampleFormatSet,
    OP_DigitalInSampleFormatGet,
    OP_DigitalInBufferSizeInfo,
    OP_DigitalInBufferSizeSet,
    OP_DigitalInBufferSizeGet,
    OP_DigitalInSampleModeSet,
    OP_DigitalInAcquisitionModeSet,
    OP_DigitalInAcquisitionModeGet,
    OP_DigitalInTriggerSourceSet,
    OP_DigitalInTriggerSlopeSet,
    OP_DigitalInTriggerPositionInfo,
    OP_DigitalInTriggerPositionSet,
    OP_DigitalInTriggerPrefillSet,
    OP_DigitalInTriggerAutoTimeoutSet,
    OP_DigitalInTriggerInfo,
    OP_DigitalInTriggerSet,
    OP_DigitalOutReset,
    OP_DigitalOutConfigure,
    OP_DigitalOutStatus,
    OP_DigitalOutInternalClockInfo,
    OP_DigitalOutTriggerSourceSet,
    OP_DigitalOutRunInfo,
    OP_DigitalOutRunSet,
    OP_DigitalOutWaitSet,
    OP_DigitalOutRepeatInfo,
    OP_DigitalOutRepeatSet,
    OP_DigitalOutCount,
    OP_DigitalOutEnableSet,
    OP_DigitalOutOutputSet,
    OP_DigitalOutTypeSet,
    OP_DigitalOutIdleSet,
    OP_DigitalOutDividerInfo,
    OP_DigitalOutDividerInitSet,
    OP_DigitalOutDividerSet,
    OP_DigitalOutCounterInfo,
    OP_DigitalOutCounterInitSet,
    OP_DigitalOutCounterSet,
    OP_DigitalOutDataInfo,
    OP_DigitalOutDataSet,
    // The protocols on the digital pins: UART, SPI and I2C.
    OP_DigitalUartReset,
    OP_DigitalUartRateSet,
    OP_DigitalUartBitsSet,
    OP_DigitalUartParitySet,
    OP_DigitalUartPolaritySet,
    OP_DigitalUartStopSet,
    OP_DigitalUartTxSet,
    OP_DigitalUartRxSet,
    OP_DigitalUartTx,
    OP_DigitalUartRx,
    OP_DigitalSpiReset,
    OP_DigitalSpiFrequencySet,
    OP_DigitalSpiClockSet,
    OP_DigitalSpiDataSet,
    OP_DigitalSpiIdleSet,
    OP_DigitalSpiModeSet,
    OP_DigitalSpiOrderSet,
    OP_DigitalSpiSelectSet,
    OP_DigitalSpiSelect,
    OP_DigitalSpiWriteRead,
    OP_DigitalSpiWriteRead16,
    OP_DigitalSpiWriteRead32,
    OP_DigitalSpiWrite,
    OP_DigitalSpiWrite16,
    OP_DigitalSpiWrite32,
    OP_DigitalSpiRead,
    OP_DigitalSpiRead16,
    OP_DigitalSpiRead32,
    OP_DigitalSpiWriteOne,
    OP_DigitalSpiReadOne,
    OP_DigitalI2cReset,
    OP_DigitalI2cClear,
    OP_DigitalI2cStretchSet,
    OP_DigitalI2cRateSet,
    OP_DigitalI2cReadNakSet,
    OP_DigitalI2cSclSet,
    OP_DigitalI2cSdaSet,
    OP_DigitalI2cTimeoutSet,
    OP_DigitalI2cWriteRead,
    OP_DigitalI2cRead,
    OP_DigitalI2cWrite,
    OP_DigitalI2cWriteOne,
    OP_Count,
};

// "FDwf..." names, indexed by Operation.
extern const char* const operationNames[OP_Count];
// The Operation named, or -1.
int operationByName(const char* name);

// Begins an operation: logs "name(arguments)" with the arguments formatted by printf, then
// counts the call down on the faults armed for it. Returns false when one fired: the caller
// returns 0 at once, with the last error already set.
bool beginCall(Operation operation, const char* argumentFormat, ...)
    __attribute__((format(printf, 2, 3)));

// Appends one line to the call log ring.
void appendLogLine(const char* line);

// "*" for an output pointer, "null" for a null one.
const char* pointerArgument(const void* pointer);
// An input sample array as "[first x count]", or "null".
struct ArrayArgument {
    char text[64];
};
ArrayArgument arrayArgument(const double* samples, int count);

// The simulator's own failures; errors.cpp holds their codes and texts.
enum SimulatorError {
    ERROR_NO_DEVICE,
    ERROR_ALREADY_OPEN,
    ERROR_DEVICE_INDEX,
    ERROR_HANDLE,
    ERROR_CHANNEL,
    ERROR_NODE,
    ERROR_PARAMETER,
    ERROR_BUSY,
    // The SDK's calls that the model cannot honour, as for a device without the feature.
    ERROR_NOT_SUPPORTED,
};

// Sets the last error to the code and text (a line break is added when the text has none).
void setLastError(int code, const char* text);
// Sets the last error to one of the simulator's failures and returns 0, for "return fail(...)".
int fail(SimulatorError error);
// Clears the last error and returns 1, for "return succeed()".
int succeed();
// Writes a text the library hands out into a caller's buffer of size bytes: cut to fit and
// terminated, or, with unterminated texts set, filling the buffer without a terminator.
void writeLibraryText(char* buffer, size_t size, const char* text);

// The open, answering device that handle names, or null (after fail(ERROR_HANDLE)).
Device* answeringDevice(int handle);
// The device that dwfsimGetState describes: the first open one, else the first plugged in.
Device* describedDevice();
// Carries out the unplug of dwfsimUnplugAfter once its counted call has returned; called
// before any later call and before the control interface looks at or plugs the devices.
void unplugWhenDue();

// The slot of the index-th plugged-in device, in slot order, or -1.
int slotOfPluggedIndex(int index);
// Devices plugged in now.
int pluggedCount();

// The largest analog-in buffer of the device in the configuration it is open in.
int largestBufferOf(const Device& device);
// The smallest analog-in buffer of the device: 16 samples, or its largest buffer when that is
// smaller.
int smallestBufferOf(const Device& device);
// The most samples of a custom period in the configuration the device is open in.
int generatorBufferOf(const Device& device);

// Whether channel names one analog-in or analog-out channel, or -1 for both.
bool isChannelOrBoth(int channel);
// The answering device for an analog-in or analog-out operation on channel (-1 for both), or
// null after the failure was set.
Device* channelOrBothDevice(int handle, int channel);
// The answering device for an analog-out operation on channel (-1 for both) and node, or null
// after the failure was set.
Device* outputDevice(int handle, int channel, int node);
// Whether value is a finite double.
bool isFiniteNumber(double value);

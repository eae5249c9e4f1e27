// The operations' names, the start of every call (armed unplug, log line and armed faults), the
// argument checks the operations share, and arming faults and unplugs.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Indexed by Operation, so the names must stand in exactly the order of the enum. A name out of
// place would mislabel log lines and arm faults on the wrong call. A missing one would leave a
// null entry at the end, which operationByName would pass to strcmp.
const char* const operationNames[OP_Count] = {
    "FDwfGetLastError",
    "FDwfGetLastErrorMsg",
    "FDwfGetVersion",
    "FDwfDeviceOpen",
    "FDwfDeviceCloseAll",
    "FDwfDeviceAutoConfigureSet",
    "FDwfAnalogInChannelEnableSet",
    "FDwfAnalogInChannelFilterSet",
    "FDwfAnalogInChannelRangeSet",
    "FDwfAnalogInChannelOffsetSet",
    "FDwfAnalogInFrequencySet",
    "FDwfAnalogInFrequencyGet",
    "FDwfAnalogInBufferSizeInfo",
    "FDwfAnalogInBufferSizeSet",
    "FDwfAnalogInAcquisitionModeSet",
    "FDwfAnalogInAcquisitionModeGet",
    "FDwfAnalogInRecordLengthSet",
    "FDwfAnalogInTriggerSourceSet",
    "FDwfAnalogInTriggerAutoTimeoutSet",
    "FDwfAnalogInTriggerHoldOffSet",
    "FDwfAnalogInTriggerLevelSet",
    "FDwfAnalogInTriggerHysteresisSet",
    "FDwfAnalogInTriggerTypeSet",
    "FDwfAnalogInTriggerChannelSet",
    "FDwfAnalogInTriggerConditionSet",
    "FDwfAnalogInConfigure",
    "FDwfAnalogInStatus",
    "FDwfAnalogInStatusData",
    "FDwfAnalogInStatusRecord",
    "FDwfAnalogOutNodeEnableSet",
    "FDwfAnalogOutNodeFunctionSet",
    "FDwfAnalogOutNodeFrequencySet",
    "FDwfAnalogOutNodeAmplitudeSet",
    "FDwfAnalogOutNodeOffsetSet",
    "FDwfAnalogOutRepeatSet",
    "FDwfAnalogOutNodeDataSet",
    "FDwfAnalogOutNodePlayData",
    "FDwfAnalogOutConfigure",
    "FDwfAnalogOutStatus",
    "FDwfAnalogOutNodePlayStatus",
    "FDwfAnalogIOReset",
    "FDwfAnalogIOStatus",
    "FDwfAnalogIOEnableSet",
    "FDwfAnalogIOChannelCount",
    "FDwfAnalogIOChannelName",
    "FDwfAnalogIOChannelInfo",
    "FDwfAnalogIOChannelNodeName",
    "FDwfAnalogIOChannelNodeInfo",
    "FDwfAnalogIOChannelNodeSetInfo",
    "FDwfAnalogIOChannelNodeStatusInfo",
    "FDwfAnalogIOChannelNodeSet",
    "FDwfAnalogIOChannelNodeStatus",
    "FDwfAnalogOutNodeSymmetrySet",
    "FDwfAnalogOutNodePhaseSet",
    "FDwfAnalogOutRunSet",
    "FDwfAnalogOutIdleSet",
    "FDwfAnalogOutNodeFrequencyInfo",
    "FDwfAnalogOutNodeAmplitudeInfo",
    "FDwfAnalogOutNodeOffsetInfo",
    "FDwfAnalogOutNodeDataInfo",
    "FDwfEnum",
    "FDwfEnumDeviceIsOpened",
    "FDwfEnumDeviceName",
    "FDwfEnumSN",
    "FDwfEnumConfig",
    "FDwfEnumConfigInfo",
    "FDwfDeviceConfigOpen",
    "FDwfDeviceClose",
// clang-format off
    // The SDK's device, enumeration and analog calls beyond scopegate's (further_operations.h).
#define SDK_OPERATION_NAME(name) "FDwf" #name,
    SDK_ANALOG_OPERATIONS(SDK_OPERATION_NAME)
#undef SDK_OPERATION_NAME
    // clang-format on
    // The digital instruments: static I/O, the logic analyzer, the pattern generator.
    "FDwfDigitalIOReset",
    "FDwfDigitalIOConfigure",
    "FDwfDigitalIOStatus",
    "FDwfDigitalIOOutputEnableInfo",
    "FDwfDigitalIOOutputEnableSet",
    "FDwfDigitalIOOutputEnableGet",
    "FDwfDigitalIOOutputInfo",
    "FDwfDigitalIOOutputSet",
    "FDwfDigitalIOOutputGet",
    "FDwfDigitalIOInputInfo",
    "FDwfDigitalIOInputStatus",
    "FDwfDigitalInReset",
    "FDwfDigitalInConfigure",
    "FDwfDigitalInStatus",
    "FDwfDigitalInStatusSamplesLeft",
    "FDwfDigitalInStatusSamplesValid",
    "FDwfDigitalInStatusIndexWrite",
    "FDwfDigitalInStatusAutoTriggered",
    "FDwfDigitalInStatusData",
    "FDwfDigitalInStatusData2",
    "FDwfDigitalInStatusRecord",
    "FDwfDigitalInInternalClockInfo",
    "FDwfDigitalInClockSourceSet",
    "FDwfDigitalInDividerInfo",
    "FDwfDigitalInDividerSet",
    "FDwfDigitalInDividerGet",
    "FDwfDigitalInBitsInfo",
    "FDwfDigitalInSampleFormatSet",
    "FDwfDigitalInSampleFormatGet",
    "FDwfDigitalInBufferSizeInfo",
    "FDwfDigitalInBufferSizeSet",
    "FDwfDigitalInBufferSizeGet",
    "FDwfDigitalInSampleModeSet",
    "FDwfDigitalInAcquisitionModeSet",
    "FDwfDigitalInAcquisitionModeGet",
    "FDwfDigitalInTriggerSourceSet",
    "FDwfDigitalInTriggerSlopeSet",
    "FDwfDigitalInTriggerPositionInfo",
    "FDwfDigitalInTriggerPositionSet",
    "FDwfDigitalInTriggerPrefillSet",
    "FDwfDigitalInTriggerAutoTimeoutSet",
    "FDwfDigitalInTriggerInfo",
    "FDwfDigitalInTriggerSet",
    "FDwfDigitalOutReset",
    "FDwfDigitalOutConfigure",
    "FDwfDigitalOutStatus",
    "FDwfDigitalOutInternalClockInfo",
    "FDwfDigitalOutTriggerSourceSet",
    "FDwfDigitalOutRunInfo",
    "FDwfDigitalOutRunSet",
    "FDwfDigitalOutWaitSet",
    "FDwfDigitalOutRepeatInfo",
    "FDwfDigitalOutRepeatSet",
    "FDwfDigitalOutCount",
    "FDwfDigitalOutEnableSet",
    "FDwfDigitalOutOutputSet",
    "FDwfDigitalOutTypeSet",
    "FDwfDigitalOutIdleSet",
    "FDwfDigitalOutDividerInfo",
    "FDwfDigitalOutDividerInitSet",
    "FDwfDigitalOutDividerSet",
    "FDwfDigitalOutCounterInfo",
    "FDwfDigitalOutCounterInitSet",
    "FDwfDigitalOutCounterSet",
    "FDwfDigitalOutDataInfo",
    "FDwfDigitalOutDataSet",
    // The protocols on the digital pins: UART, SPI and I2C.
    "FDwfDigitalUartReset",
    "FDwfDigitalUartRateSet",
    "FDwfDigitalUartBitsSet",
    "FDwfDigitalUartParitySet",
    "FDwfDigitalUartPolaritySet",
    "FDwfDigitalUartStopSet",
    "FDwfDigitalUartTxSet",
    "FDwfDigitalUartRxSet",
    "FDwfDigitalUartTx",
    "FDwfDigitalUartRx",
    "FDwfDigitalSpiReset",
    "FDwfDigitalSpiFrequencySet",
    "FDwfDigitalSpiClockSet",
    "FDwfDigitalSpiDataSet",
    "FDwfDigitalSpiIdleSet",
    "FDwfDigitalSpiModeSet",
    "FDwfDigitalSpiOrderSet",
    "FDwfDigitalSpiSelectSet",
    "FDwfDigitalSpiSelect",
    "FDwfDigitalSpiWriteRead",
    "FDwfDigitalSpiWriteRead16",
    "FDwfDigitalSpiWriteRead32",
    "FDwfDigitalSpiWrite",
    "FDwfDigitalSpiWrite16",
    "FDwfDigitalSpiWrite32",
    "FDwfDigitalSpiRead",
    "FDwfDigitalSpiRead16",
    "FDwfDigitalSpiRead32",
    "FDwfDigitalSpiWriteOne",
    "FDwfDigitalSpiReadOne",
    "FDwfDigitalI2cReset",
    "FDwfDigitalI2cClear",
    "FDwfDigitalI2cStretchSet",
    "FDwfDigitalI2cRateSet",
    "FDwfDigitalI2cReadNakSet",
    "FDwfDigitalI2cSclSet",
    "FDwfDigitalI2cSdaSet",
    "FDwfDigitalI2cTimeoutSet",
    "FDwfDigitalI2cWriteRead",
    "FDwfDigitalI2cRead",
    "FDwfDigitalI2cWrite",
    "FDwfDigitalI2cWriteOne",
};

// Together with dwfsimOperationName this lets a caller list the operations, with indices from 0 to
// one less than this count.
int dwfsimOperationCount(void) {
    SIMULATOR_LOCKED;
    return OP_Count;
}

// The pointer refers to the constant table, so the caller must not free it. An index outside the
// table gives null.
const char* dwfsimOperationName(int index) {
    SIMULATOR_LOCKED;
    return index >= 0 && index < OP_Count ? operationNames[index] : nullptr;
}

// Needs an exact, case-sensitive match and a name that is not null; dwfsimFail and
// dwfsimUnplugAfter test for null before calling it. The result is the operation's index, or -1
// when there is none.
int operationByName(const char* name) {
    for (int operation = 0; operation < OP_Count; ++operation) {
        if (strcmp(operationNames[operation], name) == 0) {
            return operation;
        }
    }
    return -1;
}

namespace {

// Counts this call down on every fault armed for the operation and removes those that reach
// zero; the earliest armed of them sets the last error. Returns whether one fired.
bool fireFaults(Operation operation) {
    bool fired = false;
    // The index moves on only when nothing was erased, because erasing shifts the next fault into
    // position i and advancing as well would skip it.
    for (size_t i = 0; i < simulator.faults.size();) {
        Fault& fault = simulator.faults[i];
        // The operation is compared first, so calls to other operations leave the count alone. A
        // fault armed with nth 2 goes from 2 to 1 on the first matching call and from 1 to 0 on
        // the second, where it fires.
        if (fault.operation == operation && --fault.remaining == 0) {
            // When two faults reach zero on the same call, the one armed first supplies the error
            // and the other is used up without a trace.
            if (!fired) {
                // setLastError copies the text, so it must run before the erase below destroys the
                // fault that owns it.
                setLastError(fault.code, fault.text.c_str());
                fired = true;
            }
            simulator.faults.erase(simulator.faults.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return fired;
}

// Counts this call down on the armed unplug; the unplug falls due once the call is made.
void countDownUnplug(Operation operation) {
    ArmedUnplug& armed = simulator.armedUnplug;
    // A count of 0 means nothing is armed or the countdown is over, and the first test keeps it
    // from going negative.
    if (armed.remaining > 0 && armed.operation == operation && --armed.remaining == 0) {
        armed.due = true;
    }
}

} // namespace

// Every operation starts here and must return at once when the answer is false, since the last
// error is then already set. The arguments after the format are printf-style and serve only the
// log line.
bool beginCall(Operation operation, const char* argumentFormat, ...) {
    // An unplug that fell due earlier is handled before this call is counted. One that falls due
    // in the countdown below therefore waits, and the call that triggers it still starts with the
    // device as it was.
    unplugWhenDue();
    countDownUnplug(operation);
    char line[512];
    int length = snprintf(line, sizeof line, "%s(", operationNames[operation]);
    va_list arguments;
    va_start(arguments, argumentFormat);
    // The size leaves one byte free for the closing parenthesis. For "FDwfGetLastError(" length is
    // 17, so up to 494 bytes including the terminator may follow. Longer arguments are cut off,
    // and the parenthesis and terminator still fit in the 512 bytes.
    vsnprintf(line + length, sizeof line - static_cast<size_t>(length) - 1, argumentFormat,
              arguments);
    va_end(arguments);
    strcat(line, ")");
    // The line is logged before the faults are looked at, so a call made to fail appears in the
    // log too.
    appendLogLine(line);
    return !fireFaults(operation);
}

bool isChannelOrBoth(int channel) {
    // -1 addresses both channels at once; otherwise the channel counts from 0.
    return channel >= -1 && channel < kInputChannels;
}

// The answering device for an operation on channel (-1 for both) and node, or null after the
// failure was set.
Device* channelOrBothDevice(int handle, int channel) {
    // The handle is checked before the channel, so when both are wrong the error reported is the
    // handle's.
    Device* device = answeringDevice(handle);
    if (!device) {
        return nullptr;
    }
    if (!isChannelOrBoth(channel)) {
        fail(ERROR_CHANNEL);
        return nullptr;
    }
    return device;
}

// Adds the node check to channelOrBothDevice, which gives the order handle, channel, node for
// reporting errors. On null the error is already set, and the caller should return without setting
// another.
Device* outputDevice(int handle, int channel, int node) {
    Device* device = channelOrBothDevice(handle, channel);
    if (!device) {
        return nullptr;
    }
    // Unlike the channel, the node has no -1 for all of them.
    if (node < 0 || node >= kOutputNodes) {
        fail(ERROR_NODE);
        return nullptr;
    }
    return device;
}

bool isFiniteNumber(double value) {
    return std::isfinite(value);
}

// Arms a failure for the nth call of the operation, counted from now, so 1 means the very next
// one. It returns 0 and arms nothing for a null or unknown name or an nth below 1.
int dwfsimFail(const char* operation, int nth, int code, const char* text) {
    SIMULATOR_LOCKED;
    int found = operation ? operationByName(operation) : -1;
    if (found < 0 || nth < 1) {
        return 0;
    }
    // Faults add up, and appending keeps them in the order armed, which fireFaults relies on.
    // Arming the same operation with nth 1 and again with nth 2 makes its next two calls fail in
    // turn.
    simulator.faults.push_back(Fault{found, nth, code, text ? text : ""});
    return 1;
}

void dwfsimClearFaults(void) {
    SIMULATOR_LOCKED;
    // Only faults armed by dwfsimFail are dropped; an armed unplug and the last error stay as they
    // are.
    simulator.faults.clear();
}

int dwfsimUnplugAfter(const char* operation, int nth) {
    SIMULATOR_LOCKED;
    int found = operation ? operationByName(operation) : -1;
    if (found < 0 || nth < 1) {
        return 0;
    }
    // There is a single slot, so a new arming replaces the earlier one, even one already due. A
    // refused request returns above and leaves the earlier one in place.
    simulator.armedUnplug = ArmedUnplug{found, nth, false};
    return 1;
}

// The work of "devices": every attached instrument with its name, serial number, whether
// scopegate holds it or another program does, and its device configurations, as a struct
// array or a printed table. It reads the library's enumeration only, so it needs no
// instrument and leaves the one held as it is.
#include "errors/errors.h"
#include "instrument/devices/bring_up.h"
#include "instrument/devices/device_commands.h"
#include "instrument/devices/device_enumeration_private.h"
#include "instrument/instrument_state.h"
#include "platform/dwf.h"

#include <cstring>

namespace {

// The items of FDwfEnumConfigInfo that the list shows, as the library numbers them.
constexpr int analogInChannelsItem = 1;
constexpr int analogOutChannelsItem = 2;
constexpr int analogInBufferItem = 7;
constexpr int analogOutBufferItem = 8;

// More than any model offers; configurations beyond it are not listed.
constexpr int maxListedConfigurations = 32;

struct ListedDevice {
    char name[deviceTextSize];
    char serial[deviceTextSize];
    bool open; // the one scopegate holds
    bool busy; // held by another program
    int configurationCount;
};

struct ListedConfiguration {
    int inputBuffer;
    int outputBuffer;
    int inputChannels;
    int outputChannels;
};

ListedDevice readDevice(int index) {
    ListedDevice device = {};
    requireSuccess(FDwfEnumDeviceName(index, device.name), 1015);
    device.name[deviceTextSize - 1] = '\0';
    readSerialNumber(index, device.serial, 1016);
    int opened = 0;
    requireSuccess(FDwfEnumDeviceIsOpened(index, &opened), 1017);
    device.open =
        instrument.heldSerial[0] != '\0' && std::strcmp(device.serial, instrument.heldSerial) == 0;
    // The library counts scopegate's own instrument as opened too.
    device.busy = opened != 0 && !device.open;
    requireSuccess(FDwfEnumConfig(index, &device.configurationCount), 1018);
    if (device.configurationCount < 0) {
        device.configurationCount = 0;
    }
    return device;
}

// Of the instrument last passed to FDwfEnumConfig.
ListedConfiguration readConfiguration(int configuration) {
    ListedConfiguration listed = {};
    requireSuccess(FDwfEnumConfigInfo(configuration, analogInBufferItem, &listed.inputBuffer),
                   1019);
    requireSuccess(FDwfEnumConfigInfo(configuration, analogOutBufferItem, &listed.outputBuffer),
                   1019);
    requireSuccess(FDwfEnumConfigInfo(configuration, analogInChannelsItem, &listed.inputChannels),
                   1019);
    requireSuccess(FDwfEnumConfigInfo(configuration, analogOutChannelsItem, &listed.outputChannels),
                   1019);
    return listed;
}

void printDevice(int index, const ListedDevice& device) {
    mexPrintf("%6d  %-20s  %-16s  %-4s  %s", index + 1, device.name, device.serial,
              device.open ? "yes" : "no", device.busy ? "yes" : "no");
    if (!device.open) {
        mexPrintf("\n");
    } else if (instrument.heldConfiguration == defaultConfiguration) {
        mexPrintf("   held in the library's default configuration\n");
    } else {
        mexPrintf("   held in configuration %d\n", instrument.heldConfiguration);
    }
    mexPrintf("        configuration  inputBuffer  outputBuffer  inputChannels  outputChannels\n");
    for (int configuration = 0; configuration < device.configurationCount; ++configuration) {
        ListedConfiguration listed = readConfiguration(configuration);
        mexPrintf("        %13d  %11d  %12d  %13d  %14d\n", configuration, listed.inputBuffer,
                  listed.outputBuffer, listed.inputChannels, listed.outputChannels);
    }
}

// Made only once every value is read: an array made before a call that raises would be left
// to the host.
mxArray* createConfigurations(const ListedConfiguration* configurationsRead, int count) {
    // The hosts' declarations take the names as const char**.
    const char* fields[] = {"index", "inputBuffer", "outputBuffer", "inputChannels",
                            "outputChannels"};
    mxArray* configurations = mxCreateStructMatrix(static_cast<mwSize>(count), 1, 5, fields);
    for (int configuration = 0; configuration < count; ++configuration) {
        const ListedConfiguration& listed = configurationsRead[configuration];
        mwIndex element = static_cast<mwIndex>(configuration);
        mxSetField(configurations, element, "index", mxCreateDoubleScalar(configuration));
        mxSetField(configurations, element, "inputBuffer",
                   mxCreateDoubleScalar(listed.inputBuffer));
        mxSetField(configurations, element, "outputBuffer",
                   mxCreateDoubleScalar(listed.outputBuffer));
        mxSetField(configurations, element, "inputChannels",
                   mxCreateDoubleScalar(listed.inputChannels));
        mxSetField(configurations, element, "outputChannels",
                   mxCreateDoubleScalar(listed.outputChannels));
    }
    return configurations;
}

} // namespace

void listDevices(int nlhs, mxArray* plhs[]) {
    // Left over by a failed "open", so not the instrument held: the list should not show it
    // as held by another program.
    closeAbandonedDevice();
    int count = attachedDeviceCount(1014);
    if (nlhs == 0) {
        if (count == 0) {
            mexPrintf("No instrument is attached.\n");
            return;
        }
        mexPrintf(" index  name                  serial            open  busy\n");
        for (int index = 0; index < count; ++index) {
            printDevice(index, readDevice(index));
        }
        return;
    }
    const char* fields[] = {"index", "name",          "serial",        "open",
                            "busy",  "configuration", "configurations"};
    // The host's from the start, so that it reclaims the list when a call below raises.
    mxArray* list = mxCreateStructMatrix(static_cast<mwSize>(count), 1, 7, fields);
    plhs[0] = list;
    for (int index = 0; index < count; ++index) {
        ListedDevice device = readDevice(index);
        ListedConfiguration configurations[maxListedConfigurations];
        int configurationCount = device.configurationCount < maxListedConfigurations
                                     ? device.configurationCount
                                     : maxListedConfigurations;
        for (int configuration = 0; configuration < configurationCount; ++configuration) {
            configurations[configuration] = readConfiguration(configuration);
        }
        mwIndex element = static_cast<mwIndex>(index);
        mxSetField(list, element, "index", mxCreateDoubleScalar(index + 1));
        mxSetField(list, element, "name", mxCreateString(device.name));
        mxSetField(list, element, "serial", mxCreateString(device.serial));
        mxSetField(list, element, "open", mxCreateLogicalScalar(device.open));
        mxSetField(list, element, "busy", mxCreateLogicalScalar(device.busy));
        // The one held: the configuration it is held in, -1 for the library's default; empty
        // for the others.
        mxSetField(list, element, "configuration",
                   device.open ? mxCreateDoubleScalar(instrument.heldConfiguration)
                               : mxCreateDoubleMatrix(0, 0, mxREAL));
        mxSetField(list, element, "configurations",
                   createConfigurations(configurations, configurationCount));
    }
}

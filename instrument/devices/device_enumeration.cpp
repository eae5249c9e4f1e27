// The instruments the library lists, read by index: count, serial numbers, and the list of
// serial numbers that errors name.
#include "instrument/devices/device_enumeration_private.h"

#include "errors/errors.h"
#include "platform/dwf.h"

#include <cstdio>
#include <cstring>

int attachedDeviceCount(int position) {
    int count = 0;
    requireSuccess(FDwfEnum(enumerateAllDevices, &count), position);
    return count < 0 ? 0 : count;
}

void readSerialNumber(int index, char serial[deviceTextSize], int position) {
    std::memset(serial, 0, deviceTextSize);
    requireSuccess(FDwfEnumSN(index, serial), position);
    serial[deviceTextSize - 1] = '\0';
}

int indexOfSerialNumber(const char* serial, int count, int position) {
    for (int index = 0; index < count; ++index) {
        char listed[deviceTextSize];
        readSerialNumber(index, listed, position);
        if (std::strcmp(listed, serial) == 0) {
            return index;
        }
    }
    return -1;
}

void describeAttached(int count, char* text, size_t size, int position) {
    std::snprintf(text, size, "%s", count > 0 ? "" : "none");
    for (int index = 0; index < count; ++index) {
        char serial[deviceTextSize];
        readSerialNumber(index, serial, position);
        size_t used = std::strlen(text);
        std::snprintf(text + used, size - used, "%s%s", index > 0 ? ", " : "", serial);
    }
}

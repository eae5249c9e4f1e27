// The last error: the codes and texts the simulator sets, and the two operations that read it.
//
//   failure                    code  text
//   no device free to open     1     "No device available to open.\n"
//   device already open        3     "Device already opened.\n"
//   device index out of range  0x10  "Invalid device index.\n"
//   handle of no open device   0x10  "Invalid device handle.\n"
//   channel out of range       0x10  "Invalid channel index.\n"
//   node out of range          0x10  "Invalid node index.\n"
//   any other bad argument     0x10  "Invalid parameter.\n"
//   device held by another     1     "Devices are busy, used by other applications.\n"
//     program (dwfsimSetBusy)        (the library's text, as public threads quote it)
//   a feature the model lacks  4     "Not supported by the device.\n" (the library's code
//     (a modulation node ...)        for a device without the feature)
//   fault armed by dwfsimFail  as armed, with "\n" added when the text lacks one
//   success                    0     ""
//
// Every operation other than FDwfGetLastError and FDwfGetLastErrorMsg clears the last error
// when it succeeds.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"

#include <cstring>

namespace {

struct ErrorEntry {
    int code;
    const char* text;
};

const ErrorEntry errorTable[] = {
    /* ERROR_NO_DEVICE */ {1, "No device available to open.\n"},
    /* ERROR_ALREADY_OPEN */ {3, "Device already opened.\n"},
    /* ERROR_DEVICE_INDEX */ {0x10, "Invalid device index.\n"},
    /* ERROR_HANDLE */ {0x10, "Invalid device handle.\n"},
    /* ERROR_CHANNEL */ {0x10, "Invalid channel index.\n"},
    /* ERROR_NODE */ {0x10, "Invalid node index.\n"},
    /* ERROR_PARAMETER */ {0x10, "Invalid parameter.\n"},
    /* ERROR_BUSY */ {1, "Devices are busy, used by other applications.\n"},
    /* ERROR_NOT_SUPPORTED */ {4, "Not supported by the device.\n"},
};

} // namespace

void setLastError(int code, const char* text) {
    simulator.lastErrorCode = code;
    // Room for the line break that may be added, within the 512-byte buffer.
    const size_t room = sizeof simulator.lastErrorText - 2;
    size_t length = text ? strnlen(text, room) : 0;
    if (length > 0) {
        memcpy(simulator.lastErrorText, text, length);
    }
    if (length > 0 && simulator.lastErrorText[length - 1] != '\n') {
        simulator.lastErrorText[length++] = '\n';
    }
    simulator.lastErrorText[length] = '\0';
}

int fail(SimulatorError error) {
    setLastError(errorTable[error].code, errorTable[error].text);
    return 0;
}

int succeed() {
    simulator.lastErrorCode = 0;
    simulator.lastErrorText[0] = '\0';
    return 1;
}

int FDwfGetLastError(int* errorCode) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_GetLastError, "%s", pointerArgument(errorCode))) {
        return 0;
    }
    if (!errorCode) {
        return 0;
    }
    *errorCode = simulator.lastErrorCode;
    return 1;
}

int FDwfGetLastErrorMsg(char errorText[512]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_GetLastErrorMsg, "%s", pointerArgument(errorText))) {
        return 0;
    }
    if (!errorText) {
        return 0;
    }
    writeLibraryText(errorText, sizeof simulator.lastErrorText, simulator.lastErrorText);
    return 1;
}

void writeLibraryText(char* buffer, size_t size, const char* text) {
    size_t length = strnlen(text, size - 1);
    memcpy(buffer, text, length);
    if (simulator.unterminatedTexts) {
        memset(buffer + length, '#', size - length);
    } else {
        buffer[length] = '\0';
    }
}

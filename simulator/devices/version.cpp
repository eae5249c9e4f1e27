// The library's version text. It needs no device, as the library's own does not. Like the
// library, it answers with digits and dots only ("3.21.3"), which fits the 16-byte buffers that
// the library's own samples pass; that the simulator stands behind it is told by the control
// interface (dwfsimLibraryVersion, dwfsim('version')), never through a caller's buffer.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"

namespace {
const char libraryVersion[] = "3.21.3";
const char simulatorVersion[] = "3.21.3 (simulated)";
} // namespace

int FDwfGetVersion(char version[32]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_GetVersion, "%s", pointerArgument(version))) {
        return 0;
    }
    if (!version) {
        return fail(ERROR_PARAMETER);
    }
    writeLibraryText(version, 32, libraryVersion);
    return succeed();
}

const char* dwfsimLibraryVersion(void) {
    return simulatorVersion;
}

// The library's version text. It needs no device, as the library's own does not: the
// simulator answers with a version of the library it stands in for, marked as simulated, so
// that a report shows which library the module ran against.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"

namespace {
const char simulatedVersion[] = "3.21.3 (simulated)";
}

int FDwfGetVersion(char version[32]) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_GetVersion, "%s", pointerArgument(version))) {
        return 0;
    }
    if (!version) {
        return fail(ERROR_PARAMETER);
    }
    writeLibraryText(version, 32, simulatedVersion);
    return succeed();
}

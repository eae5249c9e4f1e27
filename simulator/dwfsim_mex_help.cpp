// dwfsim('help'): the library's calls that the simulator exports, each with one line of what
// it models, printed on the host's console.
#include "simulator/dwfsim_mex.h"

#include "simulator/control_sdk.h"

void printCallHelp() {
    mexPrintf("The simulated library (%s) exports these calls:\n", dwfsimLibraryVersion());
    for (int index = 0; index < dwfsimCallCount(); ++index) {
        mexPrintf("  %-40s %s\n", dwfsimCallName(index), dwfsimCallSummary(index));
    }
}

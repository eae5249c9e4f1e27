// dwfsim('fault', name, value): the injected faults of the instrument's timing, generator and
// digital pins.
#include "simulator/dwfsim_mex.h"

const char* setInstrumentFault(int count, const mxArray* args[]) {
    char name[32];
    // mxGetString reports failure when the name does not fit the 32 bytes, so an overlong name is
    // refused and not cut short. The type and size tests guard mxGetScalar below.
    bool read = count == 2 && mxIsChar(args[0]) && mxGetString(args[0], name, sizeof name) == 0 &&
                mxIsDouble(args[1]) && !mxIsComplex(args[1]) && mxGetNumberOfElements(args[1]) == 1;
    // Unknown names and values out of range are left to dwfsimSetInstrumentFault; any result but 1
    // raises the same message as a malformed call.
    if (!read || dwfsimSetInstrumentFault(name, mxGetScalar(args[1])) != 1) {
        return "dwfsim('fault', name, value): 'triggeredge' 0 or 1, 'autotimeout', "
               "'generatorfrequency', 'patternfrequency' or 'acquisitiontime' a factor above 0 "
               "(1: sound), 'burstoffset' a whole number of samples (0: sound), 'stucklow' or "
               "'stuckhigh' a mask of DIO pins, bit k DIO k (0: sound).";
    }
    return nullptr;
}

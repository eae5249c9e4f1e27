// The instrument kept open across calls, the settings last stored, and its bring-up.
#pragma once

#include "instrument/acquisition_settings.h"
#include "platform/dwf.h"

struct InstrumentState {
    HDWF deviceHandle;                  // the open, brought-up instrument; -1 before the first open
    AcquisitionSettings storedSettings; // the settings last stored by "configure"
    // A full apply of storedSettings and its settling wait are done, and no apply since has
    // failed; false from the start of every apply until that apply succeeds.
    bool configured;
};

// The one instrument state of the process, from the module's load to its unload.
extern InstrumentState instrument;

// Probes the instrument; when it does not answer, closes all, opens the first available one,
// brings it up and, when it was configured, applies the stored settings again and waits.
void ensureDevice();

// The work of "configure": store and apply the settings the first time, afterwards only when
// they differ from the stored ones.
void configureCommand(AcquisitionSettings settings);

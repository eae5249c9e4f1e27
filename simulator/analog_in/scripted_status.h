// A status of analog in that reports a state of the test's choosing, once
// (dwfsimShowStateAtStatus): an instrument that triggers before it reports Armed, for instance.
#pragma once

struct ScriptedStatus {
    int remaining; // answered FDwfAnalogInStatus calls until the one that shows state; 0: none
    int state;     // the DwfState it reports in place of its own
};

// Counts one answered status; the state it reports instead of its own, or -1.
int scriptedStatusState();

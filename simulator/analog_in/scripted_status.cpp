// The status that reports the state a test chose, once.
#include "simulator/exported.h"

#include "simulator/analog_in/scripted_status.h"
#include "simulator/simulator_lock.h"
#include "simulator/state.h"

// Keeps a one-shot countdown that replaces the state of one chosen status call.
int scriptedStatusState() {
    ScriptedStatus& scripted = simulator.scriptedStatus;
    // With nth 3, the first two calls return -1 and the third returns the state; from then on
    // remaining stays 0.
    if (scripted.remaining <= 0 || --scripted.remaining > 0) {
        return -1;
    }
    return scripted.state;
}

int dwfsimShowStateAtStatus(int nth, int state) {
    SIMULATOR_LOCKED;
    if (nth < 0) {
        return 0;
    }
    simulator.scriptedStatus = ScriptedStatus{nth, state};
    return 1;
}

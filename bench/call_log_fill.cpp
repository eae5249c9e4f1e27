// Filling the simulator's call log with probe calls.
#include "bench/call_log_fill.h"

#include "simulator/control.h"

void fillCallLog(HDWF handle) {
    int before = 0;
    do {
        before = dwfsimLogCount();
        FDwfAnalogInStatus(handle, 0, nullptr);
    } while (dwfsimLogCount() > before);
}

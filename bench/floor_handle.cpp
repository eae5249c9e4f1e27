// The handle of the instrument scopegate opened, asked of the simulator once.
#include "bench/floor_handle.h"

#include "simulator/control.h"

HDWF openHandle() {
    static HDWF handle = 0;
    if (handle == 0) {
        DwfsimState state;
        dwfsimGetState(&state);
        handle = state.openHandle;
    }
    return handle;
}

// The analog I/O's part of a newly opened instrument's bring-up.
#pragma once

#include "platform/dwf.h"

// The values the bring-up writes to the supplies' enable nodes (channel 0 and 1, node 0): 1
// switches a supply on.
struct SupplyEnables {
    double first;
    double second;
};

// Resets the analog I/O, switches on its master enable and sets both supplies' enables, 100 ms
// apart; raises the API error of the first call that fails.
void enableAnalogIO(HDWF handle, const SupplyEnables& enables);

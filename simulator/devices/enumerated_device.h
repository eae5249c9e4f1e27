// The device an enumeration call names by its index.
#pragma once

#include "simulator/state.h"

// The device at enumeration index, or null after setting the last error.
Device* enumeratedDevice(int deviceIndex);

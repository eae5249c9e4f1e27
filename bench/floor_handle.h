// The handle of the instrument scopegate opened, as the floor MEX files find it.
#pragma once

#include "platform/dwf.h"

// Asked of the simulator once: the control call that tells it is no part of a floor. Hidden, so
// that each MEX file keeps its own even where the host loads them into one global scope.
__attribute__((visibility("hidden"))) HDWF openHandle();

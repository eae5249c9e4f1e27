// What the dwfsim MEX's files share: the state struct built for scripts.
#pragma once

#include "mex.h"
#include "simulator/control.h"

// The struct dwfsim('state') returns: one field per DwfsimState field, vectors as rows,
// output a 1-by-2 struct array, the analog I/O tables 4-by-4 (channel by node).
mxArray* createStateStruct(const DwfsimState& state);

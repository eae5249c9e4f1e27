// What the dwfsim MEX's files share: the state struct built for scripts.
#pragma once

#include "mex.h"
#include "simulator/control.h"
#include "simulator/control_sdk.h"

// The struct dwfsim('state') returns: one field per DwfsimState field, vectors as rows,
// output a 1-by-2 struct array, the analog I/O tables 4-by-4 (channel by node).
mxArray* createStateStruct(const DwfsimState& state);

// The devices field of dwfsim('state'): an n-by-1 struct array, one element per device slot
// in use (unplugged ones too), with index, name, serial, plugged, busy, open, configuration
// (-1 when not open) and state, the device's own state struct as createStateStruct builds it.
mxArray* createDeviceStates();

// dwfsim('fault', name, value); null, or the usage message to raise.
const char* setInstrumentFault(int count, const mxArray* args[]);

// dwfsim('help'): every call of the library that the simulator exports, with one line of what
// it models, on the host's console.
void printCallHelp();

// The controls of the protocols' peers (dwfsim_mex_protocols.cpp): whether command is one, and
// running it; returns null, or the usage message to raise.
bool isProtocolControl(const char* command);
const char* runProtocolControl(const char* command, int count, const mxArray* args[],
                               mxArray* plhs[]);

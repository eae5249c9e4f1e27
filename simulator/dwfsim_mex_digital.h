// The dwfsim MEX's digital words: jumpers, outside signals, and the pins in dwfsim('state').
#pragma once

#include "mex.h"

// dwfsim('dwire', from, to) adds a jumper, dwfsim('dwire', a, b, 'both') a wire both ways;
// dwfsim('dwire') removes every one. Returns null,
// or the usage message to raise.
const char* digitalWireCommand(int count, const mxArray* args[]);
// dwfsim('dsignal', pin, 'clock', frequency, duty), dwfsim('dsignal', pin, 'off'),
// dwfsim('dsignal') (every pin off).
const char* digitalSignalCommand(int count, const mxArray* args[]);
// The digital field of dwfsim('state').
mxArray* createDigitalStateStruct();

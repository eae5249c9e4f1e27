// The checks of "pattern": a clock, custom bits or random bits on one pin, or the end of
// patterns; then the numbers against the pattern generator's limits.
#pragma once

#include "instrument/digital_out/pattern_state.h"
#include "instrument/instrument_state.h"
#include "platform/host.h"

enum class PatternForm { Clock, Custom, Random, Off, AllOff };

struct PatternRequest {
    PatternForm form;
    int pin;
    double frequency; // Clock: the clock's Hz; Custom, Random: bits per second
    double duty;      // Clock: percent high
    int cycles;       // periods played before the pin idles; 0 without end
    int idle;         // the library's idle level
    int bitCount;     // Custom
    // Custom: bit 0 of byte 0 first, in the gateway's buffer (a request is made for every call,
    // and 2 KiB of bits would be cleared with it).
    const unsigned char* bits;
};

struct Request;

// The table's forms of "pattern": the arguments into request->pattern; the pins the call sets,
// which a reconnect's replay leaves to it; the limits, then the pattern played or ended.
void checkPattern(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
CallTargets patternTargets(const Request& request);
void runPattern(int nlhs, const Request& request, mxArray* plhs[]);

// The checks of "logic" (the logic analyzer's capture programmed) and "capture" (one capture
// taken, or armed).
#pragma once

#include "gateway/digital_arguments.h"
#include "instrument/digital_in/logic_state.h"
#include "platform/host.h"

struct LogicRequest {
    int sampleCount;
    double rate; // Hz asked; the instrument's clock divided by a whole number is set
    LogicTrigger trigger;
    int triggerPin;
    int triggerCondition; // 0 rising, 1 falling, 2 either, 3 high, 4 low
};

enum class CaptureForm {
    Word, // d = scopegate('capture'): uint16 samples, bit k DIO k
    Pins, // d = scopegate('capture', pins): a double column of 0 and 1 per pin, NaN when lost
    Arm,  // scopegate('capture', 'arm')
};

struct CaptureRequest {
    CaptureForm form;
    PinList pins;   // Pins
    bool wantsLost; // a second result: the samples that were lost
};

struct Request;

void checkLogic(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
void runLogic(int nlhs, const Request& request, mxArray* plhs[]);
void checkCapture(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
void runCapture(int nlhs, const Request& request, mxArray* plhs[]);

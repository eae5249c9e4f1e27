// The checks of "start", "read" and "stop", and the refusal of commands while a stream runs.
#pragma once

#include "gateway/request.h"

// "start" (nrhs 2: channels 1, 2 or 12, in request->readMode), "read" (nrhs 1; one result
// after start 1 or 2, two after start 12) and "stop" (nrhs 1); each raises the error of the
// first check that fails.
void checkStart(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
void checkRead(int nlhs, int nrhs, const mxArray* prhs[], Request* request);
void checkStop(int nlhs, int nrhs, const mxArray* prhs[], Request* request);

// The stream's work: "start" with the library held, "read" and "stop" without it, since
// neither needs the instrument to answer nor waits for the worker's poll.
void runStart(int nlhs, const Request& request, mxArray* plhs[]);
void runRead(int nlhs, const Request& request, mxArray* plhs[]);
void runStop(int nlhs, const Request& request, mxArray* plhs[]);

// Raises the Function error "a stream is running: stop it first" with position while a
// stream's worker drains the instrument: for "configure" (1631), "in" (1632), "start" (1633)
// and "open" (1634), which would reprogram or replace the instrument under it.
void refuseWhileStreaming(int position);

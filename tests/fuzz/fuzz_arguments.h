// Argument lists for scopegate built from fuzz input: well-formed call forms with values near
// their bounds, and free-form lists of arrays of every class and shape.
#pragma once

#include "tests/host/test_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

// One array of any class and shape.
mxArray* anyArgument(FuzzedDataProvider& data);

// The arguments of one call of one of the command forms, mostly valid, sometimes not; nlhs is
// set to what the form asks for, or to anything.
std::vector<mxArray*> callArguments(FuzzedDataProvider& data, int* nlhs);

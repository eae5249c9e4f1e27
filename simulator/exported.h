// The simulator's public declarations with default visibility: every source that defines an
// exported operation includes this first, so that exactly these symbols leave libdwfsim.
#pragma once

#pragma GCC visibility push(default)
#include "platform/dwf.h"
#include "simulator/control.h"
#include "simulator/sdk_digital.h"
#pragma GCC visibility pop

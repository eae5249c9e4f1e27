// The steps of an analog I/O node's set range: a value set lands on the nearest step.
#pragma once

#include "simulator/analog_io/aio_channels.h"

// The step of the node's set range nearest to value, which lies within the range; value itself
// for a node with fewer than two steps.
double nearestSetStep(double value, const AioNodeDescription& node);

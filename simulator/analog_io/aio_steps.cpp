// The steps of an analog I/O node's set range. A supply of the family is set through a
// converter of a fixed number of steps over its range, so that, for instance, 3.3021 V on a
// 5 V range of 1001 steps is set as 3.3 V and reads back so.
#include "simulator/analog_io/aio_steps.h"

#include <cmath>

double nearestSetStep(double value, const AioNodeDescription& node) {
    if (node.setSteps < 2 || !(node.setMaximum > node.setMinimum)) {
        return value;
    }
    const double intervals = node.setSteps - 1;
    const double span = node.setMaximum - node.setMinimum;
    const double step = std::round((value - node.setMinimum) * intervals / span);
    // Multiplying before dividing keeps the steps that are round numbers exact (3.3, not
    // 3.3000000000000003).
    return node.setMinimum + step * span / intervals;
}

// The record-mode link: what a fetch moves through the FIFO and the transfer limit, and what
// overflowed it.
#include "simulator/exported.h"

#include "simulator/record_link.h"
#include "simulator/state.h"

#include <algorithm>

LinkFetch fetchThroughLink(double* credit, int64_t lastFetchTick, int64_t waiting, int64_t fifo) {
    double elapsed = static_cast<double>(simulator.clock - lastFetchTick) / kConverterHz;
    *credit += simulator.transferLimit * elapsed;
    int64_t moved = std::min({waiting, static_cast<int64_t>(*credit), fifo});
    *credit = std::min(*credit - static_cast<double>(moved), static_cast<double>(fifo));
    return LinkFetch{moved, std::max<int64_t>(0, waiting - moved - fifo)};
}

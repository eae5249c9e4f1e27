// The record-mode link that the scope and the logic analyzer share: a FIFO of the buffer's
// size, drained towards the computer at the transfer limit (dwfsim('bandwidth')).
#pragma once

#include <cstdint>

struct LinkFetch {
    int64_t moved; // samples that reach the computer now, the oldest waiting ones kept
    int64_t lost;  // the oldest waiting samples, which overflowed the FIFO
};

// One fetch at the current tick of waiting samples (produced and neither fetched nor lost),
// the previous fetch at lastFetchTick; credit is what the link may still move, kept between
// fetches (unused credit does not pile up beyond one FIFO).
LinkFetch fetchThroughLink(double* credit, int64_t lastFetchTick, int64_t waiting, int64_t fifo);

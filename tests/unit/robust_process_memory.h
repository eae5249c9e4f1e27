// The process's memory, as the soak reports it before and after its calls.
#pragma once

#include <cstddef>

struct ProcessMemory {
    long residentKilobytes; // pages in memory
    size_t heapInUse;       // bytes of the C heap handed out and not freed
};

ProcessMemory processMemoryNow();

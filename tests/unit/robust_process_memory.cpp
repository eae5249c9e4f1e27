// The process's memory from the operating system and the C library: /proc and glibc's
// mallinfo2 on Linux, the working set and a walk of the C runtime's heap on Windows.
#include "tests/unit/robust_process_memory.h"

#include <malloc.h>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <fstream>
#include <unistd.h>
#endif

#ifdef _WIN32

ProcessMemory processMemoryNow() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    size_t inUse = 0;
    _HEAPINFO entry{};
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY) {
            inUse += entry._size;
        }
    }
    return {static_cast<long>(counters.WorkingSetSize / 1024), inUse};
}

#else

ProcessMemory processMemoryNow() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return {resident * (sysconf(_SC_PAGESIZE) / 1024), mallinfo2().uordblks};
}

#endif

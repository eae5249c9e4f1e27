// Counts the heap allocations of the bench process and sorts those made during a call of the
// module, from the call stack of each: the module's own code, the host operation the module
// called, or the instrument library.
#pragma once

#include <cstddef>
#include <map>
#include <string>

// What one tally saw, from beginTally to endTally.
struct AllocationTally {
    int moduleCode = 0; // through malloc, new or the C++ library, from the module's own code
    // Blocks that a host operation handed to the module (mxArrayToString's texts, mxMalloc),
    // by operation.
    std::map<std::string, int> handedToModule;
    // Everything else inside a host operation the module called (the results' arrays, the
    // host's bookkeeping, its error and console machinery), by operation.
    std::map<std::string, int> hostWork;
    int instrumentLibrary = 0; // inside a call of the instrument library
    size_t instrumentLibraryBytes = 0;
    // The most heap bytes live beyond those live at beginTally, at any allocation made while
    // the module's code was running.
    size_t peakBytes = 0;
};

// Finds the code of the module, the host and the instrument library among the loaded objects,
// by the ends of their file names. Call with the module loaded.
void locateCode(const char* moduleFile, const char* hostFile, const char* libraryFile);

void beginTally();
AllocationTally endTally();

// The allocation hook: malloc and its relatives, and operator new, replaced in the bench
// executable, so that every heap block of the process passes one counting point.
#include "bench/allocation_hook.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <malloc.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

struct CodeRange {
    uintptr_t begin = 0;
    uintptr_t end = 0;
    bool contains(uintptr_t address) const { return address >= begin && address < end; }
};

// A host operation the module called, and the function that called malloc inside it.
struct HostCaller {
    uintptr_t operation;
    uintptr_t directCaller;
    int count;
};

constexpr int maxFrames = 64;
constexpr int maxHostCallers = 256;

// The hook's state: plain values, ready before any constructor runs, since malloc is called
// before main and from within the stack walk.
struct HookState {
    CodeRange module;
    CodeRange host;
    CodeRange library;
    bool tallying;
    bool walking; // inside the hook's own stack walk, whose allocations are not counted
    long long liveBytes;
    long long bytesAtBegin;
    long long peakBytes;
    int moduleCode;
    int instrumentLibrary;
    long long instrumentLibraryBytes;
    HostCaller hostCallers[maxHostCallers];
    int hostCallerCount;
} hook;

void noteHostCaller(uintptr_t operation, uintptr_t directCaller) {
    for (int index = 0; index < hook.hostCallerCount; ++index) {
        HostCaller& caller = hook.hostCallers[index];
        if (caller.operation == operation && caller.directCaller == directCaller) {
            ++caller.count;
            return;
        }
    }
    if (hook.hostCallerCount < maxHostCallers) {
        hook.hostCallers[hook.hostCallerCount++] = {operation, directCaller, 1};
    }
}

// The bench's own code (the hook), the C library and the C++ library.
bool outsideKnownCode(uintptr_t address) {
    return !hook.module.contains(address) && !hook.host.contains(address) &&
           !hook.library.contains(address);
}

// Sorts one allocation by the stack: the innermost frame in the module's code says that the
// module was running, and the frame it called says whose work the allocation is.
void classify(size_t bytes) {
    void* frames[maxFrames];
    int depth = backtrace(frames, maxFrames);
    int moduleFrame = -1;
    for (int index = 0; index < depth && moduleFrame < 0; ++index) {
        if (hook.module.contains(reinterpret_cast<uintptr_t>(frames[index]))) {
            moduleFrame = index;
        }
    }
    if (moduleFrame <= 0) {
        return;
    }
    long long growth = hook.liveBytes - hook.bytesAtBegin;
    hook.peakBytes = growth > hook.peakBytes ? growth : hook.peakBytes;
    auto called = reinterpret_cast<uintptr_t>(frames[moduleFrame - 1]);
    if (hook.host.contains(called)) {
        // The first frame past the hook and the C and C++ libraries is the code that asked
        // for the block: the operation itself when it hands the block out.
        uintptr_t directCaller = called;
        for (int index = 0; index < moduleFrame; ++index) {
            auto address = reinterpret_cast<uintptr_t>(frames[index]);
            if (!outsideKnownCode(address) || index == moduleFrame - 1) {
                directCaller = address;
                break;
            }
        }
        noteHostCaller(called, directCaller);
    } else if (hook.library.contains(called)) {
        ++hook.instrumentLibrary;
        hook.instrumentLibraryBytes += static_cast<long long>(bytes);
    } else {
        ++hook.moduleCode;
    }
}

void noteAllocation(void* block) {
    if (block == nullptr) {
        return;
    }
    size_t bytes = malloc_usable_size(block);
    hook.liveBytes += static_cast<long long>(bytes);
    if (hook.tallying && !hook.walking) {
        hook.walking = true;
        classify(bytes);
        hook.walking = false;
    }
}

void noteRelease(void* block) {
    if (block != nullptr) {
        hook.liveBytes -= static_cast<long long>(malloc_usable_size(block));
    }
}

struct SearchedObject {
    const char* fileEnd;
    CodeRange* range;
};

bool endsWith(const char* text, const char* end) {
    size_t textLength = std::strlen(text);
    size_t endLength = std::strlen(end);
    return textLength >= endLength && std::strcmp(text + textLength - endLength, end) == 0;
}

int noteObject(dl_phdr_info* info, size_t, void* data) {
    auto* searched = static_cast<SearchedObject*>(data);
    for (; searched->fileEnd != nullptr; ++searched) {
        if (info->dlpi_name == nullptr || !endsWith(info->dlpi_name, searched->fileEnd)) {
            continue;
        }
        for (int index = 0; index < info->dlpi_phnum; ++index) {
            const ElfW(Phdr)& header = info->dlpi_phdr[index];
            if (header.p_type != PT_LOAD || (header.p_flags & PF_X) == 0) {
                continue;
            }
            uintptr_t begin = info->dlpi_addr + header.p_vaddr;
            searched->range->begin = begin;
            searched->range->end = begin + header.p_memsz;
        }
    }
    return 0;
}

const char* functionName(uintptr_t address, uintptr_t* start) {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_sname == nullptr) {
        *start = 0;
        return "(unnamed)";
    }
    *start = reinterpret_cast<uintptr_t>(info.dli_saddr);
    return info.dli_sname;
}

} // namespace

void locateCode(const char* moduleFile, const char* hostFile, const char* libraryFile) {
    SearchedObject searched[] = {{moduleFile, &hook.module},
                                 {hostFile, &hook.host},
                                 {libraryFile, &hook.library},
                                 {nullptr, nullptr}};
    dl_iterate_phdr(noteObject, searched);
    // The first stack walk loads the unwinder, with allocations of its own; it is done here.
    void* frames[4];
    backtrace(frames, 4);
}

void beginTally() {
    hook.moduleCode = 0;
    hook.instrumentLibrary = 0;
    hook.instrumentLibraryBytes = 0;
    hook.hostCallerCount = 0;
    hook.peakBytes = 0;
    hook.bytesAtBegin = hook.liveBytes;
    hook.tallying = true;
}

AllocationTally endTally() {
    hook.tallying = false;
    AllocationTally tally;
    tally.moduleCode = hook.moduleCode;
    tally.instrumentLibrary = hook.instrumentLibrary;
    tally.instrumentLibraryBytes = static_cast<size_t>(hook.instrumentLibraryBytes);
    tally.peakBytes = static_cast<size_t>(hook.peakBytes);
    for (int index = 0; index < hook.hostCallerCount; ++index) {
        const HostCaller& caller = hook.hostCallers[index];
        uintptr_t operationStart = 0;
        uintptr_t directStart = 0;
        std::string operation = functionName(caller.operation, &operationStart);
        functionName(caller.directCaller, &directStart);
        // A block the operation itself asked for is the one it hands out; what the functions
        // it calls ask for is its own work.
        bool handedOut =
            operationStart != 0 && directStart == operationStart &&
            (operation == "mxArrayToString" || operation == "mxMalloc" || operation == "mxCalloc");
        (handedOut ? tally.handedToModule : tally.hostWork)[operation] += caller.count;
    }
    return tally;
}

extern "C" {

void* malloc(size_t size) noexcept {
    void* block = __libc_malloc(size);
    noteAllocation(block);
    return block;
}

void* calloc(size_t count, size_t size) noexcept {
    void* block = __libc_calloc(count, size);
    noteAllocation(block);
    return block;
}

void* realloc(void* block, size_t size) noexcept {
    size_t before = block != nullptr ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved != nullptr || size == 0) {
        hook.liveBytes -= static_cast<long long>(before);
    }
    noteAllocation(moved);
    return moved;
}

void* memalign(size_t alignment, size_t size) noexcept {
    void* block = __libc_memalign(alignment, size);
    noteAllocation(block);
    return block;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept {
    void* block = memalign(alignment, size);
    if (block == nullptr) {
        return ENOMEM;
    }
    *result = block;
    return 0;
}

void free(void* block) noexcept {
    noteRelease(block);
    __libc_free(block);
}

} // extern "C"

// operator new and delete go through the hooked malloc and free, whatever the C++ library
// does in its own.
void* operator new(size_t size) {
    void* block = malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](size_t size) {
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return malloc(size == 0 ? 1 : size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return malloc(size == 0 ? 1 : size);
}

void operator delete(void* block) noexcept {
    free(block);
}

void operator delete[](void* block) noexcept {
    free(block);
}

void operator delete(void* block, size_t) noexcept {
    free(block);
}

void operator delete[](void* block, size_t) noexcept {
    free(block);
}

// A "start" that fails: each failure (a library call, the buffer, the worker's thread) is a
// catchable error with its position that leaves no buffer, no worker and no lock behind, and
// the next start streams. The thread's failure is the real one: a child process whose address
// space has room for the stream's buffer but not for the worker's stack.
#include "tests/unit/module_fixture.h"

#include <chrono>
#include <string>
#include <thread>

#ifndef _WIN32
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SCOPEGATE_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SCOPEGATE_UNDER_SANITIZER 1
#endif
#endif

namespace {

class StreamStartFailureTest : public ModuleTest {};

HostOutcome start(double channels) {
    return hostCall(0, {argText("start"), argDouble(channels)});
}

// Bytes the C heap has handed out, mapped blocks included; 0 where it cannot be read.
long long heapBytes() {
#ifdef _WIN32
    return 0;
#else
    struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

// A stream that starts, brings samples within seconds and stops: no lock, worker or state of a
// failed start stands in its way. Empty when it did, else what went wrong.
std::string streamWorks() {
    HostOutcome started = start(1);
    if (started.raised) {
        return "start: " + started.message;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    size_t samples = 0;
    while (samples == 0 && std::chrono::steady_clock::now() < deadline) {
        HostOutcome read = hostCall(1, {argText("read")});
        if (read.raised) {
            return "read: " + read.message;
        }
        samples = read.results[0].values.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    HostOutcome stopped = hostCall(0, {argText("stop")});
    if (samples == 0 || stopped.raised) {
        return "no samples, or stop: " + stopped.message;
    }
    return "";
}

HostOutcome configureTriggeredByOut1() {
    return hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                        argText("decimate"), argText("out1")});
}

// One library call of "start" failing, and the position the user is told.
struct FailingStartCall {
    const char* name;
    const char* operation;
    int nth;
    bool triggeredByGenerator;
    int position;
};

const FailingStartCall failingStartCalls[] = {
    {"BufferSizeInfo", "FDwfAnalogInBufferSizeInfo", 1, false, 1641},
    {"Arm", "FDwfAnalogInConfigure", 1, false, 1648},
    {"StatusWhileArming", "FDwfAnalogInStatus", 2, true, 893},
    {"GeneratorStart", "FDwfAnalogOutConfigure", 2, true, 897},
};

void PrintTo(const FailingStartCall& call, std::ostream* stream) {
    *stream << call.name;
}

class FailingStartCallTest : public StreamStartFailureTest,
                             public ::testing::WithParamInterface<FailingStartCall> {};

// At 1 MHz the stream's buffer is 36 MiB: kept after the failure, it would show in the heap.
TEST_P(FailingStartCallTest, RaisesItsPositionAndLeavesNoBufferBehind) {
    const FailingStartCall& call = GetParam();
    if (call.triggeredByGenerator) {
        ASSERT_FALSE(hostCall(0, {argText("wave"), argDouble(1), argText("sine"), argDouble(1000),
                                  argDouble(1), argDouble(0)})
                         .raised);
        ASSERT_FALSE(configureTriggeredByOut1().raised);
    } else {
        ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    }
    // The probe is the first status of the call.
    ASSERT_EQ(dwfsimFail(call.operation, call.nth, 7, "Injected.\n"), 1);
    long long before = heapBytes();
    HostOutcome failed = start(1);
    long long grown = heapBytes() - before;
    EXPECT_EQ(failed.message, apiErrorMessage(7, "Injected.\n", call.position));
    EXPECT_LT(grown, 1 << 20);
    dwfsimClearFaults();
    EXPECT_EQ(streamWorks(), "");
}

INSTANTIATE_TEST_SUITE_P(StreamStartFailures, FailingStartCallTest,
                         ::testing::ValuesIn(failingStartCalls),
                         [](const ::testing::TestParamInfo<FailingStartCall>& info) {
                             return std::string(info.param.name);
                         });

#ifndef _WIN32

// A start in a child process whose address space has only roomBytes left; the child reports
// what the user saw, the heap's growth, and whether a start with the room given back streams.
struct StartWithoutRoom {
    const char* name;
    double rate;      // 1 kHz: a small buffer; 1 MHz: 32 MiB per result
    double channels;  // the start's read mode
    long roomBytes;   // below the worker's stack of 24 MiB
    std::string seen; // the start's identifier and message
};

std::string runStartWithoutRoom(const StartWithoutRoom& run) {
    int report[2];
    if (pipe(report) != 0) {
        return "no pipe";
    }
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        std::string seen;
        // A stack size no thread of this process used: none waits in the C library's cache.
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 24 << 20);
        pthread_setattr_default_np(&attributes);
        if (configure(1000, run.rate, 2.5, "decimate").raised) {
            seen = "configure failed";
        } else {
            long pages = 0;
            FILE* statm = std::fopen("/proc/self/statm", "r");
            if (statm && std::fscanf(statm, "%ld", &pages) == 1) {
                rlimit old = {};
                getrlimit(RLIMIT_AS, &old);
                rlimit tight = old;
                tight.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + run.roomBytes;
                setrlimit(RLIMIT_AS, &tight);
                // Memory freed before is given back, so that the start must map its own.
                malloc_trim(0);
                long long before = heapBytes();
                HostOutcome failed = start(run.channels);
                long long grown = heapBytes() - before;
                setrlimit(RLIMIT_AS, &old);
                seen = failed.identifier + " " + failed.message +
                       (grown < (1 << 20) ? "" : " and the heap grew by " + std::to_string(grown));
                std::string after = streamWorks();
                seen += after.empty() ? "" : " then " + after;
            }
            if (statm) {
                std::fclose(statm);
            }
        }
        ssize_t written = write(report[1], seen.data(), seen.size());
        _exit(written == static_cast<ssize_t>(seen.size()) ? 0 : 1);
    }
    close(report[1]);
    std::string seen;
    char chunk[512];
    ssize_t got = 0;
    while ((got = read(report[0], chunk, sizeof chunk)) > 0) {
        seen.append(chunk, static_cast<size_t>(got));
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child ended abnormally (" + std::to_string(status) + "): " + seen;
    }
    return seen;
}

class StartWithoutRoomTest : public StreamStartFailureTest,
                             public ::testing::WithParamInterface<StartWithoutRoom> {};

TEST_P(StartWithoutRoomTest, RaisesACatchableErrorAndTheNextStartStreams) {
#ifdef SCOPEGATE_UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers' own mappings need more address space than the limit leaves";
#endif
    EXPECT_EQ(runStartWithoutRoom(GetParam()), GetParam().seen);
}

const StartWithoutRoom startsWithoutRoom[] = {
    {"NoStackForTheWorker", 1e3, 1, 8 << 20,
     "Function:error " +
         functionErrorMessage("the stream's worker could not be started (Resource temporarily "
                              "unavailable): close programs or threads that hold memory, then "
                              "start again",
                              1656)},
    {"NoRoomForTheBuffer", 1e6, 12, 8 << 20,
     "Function:error " + functionErrorMessage("not enough memory for the stream's buffer", 1647)},
};

INSTANTIATE_TEST_SUITE_P(EachShortage, StartWithoutRoomTest, ::testing::ValuesIn(startsWithoutRoom),
                         [](const ::testing::TestParamInfo<StartWithoutRoom>& info) {
                             return std::string(info.param.name);
                         });

#endif

} // namespace

// Misuse of the host interface by a module: each one fails the call loudly, with a line on
// stderr, whatever the module does afterwards.
#include "tests/host/loaded_module.h"
#include "tests/host/test_host.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class HostMisuse : public ::testing::Test {
  protected:
    LoadedModule module{HOST_FIXTURE_MODULE};
};

struct MisuseCase {
    const char* name;
    int nlhs;
    std::function<std::vector<mxArray*>()> arguments;
    std::string description; // what the message and the stderr line must say
};

TEST_F(HostMisuse, EachMisuseFailsTheCallAndIsPrinted) {
    const MisuseCase cases[] = {
        {"scalar of an empty double", 1,
         [] {
             return std::vector{argText("scalar"), argEmpty(mxDOUBLE_CLASS)};
         },
         "mxGetScalar of an empty double array"},
        {"scalar of an empty text", 1,
         [] {
             return std::vector{argText("scalar"), argText("")};
         },
         "mxGetScalar of an empty char array"},
        {"scalar of an empty logical", 1,
         [] {
             return std::vector{argText("scalar"), argEmpty(mxLOGICAL_CLASS)};
         },
         "mxGetScalar of an empty logical array"},
        {"scalar of a cell", 1,
         [] {
             return std::vector{argText("scalar"), argCell()};
         },
         "mxGetScalar of a cell array"},
        {"scalar of a struct", 1,
         [] {
             return std::vector{argText("scalar"), argStruct()};
         },
         "mxGetScalar of a struct array"},
        {"scalar of a function handle", 1,
         [] {
             return std::vector{argText("scalar"), argFunctionHandle()};
         },
         "mxGetScalar of a function handle array"},
        {"text freed twice", 0,
         [] {
             return std::vector{argText("freetwice"), argText("t")};
         },
         "mxFree of a block that was freed already"},
        {"memory the host never handed out", 0, [] { return std::vector{argText("freeforeign")}; },
         "mxFree of a pointer the host never handed out"},
        {"an argument destroyed", 0,
         [] {
             return std::vector{argText("destroyarg"), argDouble(1)};
         },
         "mxDestroyArray of prhs[1]"},
        {"a result past plhs[0] with nlhs 0", 0, [] { return std::vector{argText("guard")}; },
         "wrote plhs[1] with nlhs 0"},
        {"a result past the last slot with nlhs 2", 2, [] { return std::vector{argText("guard")}; },
         "wrote plhs[3] with nlhs 2"},
        {"a C++ exception escaping", 0, [] { return std::vector{argText("throw")}; },
         "mexFunction let a C++ exception escape instead of raising an error: fixture threw"},
    };
    for (const MisuseCase& misuseCase : cases) {
        SCOPED_TRACE(misuseCase.name);
        ::testing::internal::CaptureStderr();
        const HostOutcome outcome = hostCall(misuseCase.nlhs, misuseCase.arguments());
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, "testhost:misuse");
        EXPECT_NE(outcome.message.find(misuseCase.description), std::string::npos)
            << outcome.message;
        EXPECT_NE(printed.find(misuseCase.description), std::string::npos) << printed;
        EXPECT_TRUE(outcome.results.empty());
        EXPECT_EQ(hostLiveArrays(), 0u);
    }
}

TEST_F(HostMisuse, MisuseIsForgottenOnceItsCallHasReported) {
    ::testing::internal::CaptureStderr();
    hostCall(1, {argText("scalar"), argCell()});
    ::testing::internal::GetCapturedStderr();
    const HostOutcome next = hostCall(1, {argText("scalar"), argDouble(3)});
    EXPECT_FALSE(next.raised) << next.message;
}

} // namespace

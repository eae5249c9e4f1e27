// Errors a module raises and text it prints, as the test host reports them: byte for byte.
#include "tests/host/loaded_module.h"
#include "tests/host/test_host.h"

#include <gtest/gtest.h>

namespace {

class HostErrorsAndConsole : public ::testing::Test {
  protected:
    LoadedModule module{HOST_FIXTURE_MODULE};
};

struct RaiseCase {
    const char* name;
    std::vector<mxArray*> (*arguments)();
    std::string identifier;
    std::string message;
};

TEST_F(HostErrorsAndConsole, RaisedErrorsKeepIdentifierAndMessageByteForByte) {
    const RaiseCase cases[] = {
        {"formatted, with a 0xFC byte and a line break",
         [] { return std::vector{argText("raise")}; }, "fixture:failed",
         "step 3 failed: Gr\xFC\xDF\n"},
        {"longer than any fixed buffer",
         [] {
             return std::vector{argText("raise"), argDouble(5000)};
         },
         "fixture:failed", "step 3 failed: Gr\xFC\xDF" + std::string(5000, 'x') + "\n"},
        {"plain text without identifier, not formatted",
         [] { return std::vector{argText("raisetext")}; }, "", "100% plain\n"},
    };
    for (const RaiseCase& raiseCase : cases) {
        SCOPED_TRACE(raiseCase.name);
        const HostOutcome outcome = hostCall(1, raiseCase.arguments());
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, raiseCase.identifier);
        EXPECT_EQ(outcome.message, raiseCase.message);
        EXPECT_TRUE(outcome.results.empty());
    }
}

TEST_F(HostErrorsAndConsole, ResultsMadeBeforeAnErrorAreDiscarded) {
    const HostOutcome outcome = hostCall(1, {argText("resultthenraise")});
    EXPECT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.identifier, "fixture:late");
    EXPECT_TRUE(outcome.results.empty());
    EXPECT_EQ(hostLiveArrays(), 0u);
}

TEST_F(HostErrorsAndConsole, ConsoleHoldsExactlyWhatEachCallPrintedAndNothingGoesToStdout) {
    ::testing::internal::CaptureStdout();
    const HostOutcome first = hostCall(0, {argText("print")});
    const HostOutcome second = hostCall(0, {argText("print"), argDouble(3000)});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(first.raised) << first.message;
    EXPECT_EQ(first.console, "first line\n50% \n");
    EXPECT_EQ(second.console, "first line\n50% " + std::string(3000, 'y') + "\n");
    EXPECT_EQ(hostCall(1, {argText("count")}).console, "");
}

TEST_F(HostErrorsAndConsole, WarningsKeepTheirOrderApartFromTheConsole) {
    const HostOutcome outcome = hostCall(0, {argText("warn")});
    EXPECT_FALSE(outcome.raised) << outcome.message;
    EXPECT_EQ(outcome.console, "between\n");
    ASSERT_EQ(outcome.warnings.size(), 2u);
    EXPECT_EQ(outcome.warnings[0].identifier, "fixture:first");
    EXPECT_EQ(outcome.warnings[0].message, "first warning");
    EXPECT_EQ(outcome.warnings[1].identifier, "fixture:second");
    EXPECT_EQ(outcome.warnings[1].message, "50% of Gr\xFC\xDF");
    // Each call starts without warnings.
    EXPECT_TRUE(hostCall(0, {argText("print")}).warnings.empty());
}

} // namespace

// "in" stopped by the user's interrupt: in single and record mode the waits ask the host at
// every status poll; on an interrupt the acquisition is stopped, Function:Error:Interrupted
// raised, and the instrument stays configured for the next "in".
#include "tests/unit/module_fixture.h"

#include <algorithm>

namespace {

class InterruptTest : public ModuleTest {};

const char* const interruptedMessage = "The acquisition was interrupted by the user";

HostOutcome in(double readMode) {
    return hostCall(readMode == 12 ? 2 : 1, {argText("in"), argDouble(readMode)});
}
int countOf(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

struct Acquisition {
    const char* what;
    int samples; // at 100 kHz: 1000 in single mode (10 ms), 20000 in record mode
    double readMode;
};
const Acquisition acquisitions[] = {{"single mode", 1000, 1},
                                    {"single mode, both channels", 1000, 12},
                                    {"record mode", 20000, 2},
                                    {"record mode, both channels", 20000, 12}};

TEST_F(InterruptTest, InterruptStopsTheAcquisitionAndTheNextInWorks) {
    for (const Acquisition& acquisition : acquisitions) {
        for (int question : {1, 3}) {
            SCOPED_TRACE(std::string(acquisition.what) + ", question " + std::to_string(question));
            ASSERT_FALSE(configure(acquisition.samples, 1e5, 2.5, "decimate").raised);
            dwfsimClearLog();
            hostSetInterruptAfter(question);
            HostOutcome outcome = in(acquisition.readMode);
            EXPECT_EQ(outcome.identifier, "Function:Error:Interrupted");
            EXPECT_EQ(outcome.message, interruptedMessage);
            EXPECT_TRUE(outcome.results.empty());
            EXPECT_EQ(hostLiveArrays(), 0u);
            std::vector<std::string> log = simulatorLog();
            // Asked before each poll: the interrupt comes before the question-th one.
            EXPECT_EQ(countOf(log, "FDwfAnalogInStatus(1, 1, *)"), question - 1);
            EXPECT_EQ(log.back(), "FDwfAnalogInConfigure(1, 0, 0)");
            DwfsimState state;
            dwfsimGetState(&state);
            EXPECT_EQ(state.acquisitionState, 0) << "the acquisition still runs";

            // Still configured: no settings written, no wait, a whole acquisition.
            dwfsimClearLog();
            hostClearSleeps();
            HostOutcome next = in(acquisition.readMode);
            ASSERT_FALSE(next.raised) << next.message;
            for (const HostOutcome::Result& result : next.results) {
                EXPECT_EQ(result.values.size(), static_cast<size_t>(acquisition.samples));
            }
            EXPECT_TRUE(hostSleeps().empty());
            EXPECT_EQ(simulatorLog()[1], "FDwfAnalogInConfigure(1, 0, 1)");
        }
    }
}

TEST_F(InterruptTest, EveryPollOfBothWaitsAsksTheHost) {
    for (const Acquisition& acquisition : acquisitions) {
        SCOPED_TRACE(acquisition.what);
        ASSERT_FALSE(configure(acquisition.samples, 1e5, 2.5, "decimate").raised);
        dwfsimClearLog();
        int before = hostInterruptQuestions();
        ASSERT_FALSE(in(acquisition.readMode).raised);
        int polls = countOf(simulatorLog(), "FDwfAnalogInStatus(1, 1, *)");
        EXPECT_GT(polls, 1);
        EXPECT_EQ(hostInterruptQuestions() - before, polls);
    }
}

TEST_F(InterruptTest, FailingStopStillRaisesTheInterrupt) {
    ASSERT_FALSE(configure(20000, 1e6, 2.5, "decimate").raised);
    // The first FDwfAnalogInConfigure of "in" starts the acquisition, the second stops it.
    dwfsimFail("FDwfAnalogInConfigure", 2, 0x11, "Stop failed.");
    hostSetInterruptAfter(5);
    HostOutcome outcome = in(1);
    EXPECT_EQ(outcome.identifier, "Function:Error:Interrupted");
    EXPECT_EQ(outcome.message, interruptedMessage);
    HostOutcome next = in(1);
    ASSERT_FALSE(next.raised) << next.message;
    EXPECT_EQ(next.results[0].values.size(), 20000u);
}

} // namespace

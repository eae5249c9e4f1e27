// "version": the module's version and the library's, given without opening, probing or
// waiting for the instrument; its argument and result counts; a failing library call.
#include "tests/unit/module_fixture.h"

#include <string>

namespace {

#define EXPANDED_TEXT(token) TEXT_OF(token)
#define TEXT_OF(token) #token
// The version the build gives the project, which the module must report.
const std::string projectVersion = EXPANDED_TEXT(SCOPEGATE_VERSION);

// A char result as text.
std::string textOf(const HostOutcome::Result& result) {
    EXPECT_TRUE(result.present);
    EXPECT_EQ(result.rows, 1u);
    std::string text;
    for (double character : result.values) {
        text.push_back(static_cast<char>(character));
    }
    return text;
}

class VersionTest : public ModuleTest {};

TEST_F(VersionTest, GivesBothVersionsAndTheBuildWithoutTheInstrument) {
    ASSERT_EQ(projectVersion, "1.0.0");
    for (int devices : {1, 0}) {
        for (int nlhs : {2, 3}) {
            SCOPED_TRACE(std::to_string(devices) + " devices, " + std::to_string(nlhs) +
                         " results");
            dwfsimSetDeviceCount(devices);
            dwfsimClearLog();
            HostOutcome outcome = hostCall(nlhs, {argText("version")});
            ASSERT_FALSE(outcome.raised) << outcome.message;
            ASSERT_EQ(outcome.results.size(), static_cast<size_t>(nlhs));
            EXPECT_EQ(textOf(outcome.results[0]), projectVersion);
            EXPECT_EQ(textOf(outcome.results[1]), "3.21.3");
            EXPECT_EQ(simulatorLog(), std::vector<std::string>{"FDwfGetVersion(*)"});
            EXPECT_EQ(outcome.console, "");
        }
    }
    EXPECT_TRUE(hostSleeps().empty());
    EXPECT_EQ(hostLiveArrays(), 0u);
}

TEST_F(VersionTest, OneResultOrNoneIsTheModuleVersionAloneAndAsksTheLibraryNothing) {
    for (int nlhs : {0, 1}) {
        SCOPED_TRACE(nlhs);
        dwfsimClearLog();
        HostOutcome outcome = hostCall(nlhs, {argText("version")});
        ASSERT_FALSE(outcome.raised) << outcome.message;
        ASSERT_EQ(outcome.results.size(), 1u);
        EXPECT_EQ(textOf(outcome.results[0]), projectVersion);
        EXPECT_TRUE(simulatorLog().empty());
    }
}

// This module is compiled against the test host's mex.h: its build line names that host and
// the system it was built for.
TEST_F(VersionTest, TheThirdResultNamesTheHostInterfaceAndTheBuild) {
    HostOutcome outcome = hostCall(3, {argText("version")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    const std::string build = textOf(outcome.results[2]);
    EXPECT_EQ(build.rfind("scopegate's C++ test host; built with ", 0), 0u) << build;
#if defined(__linux__) && defined(__x86_64__)
    const std::string system = "; Linux x86_64";
    ASSERT_GT(build.size(), system.size());
    EXPECT_EQ(build.substr(build.size() - system.size()), system) << build;
#endif
}

TEST_F(VersionTest, LeavesTheOpenInstrumentAsItIs) {
    ASSERT_FALSE(configure(100, 1e6, 2.5, "decimate").raised);
    hostClearSleeps();
    ASSERT_FALSE(hostCall(2, {argText("version")}).raised);
    dwfsimClearLog();
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
    ASSERT_FALSE(samples.raised) << samples.message;
    std::vector<std::string> log = simulatorLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "FDwfAnalogInStatus(1, 0, null)");
    EXPECT_EQ(log[1], "FDwfAnalogInConfigure(1, 0, 1)") << "no reopen after version";
    EXPECT_TRUE(hostSleeps().empty());
}

TEST_F(VersionTest, RefusesArgumentsAndAFourthResultBeforeAnyLibraryCall) {
    struct Case {
        const char* what;
        int nlhs;
        std::vector<mxArray*> arguments;
        std::string message;
    };
    const std::string extraArgument = argumentErrorMessage("", 106);
    std::vector<Case> cases;
    cases.push_back({"a number", 2, {argText("version"), argDouble(1)}, extraArgument});
    cases.push_back({"a word", 1, {argText("version"), argText("version")}, extraArgument});
    cases.push_back(
        {"an empty array", 0, {argText("version"), argEmpty(mxDOUBLE_CLASS)}, extraArgument});
    cases.push_back({"two cells", 0, {argText("version"), argCell(), argCell()}, extraArgument});
    cases.push_back({"four results",
                     4,
                     {argText("version")},
                     argumentErrorMessage("Wrong number of left hand side arguments", 108)});
    for (Case& rejected : cases) {
        SCOPED_TRACE(rejected.what);
        dwfsimClearLog();
        HostOutcome outcome = hostCall(rejected.nlhs, rejected.arguments);
        ASSERT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, "Argument:error");
        EXPECT_EQ(outcome.message, rejected.message);
        EXPECT_TRUE(simulatorLog().empty());
        EXPECT_EQ(hostLiveStrings(), 0u);
    }
}

TEST_F(VersionTest, OtherSpellingsRemainUnknownWords) {
    for (const char* word : {"Version", "version ", "versio", "ver"}) {
        SCOPED_TRACE(word);
        HostOutcome outcome = hostCall(2, {argText(word)});
        EXPECT_EQ(outcome.identifier, "Value:error");
        EXPECT_EQ(outcome.message,
                  valueErrorMessage("Valid valued for command are: configure, in and out", 118));
    }
}

TEST_F(VersionTest, AFailingLibraryVersionIsAnApiErrorWithNoResult) {
    dwfsimFail("FDwfGetVersion", 1, 4, "Not supported.");
    HostOutcome outcome = hostCall(2, {argText("version")});
    ASSERT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.identifier, "API:error");
    EXPECT_EQ(outcome.message, apiErrorMessage(4, "Not supported.\n", 107));
    EXPECT_EQ(simulatorLog(), (std::vector<std::string>{"FDwfGetVersion(*)", "FDwfGetLastError(*)",
                                                        "FDwfGetLastErrorMsg(*)"}));
    EXPECT_EQ(hostLiveArrays(), 0u);
}

TEST_F(VersionTest, AnUnterminatedLibraryVersionIsCutToItsBuffer) {
    dwfsimSetUnterminatedTexts(1);
    HostOutcome outcome = hostCall(2, {argText("version")});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    std::string text = textOf(outcome.results[1]);
    EXPECT_EQ(text.size(), 31u);
    EXPECT_EQ(text.rfind("3.21.3#", 0), 0u);
}

} // namespace

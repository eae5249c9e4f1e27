// Arrays through the test host: what the MX queries say of each class the tests can build, what
// mxGetScalar reads, how results come back, and that every array of a call is freed.
#include "tests/host/loaded_module.h"
#include "tests/host/test_host.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

class HostArrays : public ::testing::Test {
  protected:
    LoadedModule module{HOST_FIXTURE_MODULE};
};

TEST_F(HostArrays, ResultsComeBackWithTheirDimensionsAndValuesInColumnOrder) {
    const HostOutcome outcome =
        hostCall(2, {argText("echo"), argDoubles(2, 3, {1, 2, 3, 4, 5, 6}), argDoubles(1, 0, {})});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    ASSERT_EQ(outcome.results.size(), 2u);
    EXPECT_TRUE(outcome.results[0].present);
    EXPECT_EQ(outcome.results[0].rows, 2u);
    EXPECT_EQ(outcome.results[0].columns, 3u);
    EXPECT_EQ(outcome.results[0].values, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(outcome.results[1].present);
    EXPECT_EQ(outcome.results[1].rows, 1u);
    EXPECT_EQ(outcome.results[1].columns, 0u);
    EXPECT_EQ(hostLiveArrays(), 0u);
}

TEST_F(HostArrays, EveryCallHasOneResultSlotAtLeastAndUnfilledSlotsAreAbsent) {
    const HostOutcome withoutResults = hostCall(0, {argText("echo"), argDouble(4)});
    ASSERT_EQ(withoutResults.results.size(), 1u);
    EXPECT_EQ(withoutResults.results[0].values, std::vector<double>{4});

    const HostOutcome partlyFilled = hostCall(3, {argText("echo"), argDouble(1)});
    ASSERT_EQ(partlyFilled.results.size(), 3u);
    EXPECT_TRUE(partlyFilled.results[0].present);
    EXPECT_FALSE(partlyFilled.results[1].present);
    EXPECT_FALSE(partlyFilled.results[2].present);
}

TEST_F(HostArrays, CreatedMatricesAreZeroFilled) {
    const HostOutcome outcome = hostCall(1, {argText("create"), argDouble(3), argDouble(2)});
    ASSERT_FALSE(outcome.raised) << outcome.message;
    EXPECT_EQ(outcome.results.at(0).rows, 3u);
    EXPECT_EQ(outcome.results.at(0).columns, 2u);
    EXPECT_EQ(outcome.results.at(0).values, std::vector<double>(6, 0.0));
}

TEST_F(HostArrays, ArraysATestHoldsStayLiveUntilDestroyed) {
    mxArray* kept = argDouble(1);
    EXPECT_EQ(hostLiveArrays(), 1u);
    hostCall(1, {argText("echo"), argDouble(2)});
    EXPECT_EQ(hostLiveArrays(), 1u);
    mxDestroyArray(kept);
    EXPECT_EQ(hostLiveArrays(), 0u);
}

struct KindCase {
    const char* name;
    std::function<mxArray*()> build;
    // char numeric logical empty complex sparse double cell struct classID rows columns elements
    std::vector<double> answers;
};

TEST_F(HostArrays, QueriesDescribeEveryClassTheTestsCanBuild) {
    const KindCase cases[] = {
        {"double", [] { return argDouble(2); }, {0, 1, 0, 0, 0, 0, 1, 0, 0, 6, 1, 1, 1}},
        {"2-by-3 double",
         [] {
             return argDoubles(2, 3, {1, 2, 3, 4, 5, 6});
         },
         {0, 1, 0, 0, 0, 0, 1, 0, 0, 6, 2, 3, 6}},
        {"complex", [] { return argComplex(1, 2); }, {0, 1, 0, 0, 1, 0, 1, 0, 0, 6, 1, 1, 1}},
        {"sparse", [] { return argSparse(3); }, {0, 1, 0, 0, 0, 1, 1, 0, 0, 6, 1, 1, 1}},
        {"empty double",
         [] { return argEmpty(mxDOUBLE_CLASS); },
         {0, 1, 0, 1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},
        {"single",
         [] { return argNumber(mxSINGLE_CLASS, 1); },
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 7, 1, 1, 1}},
        {"int8",
         [] { return argNumber(mxINT8_CLASS, 1); },
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 8, 1, 1, 1}},
        {"uint64",
         [] { return argNumber(mxUINT64_CLASS, 1); },
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 15, 1, 1, 1}},
        {"logical", [] { return argLogical(true); }, {0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 1, 1, 1}},
        {"text", [] { return argText("abc"); }, {1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 3, 3}},
        {"text beyond the basic plane, in UTF-16 units",
         [] { return argText("\xC3\xBC\xF0\x9D\x84\x9E"); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 3, 3}},
        {"empty text", [] { return argText(""); }, {1, 0, 0, 1, 0, 0, 0, 0, 0, 4, 0, 0, 0}},
        {"two rows of text",
         [] {
             return argCharRows({"ab", "cd"});
         },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 2, 4}},
        {"cell", [] { return argCell(); }, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1}},
        {"empty cell",
         [] { return argEmpty(mxCELL_CLASS); },
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {"struct", [] { return argStruct(); }, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 1, 1}},
        {"function handle",
         [] { return argFunctionHandle(); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 1, 1, 1}},
    };
    for (const KindCase& kindCase : cases) {
        SCOPED_TRACE(kindCase.name);
        const HostOutcome outcome = hostCall(1, {argText("kind"), kindCase.build()});
        ASSERT_FALSE(outcome.raised) << outcome.message;
        EXPECT_EQ(outcome.results.at(0).values, kindCase.answers);
    }
}

struct ScalarCase {
    const char* name;
    std::function<mxArray*()> build;
    double expected;
};

TEST_F(HostArrays, ScalarIsTheFirstElementOfEveryClassThatHoldsNumbers) {
    const double twoTo53 = std::ldexp(1.0, 53);
    const ScalarCase cases[] = {
        {"double of several elements",
         [] {
             return argDoubles(1, 3, {9, 8, 7});
         },
         9},
        {"int8 rounds half away from zero", [] { return argNumber(mxINT8_CLASS, -7.5); }, -8},
        {"uint8 saturates", [] { return argNumber(mxUINT8_CLASS, 300); }, 255},
        {"int16", [] { return argNumber(mxINT16_CLASS, -32768); }, -32768},
        {"uint16", [] { return argNumber(mxUINT16_CLASS, 65535); }, 65535},
        {"int32", [] { return argNumber(mxINT32_CLASS, -2147483648.0); }, -2147483648.0},
        {"uint32", [] { return argNumber(mxUINT32_CLASS, 4294967295.0); }, 4294967295.0},
        {"int64", [=] { return argNumber(mxINT64_CLASS, -twoTo53); }, -twoTo53},
        {"uint64 of a negative number", [] { return argNumber(mxUINT64_CLASS, -3); }, 0},
        {"single keeps single precision", [] { return argNumber(mxSINGLE_CLASS, 0.1); },
         static_cast<double>(0.1f)},
        {"logical", [] { return argLogical(true); }, 1},
        {"char gives its code unit", [] { return argText("\xC3\xA9t\xC3\xA9"); }, 0xE9},
        {"two rows of char",
         [] {
             return argCharRows({"xy", "zw"});
         },
         'x'},
        {"complex gives its real part", [] { return argComplex(2.5, -1); }, 2.5},
        {"sparse", [] { return argSparse(4.25); }, 4.25},
    };
    for (const ScalarCase& scalarCase : cases) {
        SCOPED_TRACE(scalarCase.name);
        const HostOutcome outcome = hostCall(1, {argText("scalar"), scalarCase.build()});
        ASSERT_FALSE(outcome.raised) << outcome.message;
        EXPECT_EQ(outcome.results.at(0).values, std::vector<double>{scalarCase.expected});
    }
}

} // namespace

// The digital commands' argument checks: every form's errors, with what each message says is
// valid, and no library call made for any of them.
#include "tests/unit/module_fixture.h"

#include <cmath>
#include <functional>

namespace {

// Builds a table of malformed dio, logic, capture and pattern calls and runs one parameterized
// test over it. A row holds the number of results asked for, a function that builds the argument
// list, and the identifier and full message expected. The test makes the call through hostCall,
// compares both strings exactly and then requires the simulator's log to be empty, so a rejected
// call must fail before anything reaches the library. The number in the expected message tells
// which check refused the call, so changing a check's text or number means changing its rows here
// too.
class DigitalArgumentsTest : public ModuleTest {};

using Arguments = std::function<std::vector<mxArray*>()>;

// Holds a recipe for the arguments instead of the arrays themselves: the rows are built when the
// tests are registered, while the arrays come into being only when a test runs its row.
struct BadCall {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    // Number of results the caller asks for; 2 and 3 appear where asking for too many is the
    // error.
    int nlhs;
    // The first array is the command's name, and the command's own arguments follow it.
    Arguments arguments;
    const char* identifier;
    // The complete expected text, position number included, as argumentError or valueError
    // composes it.
    std::string message;
};

// Makes a row vector, so pins({1}) is 1 by 1, the same shape as a plain scalar.
mxArray* pins(const std::vector<double>& values) {
    return argDoubles(1, values.size(), values);
}

// The position belongs to one check in the command; rows with the same position expect to be
// stopped at the same place.
std::string argumentError(const char* text, int position) {
    return argumentErrorMessage(text, position);
}
// Counterpart for values that are wrong in themselves, where argumentError serves calls of the
// wrong form or count.
std::string valueError(const char* text, int position) {
    return valueErrorMessage(text, position);
}

// Shared by several commands, so only the position (1103 or 1105 for dio, 1203 for logic) shows
// whose check answered.
const char* const lhs = "Wrong number of left hand side arguments";
// Range, fraction, sign, emptiness, class and shape all end in this one message at position 1107.
const char* const pinsText =
    "Pins must be a vector of whole numbers from 0 to 15 (DIO 0 to DIO 15)";
// Used for wrong values as well as wrong classes, all at position 1111.
const char* const levelsText =
    "Levels must be 0 or 1 (double or logical), or 'z' to release the pins";
const char* const patternUsage =
    "pattern takes a pin and clock, custom, random or off; or 'off' alone";

// Rows are grouped by command. Apart from the fault under test, a row's values are kept valid
// where it matters: the row for position 1113 has good pins and good levels, so only their counts
// can be refused.
std::vector<BadCall> badCalls() {
    return {
        // dio
        {"DioTwoArguments", 0,
         [] {
             // Pins without levels are neither a read of everything nor a setting.
             return std::vector<mxArray*>{argText("dio"), pins({1})};
         },
         "Argument:error",
         argumentError("dio takes no further arguments (the pins' levels), or pins and their "
                       "levels, or pins and 'z'",
                       1101)},
        {"DioReadTwoResults", 2, [] { return std::vector<mxArray*>{argText("dio")}; },
         "Argument:error", argumentError(lhs, 1103)},
        {"DioSetWithResult", 1,
         [] {
             // The arguments are a valid setting; it is the one requested result that is refused,
             // as setting returns nothing.
             return std::vector<mxArray*>{argText("dio"), pins({1}), argDouble(1)};
         },
         "Argument:error", argumentError(lhs, 1105)},
        {"DioPinSixteen", 0,
         [] {
             // 16 is the first number past the last pin, 15.
             return std::vector<mxArray*>{argText("dio"), pins({16}), argDouble(1)};
         },
         "Value:error", valueError(pinsText, 1107)},
        {"DioPinFraction", 0,
         [] {
             // 1.5 lies within 0 to 15, so a range check alone would let it through.
             return std::vector<mxArray*>{argText("dio"), pins({1.5}), argDouble(1)};
         },
         "Value:error", valueError(pinsText, 1107)},
        {"DioPinNegative", 0,
         [] {
             // Just below the lowest pin, 0.
             return std::vector<mxArray*>{argText("dio"), pins({-1}), argDouble(1)};
         },
         "Value:error", valueError(pinsText, 1107)},
        {"DioPinsEmpty", 0,
         [] {
             // The class is right but there are no elements; an empty list must be an error and
             // not a setting of no pins.
             return std::vector<mxArray*>{argText("dio"), argEmpty(mxDOUBLE_CLASS), argDouble(1)};
         },
         "Value:error", valueError(pinsText, 1107)},
        {"DioPinsText", 0,
         [] {
             // Text is refused even where it spells a valid pin number.
             return std::vector<mxArray*>{argText("dio"), argText("1"), argDouble(1)};
         },
         "Value:error", valueError(pinsText, 1107)},
        {"DioPinsMatrix", 0,
         [] {
             // All four values are valid and distinct pins, so only the 2 by 2 shape is wrong.
             return std::vector<mxArray*>{argText("dio"), argDoubles(2, 2, {0, 1, 2, 3}),
                                          argDouble(1)};
         },
         "Value:error", valueError(pinsText, 1107)},
        {"DioPinRepeated", 0,
         [] {
             // The two 3s are not neighbours, so comparing adjacent elements would miss them. The
             // message names the repeated pin.
             return std::vector<mxArray*>{argText("dio"), pins({3, 4, 3}), argDouble(1)};
         },
         "Value:error", valueError("Pins must be distinct: DIO 3 is given twice", 1109)},
        {"DioLevelTwo", 0,
         [] {
             // A whole number, but neither of the two levels.
             return std::vector<mxArray*>{argText("dio"), pins({1}), argDouble(2)};
         },
         "Value:error", valueError(levelsText, 1111)},
        {"DioLevelNaN", 0,
         [] {
             // NaN compares false with every number, so a check that looks for values below 0 or
             // above 1 would not catch it.
             return std::vector<mxArray*>{argText("dio"), pins({1}), argDouble(NAN)};
         },
         "Value:error", valueError(levelsText, 1111)},
        {"DioLevelWord", 0,
         [] {
             // The only text accepted as a level is 'z'.
             return std::vector<mxArray*>{argText("dio"), pins({1}), argText("high")};
         },
         "Value:error", valueError(levelsText, 1111)},
        {"DioLevelInteger", 0,
         [] {
             // The value 1 would be a level; its class, uint8, is neither double nor logical.
             return std::vector<mxArray*>{argText("dio"), pins({1}), argNumber(mxUINT8_CLASS, 1)};
         },
         "Value:error", valueError(levelsText, 1111)},
        {"DioLevelsCount", 0,
         [] {
             // Two levels for three pins. The 3 in the message is the number of pins, which is the
             // count the caller has to match.
             return std::vector<mxArray*>{argText("dio"), pins({1, 2, 3}),
                                          argLogicals(1, 2, {true, false})};
         },
         "Value:error",
         valueError("Levels must be one value for all pins or one per pin (3)", 1113)},
        // logic
        {"LogicTooFew", 0,
         [] {
             // Samples are given but the rate is not.
             return std::vector<mxArray*>{argText("logic"), argDouble(100)};
         },
         "Argument:error",
         argumentError("logic takes samples and rate, then a pin and a condition, or 'in'", 1201)},
        {"LogicTwoResults", 2,
         [] {
             // The samples and rate are valid; a second result is one more than logic gives.
             return std::vector<mxArray*>{argText("logic"), argDouble(100), argDouble(1e6)};
         },
         "Argument:error", argumentError(lhs, 1203)},
        {"LogicNoSamples", 0,
         [] {
             // One below the smallest count, 1.
             return std::vector<mxArray*>{argText("logic"), argDouble(0), argDouble(1e6)};
         },
         "Value:error", valueError("Samples must be a whole number from 1 to 1000000", 1205)},
        {"LogicTooManySamples", 0,
         [] {
             // One above the largest count, 1000000.
             return std::vector<mxArray*>{argText("logic"), argDouble(1000001), argDouble(1e6)};
         },
         "Value:error", valueError("Samples must be a whole number from 1 to 1000000", 1205)},
        {"LogicFractionalSamples", 0,
         [] {
             // Within the range but not whole.
             return std::vector<mxArray*>{argText("logic"), argDouble(10.5), argDouble(1e6)};
         },
         "Value:error", valueError("Samples must be a whole number from 1 to 1000000", 1205)},
        {"LogicZeroRate", 0,
         [] {
             // The limit itself is excluded: a rate must be strictly above 0.
             return std::vector<mxArray*>{argText("logic"), argDouble(100), argDouble(0)};
         },
         "Value:error", valueError("Rate must be a number of Hz above 0", 1207)},
        {"LogicInfiniteRate", 0,
         [] {
             // Infinity is above 0, so the comparison alone would accept it; the rate must be
             // finite as well.
             return std::vector<mxArray*>{argText("logic"), argDouble(100), argDouble(INFINITY)};
         },
         "Value:error", valueError("Rate must be a number of Hz above 0", 1207)},
        {"LogicFourthNotIn", 0,
         [] {
             // A single argument after the rate can only be 'in'; a trigger needs both a pin and a
             // condition.
             return std::vector<mxArray*>{argText("logic"), argDouble(100), argDouble(1e6),
                                          argText("out")};
         },
         "Value:error",
         valueError("After the rate come a trigger pin and a condition, or 'in'", 1209)},
        {"LogicTriggerPin", 0,
         [] {
             // The condition is valid, so the pin is what gets refused, at a position separate
             // from the text for a wrong condition.
             return std::vector<mxArray*>{argText("logic"), argDouble(100), argDouble(1e6),
                                          argDouble(16), argText("rising")};
         },
         "Value:error",
         valueError("Trigger pin must be a whole number from 0 to 15 (DIO 0 to DIO 15)", 1211)},
        {"LogicCondition", 0,
         [] {
             // Pin 3 is valid and "edge" is text, but not one of the five words.
             return std::vector<mxArray*>{argText("logic"), argDouble(100), argDouble(1e6),
                                          argDouble(3), argText("edge")};
         },
         "Value:error",
         valueError("Valid values for condition are: rising, falling, either, high and low", 1213)},
        // capture
        {"CaptureTooMany", 1,
         [] {
             // Pins belong in one vector; two vectors make one argument too many.
             return std::vector<mxArray*>{argText("capture"), pins({1}), pins({2})};
         },
         "Argument:error",
         argumentError("capture takes no further arguments, pins, or 'arm'", 1271)},
        {"CaptureWord", 1,
         [] {
             // 'arm' is the only word taken. Other text and bad pins share position 1273.
             return std::vector<mxArray*>{argText("capture"), argText("start")};
         },
         "Value:error",
         valueError("capture takes pins (whole numbers from 0 to 15) or 'arm'", 1273)},
        {"CaptureArmResult", 1,
         [] {
             // Arming gives no samples, so asking for a result is an error although the word is
             // right.
             return std::vector<mxArray*>{argText("capture"), argText("arm")};
         },
         "Argument:error", argumentError(lhs, 1275)},
        {"CaptureThreeResults", 3, [] { return std::vector<mxArray*>{argText("capture")}; },
         "Argument:error", argumentError(lhs, 1277)},
        {"CapturePinRange", 1,
         [] {
             // Pin 0 is valid; one bad element refuses the whole vector.
             return std::vector<mxArray*>{argText("capture"), pins({0, 16})};
         },
         "Value:error",
         valueError("capture takes pins (whole numbers from 0 to 15) or 'arm'", 1273)},
        {"CapturePinRepeated", 1,
         [] {
             // Same wording as for dio, but at capture's own position, 1279 instead of 1109.
             return std::vector<mxArray*>{argText("capture"), pins({2, 2})};
         },
         "Value:error", valueError("Pins must be distinct: DIO 2 is given twice", 1279)},
        // pattern
        {"PatternAlone", 0, [] { return std::vector<mxArray*>{argText("pattern")}; },
         "Argument:error", argumentError(patternUsage, 1301)},
        {"PatternPinAlone", 0,
         [] {
             // A pin needs a form after it; only 'off' may stand without a pin.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1)};
         },
         "Argument:error", argumentError(patternUsage, 1301)},
        {"PatternOffWithResult", 1,
         [] {
             // Shares position 1303 with the row that asks for two results: 'off' allows none, the
             // playing forms at most one.
             return std::vector<mxArray*>{argText("pattern"), argText("off")};
         },
         "Argument:error", argumentError(lhs, 1303)},
        {"PatternTwoResults", 2,
         [] {
             // A complete, valid clock call, so that only the second result is wrong.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("clock"),
                                          argDouble(1e3)};
         },
         "Argument:error", argumentError(lhs, 1303)},
        {"PatternPinRange", 0,
         [] {
             // The pin is refused although form and frequency are valid.
             return std::vector<mxArray*>{argText("pattern"), argDouble(16), argText("clock"),
                                          argDouble(1e3)};
         },
         "Value:error",
         valueError("Pin must be a whole number from 0 to 15 (DIO 0 to DIO 15)", 1305)},
        {"PatternForm", 0,
         [] {
             // Describes a clock's shape but is not the name of a form.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("square"),
                                          argDouble(1e3)};
         },
         "Value:error",
         valueError("Valid values for the form are: clock, custom, random and off", 1307)},
        {"PatternOffExtra", 0,
         [] {
             // The surplus value makes this an argument error: the form is known and its count is
             // wrong.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("off"),
                                          argDouble(1)};
         },
         "Argument:error", argumentError("pattern with pin and 'off' takes nothing more", 1309)},
        {"PatternClockWithoutFrequency", 0,
         [] {
             // Position 1311 serves clock, custom and random alike; the text tells which form
             // lacks its operand.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("clock")};
         },
         "Argument:error", argumentError("clock takes its frequency in Hz", 1311)},
        {"PatternCustomWithoutRate", 0,
         [] {
             // The bits are valid, and it is the rate after them that is absent.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("custom"),
                                          argLogicals(1, 2, {true, false})};
         },
         "Argument:error",
         argumentError("custom takes its bits, then their rate in bits per second", 1311)},
        {"PatternRandomWithoutRate", 0,
         [] {
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("random")};
         },
         "Argument:error", argumentError("random takes its rate in bits per second", 1311)},
        {"PatternNegativeFrequency", 0,
         [] {
             // Clock calls its number a frequency; random and custom call theirs a rate. Both are
             // checked at 1313.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("clock"),
                                          argDouble(-5)};
         },
         "Value:error", valueError("Frequency must be a number of Hz above 0", 1313)},
        {"PatternRateNaN", 0,
         [] {
             // NaN is not above 0, so it must be refused like a negative rate.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("random"),
                                          argDouble(NAN)};
         },
         "Value:error", valueError("Rate must be a number of Hz above 0", 1313)},
        {"PatternBitsTwo", 0,
         [] {
             // The third element, 2, spoils a vector that is otherwise valid.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("custom"),
                                          argDoubles(1, 3, {0, 1, 2}), argDouble(1e3)};
         },
         "Value:error", valueError("Bits must be a vector of 0 and 1 (logical or double)", 1315)},
        {"PatternBitsTooMany", 0,
         [] {
             // One bit more than 16384, all of them valid, so only the length can be refused.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("custom"),
                                          argLogicals(1, 16385, std::vector<bool>(16385, true)),
                                          argDouble(1e3)};
         },
         "Value:error", valueError("Bits must number at most 16384", 1316)},
        {"PatternNameWithoutValue", 0,
         [] {
             // Options come in pairs after the frequency; a name left at the end has no value.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1), argText("clock"),
                                          argDouble(1e3), argText("duty")};
         },
         "Argument:error", argumentError("Each name needs a value: duty, cycles or idle", 1317)},
        {"PatternName", 0,
         [] {
             // The pair is complete, so the unknown name is what gets reported.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1),     argText("clock"),
                                          argDouble(1e3),     argText("phase"), argDouble(1)};
         },
         "Value:error", valueError("Valid names are: duty, cycles and idle", 1319)},
        {"PatternDutyOfRandom", 0,
         [] {
             // 20 percent is a valid duty; the conflict is with the form, as random has no duty.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1),    argText("random"),
                                          argDouble(1e3),     argText("duty"), argDouble(20)};
         },
         "Value:error", valueError("Duty shapes a clock only", 1321)},
        {"PatternDutyHundred", 0,
         [] {
             // The upper limit is excluded: 100 percent would be a constant high level.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1),    argText("clock"),
                                          argDouble(1e3),     argText("duty"), argDouble(100)};
         },
         "Value:error", valueError("Duty must lie above 0 and below 100 percent", 1323)},
        {"PatternDutyZero", 0,
         [] {
             // The lower limit is excluded too: 0 percent would be a constant low level.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1),    argText("clock"),
                                          argDouble(1e3),     argText("duty"), argDouble(0)};
         },
         "Value:error", valueError("Duty must lie above 0 and below 100 percent", 1323)},
        {"PatternCyclesZero", 0,
         [] {
             // A given count must allow at least one cycle; 0 is not taken as "endless".
             return std::vector<mxArray*>{argText("pattern"), argDouble(1),      argText("clock"),
                                          argDouble(1e3),     argText("cycles"), argDouble(0)};
         },
         "Value:error", valueError("Cycles must be a whole number of at least 1", 1325)},
        {"PatternIdle", 0,
         [] {
             // Text as required, but not one of the four idle states.
             return std::vector<mxArray*>{argText("pattern"), argDouble(1),    argText("clock"),
                                          argDouble(1e3),     argText("idle"), argText("float")};
         },
         "Value:error", valueError("Valid values for idle are: low, high, z and initial", 1327)},
    };
}

// TEST_P needs WithParamInterface in its fixture; it supplies GetParam() beside the helpers of
// ModuleTest.
class BadDigitalCallTest : public DigitalArgumentsTest,
                           public ::testing::WithParamInterface<BadCall> {};

// Uses EXPECT throughout, so a failing row reports identifier, message and log together.
TEST_P(BadDigitalCallTest, RaisesWhatIsValidBeforeAnyLibraryCall) {
    const BadCall& call = GetParam();
    // The arrays are built here, for this one call.
    HostOutcome outcome = hostCall(call.nlhs, call.arguments());
    EXPECT_EQ(outcome.identifier, call.identifier);
    EXPECT_EQ(outcome.message, call.message);
    // A single logged call, even a harmless query, fails the row.
    EXPECT_EQ(simulatorLog(), std::vector<std::string>{});
}

// badCalls() runs once at registration, and GoogleTest keeps a copy of its rows.
INSTANTIATE_TEST_SUITE_P(Each, BadDigitalCallTest, ::testing::ValuesIn(badCalls()),
                         [](const ::testing::TestParamInfo<BadCall>& info) {
                             // Names each test after its row, such as DioPinSixteen, instead of by
                             // index.
                             return std::string(info.param.name);
                         });

} // namespace

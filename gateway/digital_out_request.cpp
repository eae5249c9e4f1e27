// Request checking of "pattern" and its work: the arguments in their fixed order, then the
// numbers against the pattern generator's limits, all before anything is set. Argument k is
// prhs[k - 1], the command word being argument 1.
#include "gateway/digital_out_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/digital_arguments.h"
#include "gateway/quantity_text.h"
#include "gateway/request.h"
#include "instrument/digital_out/pattern_program.h"
#include "platform/dwf_digital_codes.h"
#include "platform/library_lock.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Reads a "pattern" call into a PatternRequest, then turns that request into a divider and counts
// for the pattern generator. checkPattern works from the arguments alone, patternTargets names the
// pins the request will set, and runPattern reads the limits, has checkedSetting test the numbers
// against them, and plays or ends. Custom bits travel from check to run in the static customBits,
// which the request only points to, so a request must be run before the next custom one is
// checked.
const char* const lhsMessage = "Wrong number of left hand side arguments";
// The order is that of PatternForm's first four values, since checkPattern casts the matched index
// to the enum; "off" must stay last, at index 3, for the call that gives it alone.
const char* const formWords[] = {"clock", "custom", "random", "off"};
const char* const nameWords[] = {"duty", "cycles", "idle"};
// Paired by index with idleLevels below: a word added or moved here needs the same change there.
const char* const idleWords[] = {"initial", "low", "high", "z"};
constexpr int idleLevels[] = {idleInitial, idleLow, idleHigh, idleThreeState};

// The custom bits of the call, which its request points to.
unsigned char customBits[patternBitCapacity / 8];

// The test is written as not above 0 so that NaN, for which each comparison is false, is refused
// along with 0 and negatives; infinity passes it and needs the second test.
double readFrequency(const mxArray* argument, const char* what, int position) {
    double value = readNumber(argument);
    if (!(value > 0.0) || !std::isfinite(value)) {
        char description[96];
        std::snprintf(description, sizeof description, "%s must be a number of Hz above 0", what);
        raiseValueError(description, position);
    }
    return value;
}

// Takes the name and value pairs from prhs[first] on. The form must already be set, as duty
// depends on it, and so must the defaults, as a name not given leaves its field alone; a name
// given twice keeps its last value.
void checkNames(int first, int nrhs, const mxArray* prhs[], PatternRequest* pattern) {
    // An even remainder also guarantees that prhs[index + 1] exists in the loop: a clock call with
    // nrhs 7 leaves 3 arguments from index 4 and is refused.
    if ((nrhs - first) % 2 != 0) {
        raiseArgumentError("Each name needs a value: duty, cycles or idle", 1317);
    }
    for (int index = first; index < nrhs; index += 2) {
        int name = mxIsChar(prhs[index]) ? matchWord(prhs[index], nameWords, 3) : -1;
        const mxArray* value = prhs[index + 1];
        if (name < 0) {
            raiseValueError("Valid names are: duty, cycles and idle", 1319);
        } else if (name == 0) {
            if (pattern->form != PatternForm::Clock) {
                raiseValueError("Duty shapes a clock only", 1321);
            }
            double duty = readNumber(value);
            // Both ends are excluded, and NaN fails the negated test too.
            if (!(duty > 0.0 && duty < 100.0)) {
                raiseValueError("Duty must lie above 0 and below 100 percent", 1323);
            }
            pattern->duty = duty;
        } else if (name == 1) {
            double cycles = readNumber(value);
            // The upper bound is the largest int, so the cast below cannot overflow. A 0 is
            // refused: a run without end is asked by leaving cycles out.
            if (!within(cycles, 1.0, 2147483647.0) || cycles != std::floor(cycles)) {
                raiseValueError("Cycles must be a whole number of at least 1", 1325);
            }
            pattern->cycles = static_cast<int>(cycles);
        } else {
            int idle = mxIsChar(value) ? matchWord(value, idleWords, 4) : -1;
            if (idle < 0) {
                raiseValueError("Valid values for idle are: low, high, z and initial", 1327);
            }
            pattern->idle = idleLevels[idle];
        }
    }
}

// Reads one byte per bit into a local array, then packs eight to a byte, lowest bit first: 1 0 1 1
// becomes 0x0D.
void checkBits(const mxArray* argument, PatternRequest* pattern) {
    unsigned char values[patternBitCapacity];
    long count = readBits(argument, values, patternBitCapacity);
    if (count == -1) {
        raiseValueError("Bits must be a vector of 0 and 1 (logical or double)", 1315);
    }
    if (count == -2) {
        char description[96];
        std::snprintf(description, sizeof description, "Bits must number at most %d",
                      patternBitCapacity);
        raiseValueError(description, 1316);
    }
    pattern->bitCount = static_cast<int>(count);
    // The packing only sets bits, so those of an earlier call must be cleared first. Only the
    // bytes in use are: 9 bits clear (9 + 7) / 8 = 2 bytes.
    std::memset(customBits, 0, static_cast<size_t>((count + 7) / 8));
    for (long index = 0; index < count; ++index) {
        if (values[index] != 0) {
            // Element 10, counted from 0, lands in byte 1 as bit 2.
            customBits[index / 8] |= static_cast<unsigned char>(1u << (index % 8));
        }
    }
    pattern->bits = customBits;
}

// Rounds to the nearest whole divider and holds it within the limits. The comparisons are made on
// the double, before the cast, so a quotient too large for an unsigned int is never converted.
unsigned int clampedDivider(double divider, const PatternLimits& limits) {
    double rounded = std::round(divider);
    if (rounded < limits.dividerMinimum) {
        return limits.dividerMinimum;
    }
    return rounded > limits.dividerMaximum ? limits.dividerMaximum
                                           : static_cast<unsigned int>(rounded);
}

// The divider and counts nearest the asked clock: the smallest divider that lets one period's
// count fit the counter, for the finest duty.
PatternSetting clockSetting(const PatternRequest& pattern, const PatternLimits& limits) {
    // A clock needs at least one tick high and one low, so the counter is taken to hold 2 or more.
    unsigned int counterMaximum = limits.counterMaximum < 2 ? 2 : limits.counterMaximum;
    double ticks = limits.clock / pattern.frequency;
    // Rounding up keeps the count within the counter. With a 100 MHz clock, 1 kHz asked and a
    // counter of 32768, ticks is 100000 and the quotient 3.05: divider 3 would need 33333 counts,
    // divider 4 needs 25000.
    double divider = std::ceil(ticks / counterMaximum);
    PatternSetting setting = {};
    setting.kind = PatternKind::Clock;
    setting.divider = clampedDivider(divider, limits);
    double counts = std::round(ticks / setting.divider);
    unsigned int total = counts < 2                ? 2u
                         : counts > counterMaximum ? counterMaximum
                                                   : static_cast<unsigned>(counts);
    double high = std::round(total * pattern.duty / 100.0);
    // Each level keeps at least one tick, however extreme the duty: with total 10 and duty 99,
    // high rounds to 10 and is cut to 9, leaving lowTicks 1.
    setting.highTicks = high < 1 ? 1u : high > total - 1 ? total - 1 : static_cast<unsigned>(high);
    setting.lowTicks = total - setting.highTicks;
    // Worked out from the rounded divider and count, so it can differ from the frequency asked.
    // The cast makes the product a double, which an unsigned int might not hold.
    setting.playedFrequency = limits.clock / (static_cast<double>(setting.divider) * total);
    return setting;
}

PatternSetting bitSetting(const PatternRequest& pattern, const PatternLimits& limits) {
    PatternSetting setting = {};
    setting.kind = pattern.form == PatternForm::Custom ? PatternKind::Custom : PatternKind::Random;
    // One bit lasts one divided tick, with no counter to refine the rate: at a 100 MHz clock, 30
    // MHz asked gives 3.33, rounded to 3, and plays 33.3 million bits per second.
    setting.divider = clampedDivider(limits.clock / pattern.frequency, limits);
    setting.bitCount = pattern.bitCount;
    setting.playedFrequency = limits.clock / setting.divider;
    return setting;
}

// The pin's setting, once every number lies within the limits.
PatternSetting checkedSetting(const PatternRequest& pattern, const PatternLimits& limits,
                              double* runSeconds) {
    PatternSetting setting = {};
    if (pattern.form == PatternForm::Clock) {
        unsigned int counterMaximum = limits.counterMaximum < 2 ? 2 : limits.counterMaximum;
        // The slowest clock uses the largest divider with a full counter, the fastest the smallest
        // divider with 2 counts. The counter's floor of 2 must match the one in clockSetting.
        requireQuantityWithin("Frequency", pattern.frequency,
                              limits.clock /
                                  (static_cast<double>(limits.dividerMaximum) * counterMaximum),
                              limits.clock / (2.0 * limits.dividerMinimum), "Hz", 1345);
        setting = clockSetting(pattern, limits);
    } else {
        requireQuantityWithin("Rate", pattern.frequency, limits.clock / limits.dividerMaximum,
                              limits.clock / limits.dividerMinimum, "Hz", 1345);
        // checkBits held the count to the buffer's capacity only; this holds it to what the
        // instrument takes.
        if (pattern.form == PatternForm::Custom &&
            static_cast<unsigned int>(pattern.bitCount) > limits.mostBits) {
            char description[96];
            std::snprintf(description, sizeof description,
                          "Bits must number from 1 to %u on this instrument", limits.mostBits);
            raiseValueError(description, 1347);
        }
        setting = bitSetting(pattern, limits);
    }
    setting.idle = pattern.idle;
    double periodSeconds = 1.0 / setting.playedFrequency;
    // A cycle of custom bits is the whole sequence: 8 bits at 1000 bits per second last 8 ms, and
    // 3 cycles 24 ms. For random bits a cycle is a single bit.
    if (pattern.form == PatternForm::Custom) {
        periodSeconds *= pattern.bitCount;
    }
    *runSeconds = pattern.cycles > 0 ? pattern.cycles * periodSeconds : 0.0;
    // A run time of 0 stands for no end and skips the limits. The time comes from the played
    // frequency, not the asked one.
    if (*runSeconds > 0.0 && !within(*runSeconds, limits.runMinimum, limits.runMaximum)) {
        char description[160];
        std::snprintf(description, sizeof description,
                      "Cycles must play for %g s to %g s: %d cycles play %g s", limits.runMinimum,
                      limits.runMaximum, pattern.cycles, *runSeconds);
        raiseValueError(description, 1348);
    }
    // The generator runs every pin for one time: a burst on one pin is a burst on all.
    unsigned int others = patternPins() & ~(1u << pattern.pin);
    double shared = instrument.patterns.runSeconds;
    // The tolerance is relative, as equal runs reached through different dividers can differ in
    // their last digits. Two endless runs compare 0 with 0 and match; an endless one never matches
    // a burst.
    bool sameRun = std::fabs(*runSeconds - shared) <= 1e-9 * std::fmax(*runSeconds, shared);
    // The pin being set is left out of others, so a pattern playing alone can be replaced by one
    // of any permitted length.
    if (others != 0 && !sameRun) {
        raiseFunctionError(instrument.patterns.runSeconds > 0.0
                               ? "The patterns play one run together: the others play a burst "
                                 "of other length, so end them first or give the same cycles"
                               : "The patterns play one run together: the others play without "
                                 "end, so end them first or give no cycles",
                           1349);
    }
    return setting;
}

} // namespace

void checkPattern(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    PatternRequest& pattern = request->pattern;
    if (nrhs < 2) {
        raiseArgumentError("pattern takes a pin and clock, custom, random or off; or 'off' alone",
                           1301);
    }
    // Passing formWords + 3 with a count of 1 lets only "off" match, at index 0. Any other
    // two-argument call falls through to the count error below.
    if (nrhs == 2 && mxIsChar(prhs[1]) && matchWord(prhs[1], formWords + 3, 1) == 0) {
        requireNoResult(nlhs, 1303);
        pattern.form = PatternForm::AllOff;
        pattern.pin = -1;
        return;
    }
    if (nrhs < 3) {
        raiseArgumentError("pattern takes a pin and clock, custom, random or off; or 'off' alone",
                           1301);
    }
    if (nlhs > 1) {
        raiseArgumentError(lhsMessage, 1303);
    }
    int pin = -1;
    double number = readNumber(prhs[1]);
    // NaN is refused by the second test, as it is unequal even to its own truncation.
    if (!within(number, 0.0, digitalPinCount - 1) || number != std::trunc(number)) {
        raiseValueError("Pin must be a whole number from 0 to 15 (DIO 0 to DIO 15)", 1305);
    }
    pin = static_cast<int>(number);
    int form = mxIsChar(prhs[2]) ? matchWord(prhs[2], formWords, 4) : -1;
    if (form < 0) {
        raiseValueError("Valid values for the form are: clock, custom, random and off", 1307);
    }
    pattern.pin = pin;
    pattern.form = static_cast<PatternForm>(form);
    // Defaults, set before checkNames so that a name given in the call replaces them.
    pattern.duty = 50.0;
    pattern.idle = idleLow;
    if (pattern.form == PatternForm::Off) {
        if (nrhs != 3) {
            raiseArgumentError("pattern with pin and 'off' takes nothing more", 1309);
        }
        requireNoResult(nlhs, 1303);
        return;
    }
    // Index in prhs of the first name: clock and random have one argument after the form, custom
    // has two and moves this to 5.
    int namesFrom = 4;
    if (pattern.form == PatternForm::Clock) {
        if (nrhs < 4) {
            raiseArgumentError("clock takes its frequency in Hz", 1311);
        }
        pattern.frequency = readFrequency(prhs[3], "Frequency", 1313);
    } else if (pattern.form == PatternForm::Random) {
        if (nrhs < 4) {
            raiseArgumentError("random takes its rate in bits per second", 1311);
        }
        pattern.frequency = readFrequency(prhs[3], "Rate", 1313);
    } else {
        if (nrhs < 5) {
            raiseArgumentError("custom takes its bits, then their rate in bits per second", 1311);
        }
        checkBits(prhs[3], &pattern);
        pattern.frequency = readFrequency(prhs[4], "Rate", 1313);
        namesFrom = 5;
    }
    checkNames(namesFrom, nrhs, prhs, &pattern);
}

CallTargets patternTargets(const Request& request) {
    CallTargets targets = noCallTargets;
    // The form is tested first because AllOff carries pin -1, which is no valid shift count. DIO 3
    // gives 0x0008.
    targets.digitalPins =
        request.pattern.form == PatternForm::AllOff ? 0xFFFFu : 1u << request.pattern.pin;
    return targets;
}

void runPattern(int nlhs, const Request& request, mxArray* plhs[]) {
    const PatternRequest& pattern = request.pattern;
    // Ending needs none of the generator's limits, so it returns before they are read.
    if (pattern.form == PatternForm::Off || pattern.form == PatternForm::AllOff) {
        endPatterns(pattern.pin);
        return;
    }
    // The limits are the instrument's own, so they are checked once it answers.
    double runSeconds = 0.0;
    // Raises on any number out of limits, so a refused call never reaches playPattern.
    PatternSetting setting = checkedSetting(pattern, readPatternLimits(pattern.pin), &runSeconds);
    playPattern(pattern.pin, setting, pattern.bits, runSeconds);
    // A caller who takes the result gets the played frequency and no warning.
    if (nlhs == 1) {
        plhs[0] = mxCreateDoubleScalar(setting.playedFrequency);
        return;
    }
    double asked = pattern.frequency;
    // Only a difference above 0.1 percent warns: 1000.5 Hz played for 1000 asked stays silent,
    // 33.3 MHz for 30 MHz does not.
    if (std::fabs(setting.playedFrequency - asked) > 0.001 * asked) {
        char played[32];
        char wanted[32];
        formatQuantity(played, sizeof played, setting.playedFrequency, "Hz");
        formatQuantity(wanted, sizeof wanted, asked, "Hz");
        // A warning that the script escalates leaves the call as an error: the library's
        // lock is given back first.
        releaseLibraryForCommand();
        mexWarnMsgIdAndTxt("Function:Warning:PatternFrequency",
                           "The pattern plays %s, not the %s asked", played, wanted);
    }
}

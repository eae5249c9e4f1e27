// Argument lists for scopegate built from fuzz input.
#include "tests/fuzz/fuzz_arguments.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace {

// Turns fuzz input into one call: a list of mxArray arguments and the number of results to ask
// for. callArguments draws a first result count, then picks a builder from callForms or a
// free-form list; a builder may replace the count and assembles its arguments in call order.
// Builders take values from the tables of bounds through near, nearWord and usually, which now and
// then give way to anyArgument. The FuzzedDataProvider is the one state they share, and every draw
// uses it up, so the order of the draws decides what a given input means. Once it is spent, ranged
// draws give their lower bound and ConsumeBool gives false.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Up to a fifth of the largest count: a million samples cost the fuzzer a second per call,
// and the count's bound is the unit suites' to test.
const double samplesNear[] = {1, 2, 16, 100, 1000, 8192, 8193, 20000, 200000, 0, 0.5, 1000001, -1};
// The values 0.999 and 1.00000001e8 lie just outside 1 and 1e8, so a comparison that is slightly
// off shows up. NaN compares false with everything and slips past a check written as "less than
// the minimum or more than the maximum".
const double ratesNear[] = {1, 1e3, 1e5, 1e6, 2e6, 1e7, 1e8, 0.999, 1.00000001e8, nan};
// Many samples at a low rate would poll the instrument once for each of them.
const double fastRatesNear[] = {1e5, 1e6, 1e7, 1e8, 1.00000001e8};
const double rangesNear[] = {2.5, 25, 5, 2.5000001, 0};
// Fractions test that a channel is checked before it is converted: 1.9 truncates to 1 and -0.5 to
// 0. 2147483648.0 is one more than a 32-bit signed int holds.
const double channelsNear[] = {1, 2, 0, 3, 1.9, -0.5, 2147483648.0};
const double levelsNear[] = {0, 0.5, -1, 25, -25, 25.0000001, nan};
// 12.9 truncates to 12, a value also in the list, so it tells a check for whole numbers from a
// plain cast.
const double readModesNear[] = {1, 2, 12, 3, 0, 11, 12.9};
// -0.0 compares equal to 0 but keeps its sign bit.
const double voltsNear[] = {0, 1, -1, 5, -5, 5.0000001, 2.5, -0.0};
// The last six entries are near misses: wrong case, a trailing space and the empty word, for
// lookups that fold case or trim.
const char* const commandsNear[] = {"configure", "in",      "out",     "aio",  "version", "wave",
                                    "devices",   "open",    "start",   "read", "stop",    "dio",
                                    "logic",     "capture", "pattern", "uart", "spi",     "i2c",
                                    "Configure", "in ",     "Stop",    "DIO",  "i2c ",    ""};
const char* const sourcesNear[] = {"out1", "out2", "out3", "Out1", "pattern", "Pattern"};
const char* const shapesNear[] = {"dc",       "sine",  "square", "triangle", "rampup",
                                  "rampdown", "noise", "custom", "Sine",     ""};
const double frequenciesNear[] = {0, 1, 50, 1000, 1e6, 12e6, 12.000001e6, -1, nan};
const double amplitudesNear[] = {0, 0.5, 1, 5, 5.0000001, -1};
const double offsetsNear[] = {0, 1, -1, 4.5, 5, -5.0000001};
const double symmetriesNear[] = {0, 50, 100, 100.5, -1};
const double phasesNear[] = {0, 90, 360, 360.5, -1};
// Bursts of a few periods: a long one at a low frequency would outlast the input.
const double cyclesNear[] = {1, 3, 0, 1.5, -1};
const char* const waveNamesNear[] = {"symmetry", "phase", "cycles", "Symmetry", "duty"};
const char* const serialsNear[] = {"SN:210321A01E01", "SN:210321A01E02", "SN:nothing", "",
                                   "SN:210321A01E01 "};
const double configurationsNear[] = {0, 1, 2, 3, 4, -1, 0.5};
const char* const filtersNear[] = {"decimate", "average", "minmax", "Decimate", "min max", ""};
const char* const conditionsNear[] = {"rising", "falling", "Rising", "up"};
// Unlike the "Near" word lists, this one holds correctly spelled words without a position; anyText
// and the two-row char array draw from it, so a real word turns up where it does not belong.
const char* const anyWords[] = {
    "configure", "in",      "out",     "aio",   "version", "decimate", "average", "minmax",
    "rising",    "falling", "wave",    "start", "read",    "stop",     "devices", "dio",
    "logic",     "capture", "pattern", "uart",  "spi",     "i2c",      "z",       "arm",
    "clock",     "custom",  "random",  "off",   "write",   "transfer", "command", "scan"};

// The digital instruments: pins, levels, the logic analyzer and the pattern generator.
const double pinsNear[] = {0, 1, 7, 15, 16, -1, 1.5, nan};
const double bitsNear[] = {0, 1, 2, -1, 0.5};
const double logicSamplesNear[] = {1, 2, 100, 4096, 4097, 16384, 0, 1.5, 1000001};
// A capture of many samples at a low rate takes as long on the instrument's clock.
const double logicRatesNear[] = {1e6, 1e7, 1e8, 100e6 / 3, 1.00000001e8, 0, -1, nan, inf};
// Kept for captures of at most two samples: at 0.001 per second a single sample period is already
// 1000 s. logicForm makes that choice.
const double slowLogicRatesNear[] = {1, 1e3, 1e5, 0.001};
// A trigger that never comes is searched for sample by sample until the 10 s auto-timeout.
const double triggeredLogicRatesNear[] = {1e3, 1e4, 1e5, 0, -1, nan};
const char* const logicConditionsNear[] = {"rising", "falling", "either", "high",
                                           "low",    "Rising",  "in",     "up"};
const char* const patternFormsNear[] = {"clock", "custom", "random", "off", "Clock", "pulse"};
const double patternFrequenciesNear[] = {1, 1000, 1e6, 50e6, 50.000001e6, 0.001, 0, -1, nan};
const char* const patternNamesNear[] = {"duty", "cycles", "idle", "Duty", "level"};
const double dutiesNear[] = {50, 1, 99, 0, 100, 0.5, -1};
const double patternCyclesNear[] = {1, 2, 1000, 0, 1.5, 2147483648.0};
const char* const idlesNear[] = {"low", "high", "z", "initial", "Low", "hi"};

// The protocols: rates, pins (-1 for none where allowed), names, data and counts.
const double baudsNear[] = {9600, 115200, 1, 1e7, 1.00000001e7, 0.5, 0, -1, nan};
// Includes the default pins that uartForm, spiForm and i2cForm pass to usually, so a near draw can
// also give two positions the same pin.
const double protocolPinsNear[] = {0, 1, 4, 5, 6, 7, 10, 11, 15, -1, 16, -2, 2.5};
// The first four entries are indexed by protocolNames with the number that uartNameValue switches
// on, so their order must match its cases. The entries after them are reached through nearWord
// alone.
const char* const uartNamesNear[] = {"bits", "parity", "stop", "polarity", "Bits", "baud"};
const double uartBitsNear[] = {5, 8, 7, 4, 9, 7.5};
const char* const paritiesNear[] = {"none", "odd", "even", "mark", "None"};
const double stopsNear[] = {1, 1.5, 2, 0, 2.5, 3};
const char* const polaritiesNear[] = {"normal", "inverted", "Inverted", "invert"};
// A read waits at most its timeout, a poll for each millisecond of it.
const double timeoutsNear[] = {0, 0.001, 0.01, 0.05, -1, 86400.5, nan, inf};
const double spiFrequenciesNear[] = {1e6, 1, 25e6, 25.000001e6, 1e3, 0, -1, nan};
// As with the UART names, the first four must stay in the order of the cases in spiNameValue;
// "Mode" and "cpol" are near misses.
const char* const spiNamesNear[] = {"mode", "order", "bits", "select", "Mode", "cpol"};
const double spiModesNear[] = {0, 1, 2, 3, 4, -1, 1.5};
const char* const ordersNear[] = {"msb", "lsb", "MSB", "first"};
const double spiBitsNear[] = {8, 16, 32, 1, 9, 17, 0, 33, 8.5};
const char* const selectsNear[] = {"low", "high", "Low", "active"};
const double i2cRatesNear[] = {100e3, 400e3, 1e6, 1, 1.000001e6, 0, -1, nan};
// 0x50 is 80, so 80.5 would truncate to the usual address; 127 and 128 lie on either side of the
// 7-bit limit.
const double addressesNear[] = {0x50, 0x08, 0, 127, 128, -1, 80.5};
// 256, 65536 and 4294967296 are each one more than the largest word of 8, 16 and 32 bits. The
// first two still fit a wider word, so whether they are out of range depends on the word width in
// use.
const double wordsBeyond[] = {-1, 0.5, 256, 65536, 4294967296.0, nan};
// Actions out of place, and a write with nothing to send.
const char* const uartActionsNear[] = {"Read", "send", "", "write"};
const char* const spiActionsNear[] = {"Transfer", "exchange", "", "command"};
const char* const i2cActionsNear[] = {"Scan", "probe", "", "writeread"};
const double receiveCountsNear[] = {1, 2, 4, 16, 256, 65536, 0, 65537, 1.5, -1};

const mxClassID numberClasses[] = {mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS,  mxUINT8_CLASS,
                                   mxINT16_CLASS,  mxUINT16_CLASS, mxINT32_CLASS, mxUINT32_CLASS,
                                   mxINT64_CLASS,  mxUINT64_CLASS};
// Classes for an empty array, text and containers among them, so that emptiness is met together
// with a wrong type.
const mxClassID emptyClasses[] = {mxDOUBLE_CLASS, mxCHAR_CLASS,    mxCELL_CLASS,
                                  mxSTRUCT_CLASS, mxLOGICAL_CLASS, mxINT8_CLASS};

// N comes from the array's type, so a table can grow without touching its callers; spent input
// gives the first entry. The result is a reference into the table: callers that pass a local array
// must copy the value before the array goes out of scope, as they do here.
template <typename T, size_t N> const T& pickFrom(FuzzedDataProvider& data, const T (&values)[N]) {
    return values[data.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

// Half of the draws end in the default case with a small whole number, a quarter take a special
// value and a quarter any finite double. ConsumeFloatingPoint gives neither NaN nor infinity, so
// those come from the special list.
double anyNumber(FuzzedDataProvider& data) {
    const double special[] = {nan,          inf,           -inf,         -0.0,
                              2147483648.0, -2147483649.0, 4294967297.0, 1e300};
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return pickFrom(data, special);
    case 1:
        return data.ConsumeFloatingPoint<double>();
    default:
        return data.ConsumeIntegralInRange<int>(-3, 30);
    }
}

// Half the texts are real command words, the rest up to 64 bytes of input made valid UTF-8, with
// two more bytes if the letter is appended. With the input spent, both draws of a bool give false
// and the result is that letter alone.
std::string anyText(FuzzedDataProvider& data) {
    if (data.ConsumeBool()) {
        return pickFrom(data, anyWords);
    }
    std::string text = data.ConsumeRandomLengthString(64);
    // The host takes UTF-8 only: bytes beyond ASCII become letters, and a whole non-ASCII
    // letter may follow. NUL and the other control characters stay.
    for (char& c : text) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // the comparison with 0x80 would not catch it.
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = 'x';
        }
    }
    // These two bytes are the UTF-8 form of one letter, added after the loop because the loop
    // would turn each of them into an 'x'.
    return data.ConsumeBool() ? text : text + "\xC3\xBC";
}

// A value near the position's bounds, or now and then anything.
mxArray* near(FuzzedDataProvider& data, const double* values, size_t count) {
    // One draw in eight leaves the table. Zero is also what spent input gives, so a position
    // filled after the end of the input goes through anyArgument and anyNumber, each taking its
    // first case, and becomes a double NaN.
    if (data.ConsumeIntegralInRange<int>(0, 7) == 0) {
        return anyArgument(data);
    }
    return argDouble(values[data.ConsumeIntegralInRange<size_t>(0, count - 1)]);
}
// Passes the table's length along, so that a caller cannot give a count that disagrees with the
// array.
template <size_t N> mxArray* near(FuzzedDataProvider& data, const double (&values)[N]) {
    return near(data, values, N);
}
// The counterpart of near for text, with the same one in eight chance of an argument of any kind,
// a number included.
template <size_t N> mxArray* nearWord(FuzzedDataProvider& data, const char* const (&words)[N]) {
    if (data.ConsumeIntegralInRange<int>(0, 7) == 0) {
        return anyArgument(data);
    }
    return argText(pickFrom(data, words));
}

} // namespace

// Draws one of thirteen kinds, with no regard to the position it will fill. It stands outside the
// unnamed namespace while near and nearWord, defined above it, already call it. It calls neither
// of them back, so there is no recursion.
mxArray* anyArgument(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange<int>(0, 12)) {
    case 0:
        return argDouble(anyNumber(data));
    case 1:
        return argText(anyText(data));
    case 2:
        return argEmpty(pickFrom(data, emptyClasses));
    case 3:
        return argComplex(anyNumber(data), anyNumber(data));
    case 4:
        return argNumber(pickFrom(data, numberClasses), anyNumber(data));
    case 5:
        return argLogical(data.ConsumeBool());
    case 6: {
        std::string row = pickFrom(data, anyWords);
        // The same word serves for both rows because the rows of a char matrix must have equal
        // length.
        return argCharRows({row, row});
    }
    case 7:
        return argCell();
    case 8:
        return argStruct();
    case 9:
        return argFunctionHandle();
    case 10:
        return argSparse(anyNumber(data));
    case 11:
        // A long text costs the input just the few bytes of its length, as the content is a
        // repeated 'x'; this reaches sizes that ConsumeRandomLengthString would need as many input
        // bytes for.
        return argText(std::string(data.ConsumeIntegralInRange<size_t>(0, 100000), 'x'));
    default: {
        size_t columns = data.ConsumeIntegralInRange<size_t>(0, 4);
        std::vector<double> values;
        for (size_t column = 0; column < columns; ++column) {
            values.push_back(anyNumber(data));
        }
        // No columns gives a 0-by-0 array, otherwise a row: three columns make 1-by-3. The
        // dimensions have to agree with the number of values.
        return argDoubles(columns == 0 ? 0 : 1, columns, values);
    }
    }
}

// Mostly no result, as "configure", "out" and "aio" give none; now and then one or two.
int mostlyNoResult(FuzzedDataProvider& data) {
    // The test is against 0, which spent input gives, so a call built after the end of the input
    // asks for one result. usuallyNoResult tests against 7 to get the opposite.
    return data.ConsumeIntegralInRange<int>(0, 7) == 0 ? data.ConsumeIntegralInRange<int>(1, 2) : 0;
}

namespace {

std::vector<mxArray*> configureForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = mostlyNoResult(data);
    // Drawn as a plain number before any array is built, because the choice of rates depends on
    // it.
    double samples = pickFrom(data, samplesNear);
    // Of the sample counts, 200000 and 1000001 take the fast rates. At the lowest valid-looking
    // one, 200000 samples at 1e5 per second last 2 s; at a rate of 1 they would last more than two
    // days.
    mxArray* rate = samples > 100000 ? near(data, fastRatesNear) : near(data, ratesNear);
    mxArray* count =
        data.ConsumeIntegralInRange<int>(0, 7) == 0 ? anyArgument(data) : argDouble(samples);
    // A braced list is evaluated from left to right, so the range is drawn before the filter. The
    // count and the rate were drawn above; the same input gives the same call on every compiler.
    std::vector<mxArray*> arguments = {argText("configure"), count, rate, near(data, rangesNear),
                                       nearWord(data, filtersNear)};
    // Half the calls end after the filter; a quarter add a trigger as channel, condition and
    // level, and a quarter a single source word in the same place.
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        arguments.insert(arguments.end(), {near(data, channelsNear), nearWord(data, conditionsNear),
                                           near(data, levelsNear)});
        break;
    case 1:
        arguments.push_back(nearWord(data, sourcesNear));
        break;
    default:
        break;
    }
    return arguments;
}

std::vector<mxArray*> inForm(FuzzedDataProvider& data, int* nlhs) {
    // One draw in four leaves the result count as callArguments set it, from 0 to 3, so counts
    // that do not suit the read mode occur as well.
    std::vector<mxArray*> arguments = {argText("in"), near(data, readModesNear)};
    // Mostly the number of results the read mode asks for.
    if (data.ConsumeIntegralInRange<int>(0, 3) != 0) {
        *nlhs = data.ConsumeBool() ? 2 : 1;
    }
    return arguments;
}

std::vector<mxArray*> outForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = mostlyNoResult(data);
    return {argText("out"), near(data, channelsNear), near(data, voltsNear)};
}

std::vector<mxArray*> aioForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = mostlyNoResult(data);
    return {argText("aio")};
}

// Takes no input and leaves the result count as callArguments drew it, from 0 to 3.
std::vector<mxArray*> versionForm(FuzzedDataProvider&, int*) {
    return {argText("version")};
}

// One period of custom samples: mostly within -1 and 1, of a count near the buffer's bounds.
mxArray* customSamples(FuzzedDataProvider& data) {
    const size_t countsNear[] = {1, 2, 3, 256, 4096, 4097, 16384};
    size_t count = pickFrom(data, countsNear);
    // One call in eight widens the range to 1.5, which puts about a third of its samples outside
    // -1 to 1.
    double bound = data.ConsumeIntegralInRange<int>(0, 7) == 0 ? 1.5 : 1.0;
    std::vector<double> values(count);
    for (double& value : values) {
        // Each sample takes eight bytes of input, so 16384 of them would need 128 KiB. When the
        // input ends earlier, the rest of the samples all equal -bound.
        value = data.ConsumeFloatingPointInRange<double>(-bound, bound);
    }
    return argDoubles(1, count, values);
}

std::vector<mxArray*> waveForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = mostlyNoResult(data);
    // The word is kept apart from the argument made of it, since an mxArray may take its place
    // below while the test for "custom" still needs the word.
    const char* shape = pickFrom(data, shapesNear);
    mxArray* channel = near(data, channelsNear);
    mxArray* shapeArgument =
        data.ConsumeIntegralInRange<int>(0, 7) == 0 ? anyArgument(data) : argText(shape);
    std::vector<mxArray*> arguments = {argText("wave"),
                                       channel,
                                       shapeArgument,
                                       near(data, frequenciesNear),
                                       near(data, amplitudesNear),
                                       near(data, offsetsNear)};
    // Follows the drawn word, not the argument: if anyArgument replaced the shape, the samples are
    // still added and meet a shape they do not fit. The conversion to std::string makes this
    // compare characters instead of pointers.
    if (std::string(shape) == "custom") {
        arguments.push_back(customSamples(data));
    }
    // Up to two options, drawn independently, so a name can occur twice. The default case adds one
    // argument instead of two, which leaves a name without its value or shifts the pairs after it.
    for (int pair = data.ConsumeIntegralInRange<int>(0, 2); pair > 0; --pair) {
        switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            arguments.insert(arguments.end(), {argText("symmetry"), near(data, symmetriesNear)});
            break;
        case 1:
            arguments.insert(arguments.end(), {argText("phase"), near(data, phasesNear)});
            break;
        case 2:
            arguments.insert(arguments.end(), {argText("cycles"), near(data, cyclesNear)});
            break;
        default:
            arguments.push_back(nearWord(data, waveNamesNear));
            break;
        }
    }
    return arguments;
}

std::vector<mxArray*> devicesForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = data.ConsumeIntegralInRange<int>(0, 2);
    return {argText("devices")};
}

std::vector<mxArray*> openForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = mostlyNoResult(data);
    std::vector<mxArray*> arguments = {argText("open"), nearWord(data, serialsNear)};
    // The configuration is optional, so half the calls end after the serial number.
    if (data.ConsumeBool()) {
        arguments.push_back(near(data, configurationsNear));
    }
    return arguments;
}

std::vector<mxArray*> startForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = mostlyNoResult(data);
    return {argText("start"), near(data, readModesNear)};
}

std::vector<mxArray*> readForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = data.ConsumeIntegralInRange<int>(0, 3);
    return {argText("read")};
}

std::vector<mxArray*> stopForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = mostlyNoResult(data);
    return {argText("stop")};
}

std::vector<mxArray*> dioForm(FuzzedDataProvider& data, int* nlhs) {
    // One call in four is the bare word, which has its own spread of result counts; the others
    // pass pins and levels.
    if (data.ConsumeIntegralInRange<int>(0, 3) == 0) {
        *nlhs = data.ConsumeIntegralInRange<int>(0, 2);
        return {argText("dio")};
    }
    *nlhs = mostlyNoResult(data);
    size_t count = data.ConsumeIntegralInRange<size_t>(1, 4);
    std::vector<double> pins;
    std::vector<double> levels;
    // Pins and levels are drawn together and have the same length, though some of the level forms
    // below leave the drawn levels aside. Pins may repeat within a list.
    for (size_t index = 0; index < count; ++index) {
        pins.push_back(pickFrom(data, pinsNear));
        levels.push_back(pickFrom(data, bitsNear));
    }
    mxArray* pinList = data.ConsumeIntegralInRange<int>(0, 7) == 0 ? anyArgument(data)
                                                                   : argDoubles(1, count, pins);
    mxArray* levelList;
    // Five forms of the levels: the word "z" in either case, one number, one logical, anything, or
    // a list. The list matches the pins one for one unless the pin list itself was replaced above.
    switch (data.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        levelList = argText(data.ConsumeBool() ? "z" : "Z");
        break;
    case 1:
        levelList = argDouble(pickFrom(data, bitsNear));
        break;
    case 2:
        levelList = argLogical(data.ConsumeBool());
        break;
    case 3:
        levelList = anyArgument(data);
        break;
    default:
        levelList = argDoubles(1, count, levels);
        break;
    }
    return {argText("dio"), pinList, levelList};
}

std::vector<mxArray*> logicForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs =
        data.ConsumeIntegralInRange<int>(0, 3) == 0 ? data.ConsumeIntegralInRange<int>(1, 2) : 0;
    double samples = pickFrom(data, logicSamplesNear);
    // Settled before the rate because a pin trigger limits which rates are affordable. Values 1
    // and 2 both mean a pin trigger, so that it makes up half the calls.
    int trigger = data.ConsumeIntegralInRange<int>(0, 3); // 'in' or a word, a pin, or none
    // A pin trigger gets the lower rates that keep the sample-by-sample search short. Without one,
    // the counts 0, 1, 1.5 and 2 may take a slow rate, and larger ones stay with the fast list:
    // 16384 samples at 1e6 per second last about 16 ms.
    mxArray* rate = trigger == 1 || trigger == 2         ? near(data, triggeredLogicRatesNear)
                    : samples <= 2 && data.ConsumeBool() ? near(data, slowLogicRatesNear)
                                                         : near(data, logicRatesNear);
    std::vector<mxArray*> arguments = {
        argText("logic"),
        data.ConsumeIntegralInRange<int>(0, 7) == 0 ? anyArgument(data) : argDouble(samples), rate};
    if (trigger == 0) {
        arguments.push_back(nearWord(data, logicConditionsNear)); // 'in', or a word out of place
    } else if (trigger != 3) {
        arguments.insert(arguments.end(),
                         {near(data, pinsNear), nearWord(data, logicConditionsNear)});
    }
    return arguments;
}

std::vector<mxArray*> captureForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = data.ConsumeIntegralInRange<int>(0, 3);
    // The bare word, arming, a list of pins, or any one argument, a quarter each. Arming draws its
    // result count again, as it mostly asks for none.
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return {argText("capture")};
    case 1:
        *nlhs = mostlyNoResult(data);
        return {argText("capture"), argText(data.ConsumeBool() ? "arm" : "Arm ")};
    case 2: {
        size_t count = data.ConsumeIntegralInRange<size_t>(1, 5);
        std::vector<double> pins;
        for (size_t index = 0; index < count; ++index) {
            pins.push_back(pickFrom(data, pinsNear));
        }
        // One row for each pin and a single column, whereas dioForm passes its pins as a row, so
        // both orientations are met.
        return {argText("capture"), argDoubles(count, 1, pins)};
    }
    default:
        return {argText("capture"), anyArgument(data)};
    }
}

// A pattern's bits: mostly 0 and 1, of a count near the generator's bounds.
mxArray* patternBits(FuzzedDataProvider& data) {
    const size_t countsNear[] = {1, 2, 8, 1024, 16384, 16385, 0};
    size_t count = pickFrom(data, countsNear);
    // Chosen before the values because a logical array cannot hold the out-of-place 2.
    bool logical = data.ConsumeBool();
    std::vector<double> values(count);
    for (double& value : values) {
        // In a double array one value in sixteen is a 2, neither of the two bits. Spent input
        // draws 0 here and false for logical, so the tail of a double pattern that outlasts the
        // input is all 2.
        value = data.ConsumeIntegralInRange<int>(0, 15) == 0 && !logical ? 2 : data.ConsumeBool();
    }
    if (logical) {
        // Converts the 0 and 1 held as doubles to bools; no 2 can be among them, as the loop
        // leaves it out for logical patterns.
        std::vector<bool> bits(values.begin(), values.end());
        return argLogicals(count == 0 ? 0 : 1, count, bits);
    }
    return argDoubles(count == 0 ? 0 : 1, count, values);
}

std::vector<mxArray*> patternForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs =
        data.ConsumeIntegralInRange<int>(0, 3) == 0 ? data.ConsumeIntegralInRange<int>(1, 2) : 0;
    // "off" without a pin. The same word also occurs in patternFormsNear, where it follows a pin.
    if (data.ConsumeIntegralInRange<int>(0, 7) == 0) {
        return {argText("pattern"), argText("off")};
    }
    const char* form = pickFrom(data, patternFormsNear);
    std::vector<mxArray*> arguments = {argText("pattern"), near(data, pinsNear), argText(form)};
    std::string word = form;
    if (word == "custom") {
        arguments.push_back(patternBits(data));
    }
    // "off" needs no frequency, so it gets one just one time in eight, as a surplus argument; the
    // other forms have theirs here, after the bits if the form is "custom".
    if (word != "off" || data.ConsumeIntegralInRange<int>(0, 7) == 0) {
        arguments.push_back(near(data, patternFrequenciesNear));
    }
    // Up to three options, repeats included. As in waveForm, the default case adds a single
    // argument and so can break the pairing.
    for (int pair = data.ConsumeIntegralInRange<int>(0, 3); pair > 0; --pair) {
        switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            arguments.insert(arguments.end(), {argText("duty"), near(data, dutiesNear)});
            break;
        case 1:
            arguments.insert(arguments.end(), {argText("cycles"), near(data, patternCyclesNear)});
            break;
        case 2:
            arguments.insert(arguments.end(), {argText("idle"), nearWord(data, idlesNear)});
            break;
        default:
            arguments.push_back(nearWord(data, patternNamesNear));
            break;
        }
    }
    return arguments;
}

// The data a protocol sends: a char row, a vector of an integer class or of doubles, mostly
// within the word width, of a count near the buffer's bounds.
mxArray* protocolData(FuzzedDataProvider& data) {
    const size_t countsNear[] = {1, 2, 3, 16, 256, 65536, 65537, 0};
    size_t count = pickFrom(data, countsNear);
    const double largest[] = {255, 65535, 4294967295.0};
    // The limit holds for the whole array, so the data as a whole suits words of 8, 16 or 32 bits.
    double bound = largest[data.ConsumeIntegralInRange<int>(0, 2)];
    std::vector<double> values(count);
    for (double& value : values) {
        // One word in 32 comes from wordsBeyond; the others are whole numbers from 0 to the limit,
        // as floor removes the fraction. Once the input is spent, each further word is -1, the
        // first entry of that table.
        value = data.ConsumeIntegralInRange<int>(0, 31) == 0
                    ? pickFrom(data, wordsBeyond)
                    : std::floor(data.ConsumeFloatingPointInRange<double>(0, bound));
    }
    const mxClassID classes[] = {mxDOUBLE_CLASS, mxUINT8_CLASS, mxUINT16_CLASS,
                                 mxUINT32_CLASS, mxINT8_CLASS,  mxSINGLE_CLASS};
    // The words are already drawn here, so the cases that ignore them have used up input all the
    // same. Spent input takes case 0, a text of count letters.
    switch (data.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return argText(std::string(count, 'A'));
    case 1:
        return anyArgument(data);
    case 2:
        return argEmpty(mxDOUBLE_CLASS);
    default:
        // The class is drawn independently of the limit above, so words up to 4294967295 can be
        // paired with an 8-bit class. A count of 0 gives a 0-by-0 array.
        return argNumbers(pickFrom(data, classes), count == 0 ? 0 : 1, count, values);
    }
}

// The names and values after a protocol's pins, mostly valid.
mxArray* uartNameValue(FuzzedDataProvider& data, int name) {
    // The numbers are indices into uartNamesNear: 1 is "parity" there and draws from paritiesNear
    // here. Change both together.
    switch (name) {
    case 0:
        return near(data, uartBitsNear);
    case 1:
        return nearWord(data, paritiesNear);
    case 2:
        return near(data, stopsNear);
    default:
        return nearWord(data, polaritiesNear);
    }
}

// Pairs with the first four entries of spiNamesNear in the same way: 2 is "bits" and draws from
// spiBitsNear.
mxArray* spiNameValue(FuzzedDataProvider& data, int name) {
    switch (name) {
    case 0:
        return near(data, spiModesNear);
    case 1:
        return nearWord(data, ordersNear);
    case 2:
        return near(data, spiBitsNear);
    default:
        return nearWord(data, selectsNear);
    }
}

void protocolNames(FuzzedDataProvider& data, std::vector<mxArray*>* arguments, bool spi) {
    // Up to three names, repeats included; spent input adds none, which leaves a configure with
    // just its rate and pins.
    for (int pair = data.ConsumeIntegralInRange<int>(0, 3); pair > 0; --pair) {
        int name = data.ConsumeIntegralInRange<int>(0, 4);
        if (name == 4) {
            // A name alone, or one out of place.
            arguments->push_back(spi ? nearWord(data, spiNamesNear)
                                     : nearWord(data, uartNamesNear));
            continue;
        }
        // The index is 0 to 3 here, as 4 was dealt with above, so it stays within the names that
        // have a value.
        arguments->push_back(argText(spi ? spiNamesNear[name] : uartNamesNear[name]));
        arguments->push_back(spi ? spiNameValue(data, name) : uartNameValue(data, name));
    }
}

// The protocols' forms take their usual value three times in four, and one near the bounds
// otherwise: a configure meets its peers (the UART echo from TX 10 to RX 11, the SPI EEPROM on
// CS 7, the I2C EEPROM at 0x50) often enough for the transfers after it to run. Input that has
// run out gives the usual values.
mxArray* usually(FuzzedDataProvider& data, double value, const double* values, size_t count) {
    // Testing for 3 instead of 0 makes spent input give the usual value. The other quarter goes
    // through near, so one draw in 32 becomes an argument of any kind.
    return data.ConsumeIntegralInRange<int>(0, 3) != 3 ? argDouble(value)
                                                       : near(data, values, count);
}
template <size_t N>
mxArray* usually(FuzzedDataProvider& data, double value, const double (&values)[N]) {
    return usually(data, value, values, N);
}

// No result, but one or two now and then.
int usuallyNoResult(FuzzedDataProvider& data) {
    // Same odds as mostlyNoResult, but 7 is the rare outcome, so spent input asks for no result.
    return data.ConsumeIntegralInRange<int>(0, 7) == 7 ? data.ConsumeIntegralInRange<int>(1, 2) : 0;
}

std::vector<mxArray*> uartForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = usuallyNoResult(data);
    switch (data.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: {
        // If the input ends here, this is a configure at 9600 with pins 10 and 11 and no names,
        // the setup that the echo described at usually needs.
        std::vector<mxArray*> arguments = {
            argText("uart"), argText("configure"), usually(data, 9600, baudsNear),
            usually(data, 10, protocolPinsNear), usually(data, 11, protocolPinsNear)};
        protocolNames(data, &arguments, false);
        return arguments;
    }
    case 1:
        return {argText("uart"), argText("write"), protocolData(data)};
    case 2:
        *nlhs = data.ConsumeIntegralInRange<int>(0, 3);
        // Half the reads have neither count nor timeout; the rest give both.
        if (data.ConsumeBool()) {
            return {argText("uart"), argText("read")};
        }
        // No value of anything else here: a timeout of hours polls a million times.
        return {argText("uart"), argText("read"), usually(data, 2, receiveCountsNear),
                argDouble(pickFrom(data, timeoutsNear))};
    case 3:
        // A word out of place, or now and then a non-text argument, where the action belongs.
        return {argText("uart"), nearWord(data, uartActionsNear)};
    default:
        return {argText("uart")};
    }
}

std::vector<mxArray*> spiForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = data.ConsumeIntegralInRange<int>(0, 3) == 3 ? 2 : data.ConsumeBool();
    switch (data.ConsumeIntegralInRange<int>(0, 6)) {
    case 0: {
        *nlhs = usuallyNoResult(data);
        // The usual pins are 4, 5, 6 and 7, in the order the call takes them, with the select pin
        // last. All four must stay usual for the EEPROM to answer, which is why each is varied in
        // just one draw out of four.
        std::vector<mxArray*> arguments = {argText("spi"),
                                           argText("configure"),
                                           usually(data, 1e6, spiFrequenciesNear),
                                           usually(data, 4, protocolPinsNear),
                                           usually(data, 5, protocolPinsNear),
                                           usually(data, 6, protocolPinsNear),
                                           usually(data, 7, protocolPinsNear)};
        protocolNames(data, &arguments, true);
        return arguments;
    }
    case 1:
        return {argText("spi"), argText("transfer"), protocolData(data)};
    case 2:
        *nlhs = usuallyNoResult(data);
        return {argText("spi"), argText("write"), protocolData(data)};
    case 3:
        return {argText("spi"), argText("read"), usually(data, 4, receiveCountsNear)};
    case 4:
        // Two separate payloads and then a receive count. Each payload draws its own size and
        // class, so the two seldom agree.
        return {argText("spi"), argText("command"), protocolData(data), protocolData(data),
                usually(data, 4, receiveCountsNear)};
    case 5:
        return {argText("spi"), nearWord(data, spiActionsNear)};
    default:
        return {argText("spi")};
    }
}

// Starts with two results in a quarter of the calls and otherwise none or one at equal odds;
// configure replaces that count, as it mostly asks for none.
std::vector<mxArray*> i2cForm(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = data.ConsumeIntegralInRange<int>(0, 3) == 3 ? 2 : data.ConsumeBool();
    switch (data.ConsumeIntegralInRange<int>(0, 6)) {
    case 0:
        *nlhs = usuallyNoResult(data);
        return {argText("i2c"), argText("configure"), usually(data, 1e5, i2cRatesNear),
                usually(data, 0, protocolPinsNear), usually(data, 1, protocolPinsNear)};
    case 1:
        *nlhs = data.ConsumeIntegralInRange<int>(0, 3) == 3 ? 2 : data.ConsumeBool();
        return {argText("i2c"), argText("write"), usually(data, 0x50, addressesNear),
                protocolData(data)};
    case 2:
        return {argText("i2c"), argText("read"), usually(data, 0x50, addressesNear),
                usually(data, 4, receiveCountsNear)};
    case 3:
        // The address comes before the data, as in the plain write, so the usual 0x50 reaches the
        // same peer whichever action is chosen.
        return {argText("i2c"), argText("writeread"), usually(data, 0x50, addressesNear),
                protocolData(data), usually(data, 4, receiveCountsNear)};
    case 4:
        return {argText("i2c"), argText("scan")};
    case 5:
        return {argText("i2c"), nearWord(data, i2cActionsNear)};
    default:
        return {argText("i2c")};
    }
}

// Every command word with its argument forms, mostly valid, sometimes not. A family adds its
// words as one block of rows.
struct CallForm {
    const char* word;
    // Is called with the result count already set to 0 to 3 and may overwrite it or leave it.
    // Returns the whole list, the command word first.
    std::vector<mxArray*> (*build)(FuzzedDataProvider& data, int* nlhs);
};

// callArguments picks a row by its index, so adding, removing or moving rows changes which call a
// stored input stands for.
const CallForm callForms[] = {
    // The acquisition, the output levels, the analog I/O nodes, the versions.
    {"configure", configureForm},
    {"in", inForm},
    {"out", outForm},
    {"aio", aioForm},
    {"version", versionForm},
    // The generator, the instruments and streaming.
    {"wave", waveForm},
    {"devices", devicesForm},
    {"open", openForm},
    {"start", startForm},
    {"read", readForm},
    {"stop", stopForm},
    // The digital instruments.
    {"dio", dioForm},
    {"logic", logicForm},
    {"capture", captureForm},
    {"pattern", patternForm},
    // The protocols.
    {"uart", uartForm},
    {"spi", spiForm},
    {"i2c", i2cForm},
};

} // namespace

// Sets the result count first, so that it has a value for builders that leave it alone and for the
// free form.
std::vector<mxArray*> callArguments(FuzzedDataProvider& data, int* nlhs) {
    *nlhs = data.ConsumeIntegralInRange<int>(0, 3);
    size_t formCount = std::size(callForms);
    // The range includes formCount itself, one past the last row: with 18 rows the draw is 0 to
    // 18, and 18 means the free form. The test below must therefore come before the table is
    // indexed.
    size_t pick = data.ConsumeIntegralInRange<size_t>(0, formCount);
    if (pick < formCount) {
        return callForms[pick].build(data, nlhs);
    }
    // Free form: any number of arrays of any kind.
    std::vector<mxArray*> arguments;
    size_t count = data.ConsumeIntegralInRange<size_t>(0, 9);
    for (size_t index = 0; index < count; ++index) {
        // The bool is drawn for the first argument alone, where a command word belongs; half the
        // time the list starts with one, so that the arguments after it are looked at. A count of
        // 0 gives a call without arguments.
        arguments.push_back(index == 0 && data.ConsumeBool() ? nearWord(data, commandsNear)
                                                             : anyArgument(data));
    }
    return arguments;
}

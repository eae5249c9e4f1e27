// libFuzzer's entry for the gateway: each input is a sequence of calls of the module through
// the test host, with faults armed, unplugs and plugs between them. After every call the
// module must have answered with its results or with one of its errors, made no library call
// for a rejected request (a node's checks against the ranges the instrument reports may query
// it, but set nothing), and left no text or array behind; anything else aborts.
#include "simulator/control.h"
#include "tests/fuzz/fuzz_arguments.h"
#include "tests/unit/robust_call_sites.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// One of the simulator's operations, as the input picks it.
const char* pickOperation(FuzzedDataProvider& data) {
    return dwfsimOperationName(data.ConsumeIntegralInRange<int>(0, dwfsimOperationCount() - 1));
}

// The library call sites as the module's sources name them (read once, at the start).
std::set<int> callSites;

// The checks against what the instrument reports, by position, with the call that begins
// them: they may query the instrument, but must set nothing once they begin. The generator's
// limits, a node's channel, node and value, the configurations of the instrument opened; the
// pins "dio" may drive, the logic analyzer's limits, the pattern generator's limits and its
// one run.
struct InstrumentCheck {
    int position;
    const char* firstQuery;
};
const InstrumentCheck instrumentChecks[] = {
    {821, "FDwfAnalogOutNodeFrequencyInfo("},
    {823, "FDwfAnalogOutNodeFrequencyInfo("},
    {825, "FDwfAnalogOutNodeFrequencyInfo("},
    {827, "FDwfAnalogOutNodeFrequencyInfo("},
    {829, "FDwfAnalogOutNodeFrequencyInfo("},
    {841, "FDwfAnalogOutNodeFrequencyInfo("},
    {898, "FDwfAnalogOutNodeFrequencyInfo("},
    {913, "FDwfAnalogIOChannelCount("},
    {915, "FDwfAnalogIOChannelCount("},
    {926, "FDwfAnalogIOChannelCount("},
    {927, "FDwfAnalogIOChannelCount("},
    {928, "FDwfAnalogIOChannelCount("},
    {1040, "FDwfEnum("},
    {1044, "FDwfEnum("},
    {1123, "FDwfDigitalIOOutputEnableInfo("},
    {1125, "FDwfDigitalIOOutputEnableInfo("},
    {1231, "FDwfDigitalInInternalClockInfo("},
    {1233, "FDwfDigitalInInternalClockInfo("},
    {1235, "FDwfDigitalInInternalClockInfo("},
    {1237, "FDwfDigitalInInternalClockInfo("},
    {1333, "FDwfDigitalOutCount("},
    {1345, "FDwfDigitalOutCount("},
    {1347, "FDwfDigitalOutCount("},
    {1348, "FDwfDigitalOutCount("},
    {1349, "FDwfDigitalOutCount("},
};

// Errors raised once the instrument has been driven, on purpose: the trigger output that
// plays no waveform (after a reconnect's replay), a trigger before the generator started, a
// stream's instrument reporting no rate or buffer or ending it, no memory for its buffer; a
// custom period that the configuration opened cannot take (found by the replay on it, the one
// held before then opened again); a capture that follows "in" taken before one (the arming is
// known after a reconnect's replay), a capture that follows a scope with no trigger, the
// trigger 'pattern' with no pattern, an acquisition triggered before the patterns started; an
// I2C device that refused a byte, and a bus held low, known only from the transfer or the bus
// check. The unit suites pin what each leaves.
const std::set<int> raisedAfterDriving = {891,  895,  900,  1646, 1647, 1655,
                                          1281, 1296, 1391, 1397, 1818, 1819};

// Whether a stream's worker may be polling: from a start that succeeded to the end of the input.
bool streamMayRun = false;

[[noreturn]] void broken(const char* what, const HostOutcome& outcome) {
    std::fprintf(stderr, "fuzz: %s\n  identifier: %s\n  message: %s\n", what,
                 outcome.identifier.c_str(), outcome.message.c_str());
    for (int index = 0; index < dwfsimLogCount(); ++index) {
        std::fprintf(stderr, "  call: %s\n", dwfsimLogLine(index));
    }
    std::abort();
}

int positionOf(const HostOutcome& outcome) {
    size_t at = outcome.message.rfind("Position: ");
    return at == std::string::npos ? -1 : std::atoi(outcome.message.c_str() + at + 10);
}

// The log's lines, without the polls of a stream's worker while one may run.
std::vector<std::string> commandCalls() {
    std::vector<std::string> lines;
    for (int index = 0; index < dwfsimLogCount(); ++index) {
        std::string line = dwfsimLogLine(index);
        // A poll, or the error queries after one that failed.
        bool poll = line.rfind("FDwfAnalogInStatusRecord(", 0) == 0 ||
                    line.rfind("FDwfGetLastError", 0) == 0 ||
                    line.rfind("FDwfAnalogInStatusData(", 0) == 0 ||
                    (line.rfind("FDwfAnalogInStatus(", 0) == 0 &&
                     line.find(", 1, *)") != std::string::npos);
        if (!(streamMayRun && poll)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A call that reads and sets nothing: an enumeration, an Info, Get, Status, Count or Name.
bool isQuery(const std::string& line) {
    std::string name = line.substr(0, line.find('('));
    for (const char* part : {"Enum", "Info", "Get", "Status", "Count", "Name"}) {
        if (name.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether the calls since the check's first query (its last one in the log) are queries alone.
bool nothingSetSince(const char* firstQuery) {
    std::vector<std::string> lines = commandCalls();
    size_t begin = lines.size();
    for (size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].rfind(firstQuery, 0) == 0) {
            begin = index;
        }
    }
    if (begin == lines.size()) {
        return false;
    }
    for (size_t index = begin; index < lines.size(); ++index) {
        if (!isQuery(lines[index])) {
            return false;
        }
    }
    return true;
}

const InstrumentCheck* instrumentCheckAt(int position) {
    for (const InstrumentCheck& check : instrumentChecks) {
        if (check.position == position) {
            return &check;
        }
    }
    return nullptr;
}

bool isRequestError(const std::string& identifier) {
    return identifier == "Argument:error" || identifier == "Value:error" ||
           identifier == "Function:error";
}

void checkOutcome(const HostOutcome& outcome, bool isIn, bool isRead) {
    if (hostLiveStrings() != 0 || hostLiveArrays() != 0) {
        broken("a text or an array was left behind", outcome);
    }
    if (!outcome.raised) {
        if (isRead) {
            // Columns of the samples that arrived, 0x1 when none did.
            for (const HostOutcome::Result& result : outcome.results) {
                if (result.present && result.columns != 1) {
                    broken("a read returned other than a column", outcome);
                }
            }
            return;
        }
        if (!isIn) {
            return;
        }
        // Each result a column of the same count of samples.
        size_t rows = outcome.results.empty() ? 0 : outcome.results[0].rows;
        if (rows < 1 || rows > 1000000) {
            broken("an acquisition returned no samples or too many", outcome);
        }
        for (const HostOutcome::Result& result : outcome.results) {
            if (!result.present || result.rows != rows || result.columns != 1) {
                broken("the results of an acquisition differ in shape", outcome);
            }
        }
        return;
    }
    const std::string& identifier = outcome.identifier;
    if (isRequestError(identifier)) {
        int position = positionOf(outcome);
        if (const InstrumentCheck* check = instrumentCheckAt(position)) {
            if (!nothingSetSince(check->firstQuery)) {
                broken("a request refused by the instrument's limits set something, or was not "
                       "checked first",
                       outcome);
            }
            return;
        }
        if (raisedAfterDriving.count(position) != 0) {
            return;
        }
        if (!commandCalls().empty()) {
            broken("a rejected request reached the instrument", outcome);
        }
        return;
    }
    if (identifier == "API:error") {
        int position = positionOf(outcome);
        if (outcome.message.rfind("API error ", 0) != 0 || callSites.count(position) == 0) {
            broken("an API error without a call site", outcome);
        }
        return;
    }
    if (identifier == "Function:Error:NotConfigured" ||
        identifier == "Function:Error:WrongAQMode") {
        return;
    }
    broken("the call ended neither with results nor with one of the module's errors", outcome);
}

// Faults, unplugs and plugs the input asks for before a call.
void disturb(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        dwfsimFail(pickOperation(data), data.ConsumeIntegralInRange<int>(1, 16),
                   data.ConsumeIntegral<int16_t>(), "Fuzz fault.");
        break;
    case 1:
        dwfsimUnplug();
        break;
    case 2:
        dwfsimPlug();
        break;
    case 3:
        dwfsimUnplugAfter(pickOperation(data), data.ConsumeIntegralInRange<int>(1, 16));
        break;
    case 4:
        // A second instrument to open.
        dwfsimSetDeviceCount(2);
        break;
    case 5:
        // A peer for the protocols' transfers to meet: mostly where their usual pins are.
        switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            dwfsimAddI2cEeprom(
                !data.ConsumeBool() ? 0x50 : data.ConsumeIntegralInRange<int>(0, 127), -1, -1);
            break;
        case 1:
            dwfsimAddSpiEeprom(!data.ConsumeBool() ? 7 : data.ConsumeIntegralInRange<int>(0, 15));
            break;
        default:
            if (!data.ConsumeBool()) {
                dwfsimSetUartEcho(10, 11);
            } else {
                dwfsimSetUartEcho(data.ConsumeIntegralInRange<int>(0, 15),
                                  data.ConsumeIntegralInRange<int>(0, 15));
            }
            break;
        }
        break;
    case 6:
        // A peer that refuses a byte, holds the bus low, or garbles a byte it sends.
        switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            dwfsimI2cNakAt(data.ConsumeIntegralInRange<int>(1, 4));
            break;
        case 1:
            dwfsimI2cHoldBusLow(data.ConsumeBool());
            break;
        default:
            dwfsimUartParityErrorAt(data.ConsumeIntegralInRange<int>(1, 4));
            break;
        }
        break;
    default:
        break;
    }
}

// Every input starts from the same module state: a freshly reset instrument, opened and
// brought up, with nothing configured. The module stays loaded (the fuzzer's coverage of it
// must stay mapped), so a failed re-apply is how "configured" is cleared: after the reset the
// call reopens, and when settings were configured, the first call of their apply fails. The
// output levels that "out" set stay remembered and are played again after each reset, which
// holds to every invariant checked here. The digital pins are released and the patterns
// ended; the logic analyzer and each protocol are left unconfigured by a configure of their
// own whose first call fails. The instrument held is the first, whichever the input before
// opened.
void startOver(const char* failingCall, const std::vector<mxArray*>& configure) {
    dwfsimFail(failingCall, 1, 1, "Starting over.");
    HostOutcome outcome = hostCall(0, configure);
    if (outcome.identifier != "API:error") {
        broken("a configure that starts over did not fail as armed", outcome);
    }
}

void startFromTheSameState() {
    // The stream of the input before ends first, its samples taken.
    hostCall(0, {argText("stop")});
    while (!hostCall(1, {argText("read")}).raised) {
    }
    streamMayRun = false;
    // The first instrument is the one held, whichever the input before opened.
    dwfsimReset();
    HostOutcome opened = hostCall(0, {argText("open"), argText("SN:210321A01E01")});
    if (opened.raised) {
        broken("the first instrument did not open", opened);
    }
    dwfsimReset();
    dwfsimFail("FDwfAnalogInChannelEnableSet", 1, 1, "Starting over.");
    hostCall(0, {argText("aio")});
    hostCall(0, {argText("pattern"), argText("off")});
    std::vector<double> everyPin;
    for (int pin = 0; pin < 16; ++pin) {
        everyPin.push_back(pin);
    }
    hostCall(0, {argText("dio"), argDoubles(1, 16, everyPin), argText("z")});
    startOver("FDwfDigitalInClockSourceSet", {argText("logic"), argDouble(100), argDouble(1e6)});
    startOver("FDwfDigitalUartReset",
              {argText("uart"), argText("configure"), argDouble(9600), argDouble(0), argDouble(1)});
    startOver("FDwfDigitalSpiReset", {argText("spi"), argText("configure"), argDouble(1e6),
                                      argDouble(0), argDouble(1), argDouble(2), argDouble(3)});
    startOver("FDwfDigitalI2cReset",
              {argText("i2c"), argText("configure"), argDouble(1e5), argDouble(0), argDouble(1)});
    dwfsimReset();
}

// The instrument's clock moves only inside library calls, but every millisecond of it costs a
// status poll: an acquisition of a million samples at 1 Hz polls a million times. An input
// makes no further call once its acquisitions have taken this long.
bool withinTimeBudget() {
    constexpr double budgetSeconds = 20;
    DwfsimState state;
    dwfsimGetState(&state);
    return state.clock < budgetSeconds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CallSiteScan scan = scanCallSites(SCOPEGATE_SOURCE_DIR, moduleIndirectCallSites());
    callSites = scan.positions;
    hostLoad(SCOPEGATE_TESTHOST_MODULE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    startFromTheSameState();
    for (int call = 0; call < 24 && data.remaining_bytes() > 0 && withinTimeBudget(); ++call) {
        disturb(data);
        int nlhs = 0;
        std::vector<mxArray*> arguments = callArguments(data, &nlhs);
        char word[8] = "";
        if (!arguments.empty() && mxIsChar(arguments[0])) {
            mxGetString(arguments[0], word, sizeof word);
        }
        bool isIn = std::strcmp(word, "in") == 0;
        bool isRead = std::strcmp(word, "read") == 0;
        bool isStart = std::strcmp(word, "start") == 0;
        dwfsimClearLog();
        hostClearSleeps();
        HostOutcome outcome = hostCall(nlhs, arguments);
        streamMayRun = streamMayRun || (isStart && !outcome.raised);
        checkOutcome(outcome, isIn, isRead);
    }
    dwfsimClearFaults();
    return 0;
}

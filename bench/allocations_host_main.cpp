// The allocation benchmark on the C++ test host: the allocations of one call of each command,
// sorted by who made them, and the peak heap of a million-sample "in" beside its results.
#include "bench/allocation_hook.h"
#include "bench/call_log_fill.h"
#include "bench/figure_rows.h"
#include "simulator/control.h"
#include "tests/host/test_host.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Arguments = std::function<std::vector<mxArray*>()>;

struct CountedCommand {
    const char* description;
    int nlhs;
    Arguments warmUp;  // an uncounted call first: it binds symbols and sizes buffers
    Arguments counted; // and the call whose allocations are counted
    bool raises;
    Arguments before = {}; // a call of no result between the two, when the counted one needs it
};

Arguments configureArguments(int sampleCount, const char* filter) {
    return [=] {
        return std::vector<mxArray*>{argText("configure"), argDouble(sampleCount), argDouble(1.0e6),
                                     argDouble(2.5), argText(filter)};
    };
}

Arguments inArguments(int readMode) {
    return [=] { return std::vector<mxArray*>{argText("in"), argDouble(readMode)}; };
}

const Arguments outArguments = [] {
    return std::vector<mxArray*>{argText("out"), argDouble(1), argDouble(2.0)};
};

const Arguments aioArguments = [] { return std::vector<mxArray*>{argText("aio")}; };

// The digital commands against the simulator's peers, which main sets up; the protocols move
// 256 bytes of uint8 data.
constexpr size_t protocolBytes = 256;

std::vector<double> countingBytes() {
    std::vector<double> bytes(protocolBytes);
    for (size_t index = 0; index < protocolBytes; ++index) {
        bytes[index] = static_cast<double>(index);
    }
    return bytes;
}

mxArray* argBytes() {
    return argNumbers(mxUINT8_CLASS, 1, protocolBytes, countingBytes());
}

std::vector<mxArray*> texts(std::initializer_list<const char*> words) {
    std::vector<mxArray*> arguments;
    for (const char* word : words) {
        arguments.push_back(argText(word));
    }
    return arguments;
}

const Arguments dioDriveArguments = [] {
    return std::vector<mxArray*>{argText("dio"), argDoubles(1, 3, {0, 1, 2}),
                                 argDoubles(1, 3, {1, 0, 1})};
};
const Arguments dioReadArguments = [] { return texts({"dio"}); };
const Arguments captureArguments = [] { return texts({"capture"}); };
const Arguments capturePinsArguments = [] {
    return std::vector<mxArray*>{argText("capture"), argDoubles(1, 4, {0, 1, 2, 3})};
};
const Arguments uartWriteArguments = [] {
    return std::vector<mxArray*>{argText("uart"), argText("write"), argBytes()};
};
const Arguments uartReadArguments = [] { return texts({"uart", "read"}); };
const Arguments spiTransferArguments = [] {
    return std::vector<mxArray*>{argText("spi"), argText("transfer"), argBytes()};
};
const Arguments i2cWriteArguments = [] {
    return std::vector<mxArray*>{argText("i2c"), argText("write"), argDouble(80), argBytes()};
};
const Arguments i2cReadArguments = [] {
    return std::vector<mxArray*>{argText("i2c"), argText("read"), argDouble(80),
                                 argDouble(protocolBytes)};
};

void call(int nlhs, const Arguments& arguments, bool raises, const char* description) {
    HostOutcome outcome = hostCall(nlhs, arguments());
    if (outcome.raised != raises) {
        std::fprintf(stderr, "bench: %s %s: %s\n", description, raises ? "did not raise" : "raised",
                     outcome.message.c_str());
        std::exit(1);
    }
}

std::string listed(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& entry : counts) {
        text += (text.empty() ? "" : ", ") + entry.first + " " + std::to_string(entry.second);
    }
    return text.empty() ? "none" : text;
}

std::string megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

int besidesResults(const AllocationTally& tally) {
    int count = tally.moduleCode;
    for (const auto& entry : tally.handedToModule) {
        count += entry.second;
    }
    return count;
}

AllocationTally countedCall(const CountedCommand& command) {
    call(command.nlhs, command.warmUp, command.raises, command.description);
    if (command.before) {
        call(0, command.before, false, command.description);
    }
    std::vector<mxArray*> arguments = command.counted();
    beginTally();
    HostOutcome outcome = hostCall(command.nlhs, arguments);
    AllocationTally tally = endTally();
    if (outcome.raised != command.raises) {
        std::fprintf(stderr, "bench: %s: %s\n", command.description, outcome.message.c_str());
        std::exit(1);
    }
    return tally;
}

void printAllocations(const CountedCommand& command, const AllocationTally& tally) {
    std::string note = "own code " + std::to_string(tally.moduleCode) +
                       "; from the host: " + listed(tally.handedToModule) +
                       "; host's own work: " + listed(tally.hostWork) + "; library " +
                       std::to_string(tally.instrumentLibrary);
    printFigure(command.description, Unit::allocations, besidesResults(tally), "expected", 0, note);
}

// The command's allocations, then, in a section of its own, the peak of its live heap beside
// the bytes of its results.
void printAllocationsAndPeakHeap(const CountedCommand& command, const char* section,
                                 const char* results, double resultBytes) {
    AllocationTally tally = countedCall(command);
    printAllocations(command, tally);
    printSection(section);
    printFigure(command.description, Unit::bytes, static_cast<double>(tally.peakBytes), results,
                resultBytes,
                "growth of live heap inside mexFunction; the library allocated " +
                    megabytes(tally.instrumentLibraryBytes) + " of it");
}

} // namespace

int main() {
    dwfsimReset();
    dwfsimSetTransferLimit(1.0e12);
    hostLoad(SCOPEGATE_TESTHOST_MODULE);
    locateCode("/scopegate_testhost.so", "/libmexhost.so", "/libdwfsim.so");
    call(0, configureArguments(8192, "decimate"), false, "configure");
    DwfsimState state;
    dwfsimGetState(&state);
    fillCallLog(state.openHandle);

    const CountedCommand commands[] = {
        {"configure, settings unchanged", 0, configureArguments(8192, "decimate"),
         configureArguments(8192, "decimate"), false},
        {"configure, settings changed", 0, configureArguments(8192, "average"),
         configureArguments(8192, "decimate"), false},
        {"out 1, 2 V", 0, outArguments, outArguments, false},
        {"in 12: 8192 samples x 2", 2, inArguments(12), inArguments(12), false},
        {"in 1: 8192 samples", 1, inArguments(1), inArguments(1), false},
        {"aio", 0, aioArguments, aioArguments, false},
        {"rejected: in 3", 0, inArguments(3), inArguments(3), true},
    };
    printSection("Allocations per call besides the results (C++ test host, allocation hook)");
    for (const CountedCommand& command : commands) {
        printAllocations(command, countedCall(command));
    }

    call(0, configureArguments(1000000, "decimate"), false, "configure");
    const CountedCommand record = {"in 12: 1e6 samples x 2, record mode", 2, inArguments(12),
                                   inArguments(12), false};
    printAllocationsAndPeakHeap(record,
                                "Peak heap during one call (C++ test host, allocation hook)",
                                "its two results", 2 * 1000000 * 8.0);

    // The digital commands: a clock among the pins captured, and the simulator's peers of the
    // protocols.
    dwfsimDigitalSignal(3, 10e3, 50);
    dwfsimSetUartEcho(10, 11);
    dwfsimAddSpiEeprom(7);
    dwfsimAddI2cEeprom(80, -1, -1);
    const Arguments setups[] = {
        [] {
            return std::vector<mxArray*>{argText("logic"), argDouble(1e6), argDouble(1e6)};
        },
        [] {
            return std::vector<mxArray*>{argText("uart"), argText("configure"), argDouble(1e6),
                                         argDouble(10), argDouble(11)};
        },
        [] {
            return std::vector<mxArray*>{argText("spi"), argText("configure"), argDouble(1e6),
                                         argDouble(4),   argDouble(5),         argDouble(6),
                                         argDouble(7)};
        },
        [] {
            return std::vector<mxArray*>{argText("i2c"), argText("configure"), argDouble(400e3),
                                         argDouble(8), argDouble(9)};
        },
    };
    for (const Arguments& setup : setups) {
        call(0, setup, false, "the digital commands' setup");
    }
    const CountedCommand digitalCommands[] = {
        {"dio [0 1 2], [1 0 1]", 0, dioDriveArguments, dioDriveArguments, false},
        {"levels = dio", 1, dioReadArguments, dioReadArguments, false},
        {"capture: 1e6 samples, record mode", 1, captureArguments, captureArguments, false},
        {"uart write: 256 bytes", 0, uartWriteArguments, uartWriteArguments, false},
        {"uart read: 256 bytes echoed", 1, uartReadArguments, uartReadArguments, false,
         uartWriteArguments},
        {"spi transfer: 256 bytes", 1, spiTransferArguments, spiTransferArguments, false},
        {"i2c write: 256 bytes", 0, i2cWriteArguments, i2cWriteArguments, false},
        {"i2c read: 256 bytes", 1, i2cReadArguments, i2cReadArguments, false},
    };
    printSection("Allocations per call of the digital commands besides the results (C++ test "
                 "host, allocation hook)");
    for (const CountedCommand& command : digitalCommands) {
        printAllocations(command, countedCall(command));
    }
    const CountedCommand byPins = {"capture, pins [0 1 2 3]: 1e6 samples", 1, capturePinsArguments,
                                   capturePinsArguments, false};
    printAllocationsAndPeakHeap(byPins,
                                "Peak heap during one capture (C++ test host, allocation hook)",
                                "its result", 4 * 1000000 * 8.0);
    hostUnload();
    return 0;
}

// The common test of every fault sweep row (format: robust_fault_sweep_test.cpp): the error,
// the calls up to the failing one, no worker or lock left, the outputs and the instrument held
// as before, and the recovery.
#include "tests/unit/robust_fault_sweep.h"

#include <chrono>
#include <cstdio>
#include <thread>

// Fails one library call per table row on purpose and checks what the module leaves behind. Tables
// enter through registerSweepRows, which feeds the coverage check, and sweepRowPointers turns a
// table into pointers such as the test takes for its parameter. Each row's act runs first without
// the fault, to record the calls and find the failing one, then with the fault armed, to be
// compared with that record, and once more as the recovery. Simulator and module are state shared
// by all these steps, so loading, preparing, clearing the log and arming must keep their order.
std::vector<const SweepRow*>& registeredSweepRows() {
    static std::vector<const SweepRow*> rows;
    return rows;
}

std::vector<int>& registeredSweepPositions() {
    // Built at the first call, so that a static initialiser in another source file can add to the
    // list whatever order the files are initialised in.
    static std::vector<int> positions;
    return positions;
}

// Stores pointers into the caller's array rather than copies, so the array must live as long as
// the registry. Returning a value lets the call initialise a variable at namespace scope.
bool registerSweepRows(const SweepRow* rows, size_t count) {
    for (size_t index = 0; index < count; ++index) {
        registeredSweepRows().push_back(&rows[index]);
    }
    return true;
}

std::vector<const SweepRow*> sweepRowPointers(const SweepRow* rows, size_t count) {
    std::vector<const SweepRow*> pointers;
    for (size_t index = 0; index < count; ++index) {
        pointers.push_back(&rows[index]);
    }
    return pointers;
}

// Gives names such as "Site1790_Transfer16_Call1". GoogleTest wants them unique within a suite and
// made of letters, digits and underscores, so rows that share a position and nth need different
// roads.
std::string sweepRowName(const ::testing::TestParamInfo<const SweepRow*>& info) {
    const SweepRow& row = *info.param;
    return "Site" + std::to_string(row.position) + "_" + row.road + "_Call" +
           std::to_string(row.nth);
}

HostOutcome wave(double channel, const char* shape, double frequency, double amplitude,
                 double offset) {
    return hostCall(0, {argText("wave"), argDouble(channel), argText(shape), argDouble(frequency),
                        argDouble(amplitude), argDouble(offset)});
}

HostOutcome startStream(double channels) {
    return hostCall(0, {argText("start"), argDouble(channels)});
}

HostOutcome readStream(double channels) {
    return hostCall(channels == 12 ? 2 : 1, {argText("read")});
}

HostOutcome stopStream() {
    return hostCall(0, {argText("stop")});
}

HostOutcome openDevice(const std::string& serial, double configuration) {
    return hostCall(0, {argText("open"), argText(serial), argDouble(configuration)});
}

HostOutcome listDevices() {
    return hostCall(0, {argText("devices")});
}

namespace {

// The parenthesis ends the name, so that "FDwfAnalogInStatus" does not also count
// "FDwfAnalogInStatusData".
int callsOf(const std::vector<std::string>& log, const std::string& operation) {
    return countCalls(log, operation + "(");
}

} // namespace

void sweepPause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Makes no call to the module, which meets the loss at its next command. A fault armed right after
// this therefore hits the reopening and its replay.
void reconnect() {
    dwfsimUnplug();
    dwfsimPlug();
}

HostOutcome listing(const SweepRow&) {
    return aio();
}

HostOutcome acquire(const SweepRow&) {
    return in(1);
}

HostOutcome openOther(const SweepRow&) {
    return openDevice(serialOf(2), 1);
}

HostOutcome reconfigureHeld(const SweepRow&) {
    return openDevice(serialOf(1), 1);
}

// The outcome is that of the start alone. A start that succeeds is stopped and read again, so that
// the run without the fault and the recovery leave no stream behind.
HostOutcome startThenStop(const SweepRow&) {
    HostOutcome started = startStream(1);
    if (!started.raised) {
        stopStream();
        readStream(1);
    }
    return started;
}

// A failure in the worker comes to light through a later read, so this reads until one raises.
// With no fault armed it ends once the nth call is in the log, and stops the stream itself.
HostOutcome startAndReadUntilFailure(const SweepRow& row) {
    HostOutcome started = startStream(1);
    if (started.raised) {
        return started;
    }
    HostOutcome last;
    bool madeTheCall = false;
    for (int attempt = 0; attempt < 2000; ++attempt) {
        last = readStream(1);
        if (last.raised || madeTheCall) {
            break;
        }
        // Checked after the read, so one more read follows the one that saw the call: if the log
        // shows it after read 5, read 6 can still report its failure before the loop ends.
        madeTheCall = callsOf(simulatorLog(), row.operation) >= row.nth;
        sweepPause();
    }
    if (!last.raised) {
        stopStream();
        readStream(1);
    }
    return last;
}

namespace {

// Replaces the first '@' alone: with handle 2, "FDwfDigitalI2cReset(@)" becomes
// "FDwfDigitalI2cReset(2)". A line without one comes back unchanged.
std::string withHandle(std::string line, int handle) {
    size_t at = line.find('@');
    return at == std::string::npos ? line : line.replace(at, 1, std::to_string(handle));
}

// What the outputs give a circuit: the shape of a running waveform, else the level (played
// samples, or the rest of a stopped output); then each digital pin that is driven.
std::string outputsShown() {
    DwfsimState state;
    dwfsimGetState(&state);
    std::string shown;
    for (const DwfsimOutputState& output : state.output) {
        char line[200];
        constexpr unsigned char playedSamples = 31;
        if (output.running && output.function[0] != playedSamples) {
            // Six significant digits are what the comparison of two such strings can tell apart.
            std::snprintf(line, sizeof line, "plays function %d at %.6g Hz, %.6g V around %.6g V; ",
                          output.function[0], output.frequency[0], output.amplitude[0],
                          output.offset[0]);
        } else {
            std::snprintf(line, sizeof line, "at %.6g V; ", output.level);
        }
        shown += line;
    }
    // The digital pins: what drives each, a dio pin's level, a pattern's shape.
    DwfsimDigitalState digital;
    dwfsimGetDigitalState(&digital);
    for (int pin = 0; pin < 16; ++pin) {
        char line[200];
        const DwfsimPatternChannel& pattern = digital.pattern[pin];
        constexpr int dioDriver = 1;
        constexpr int patternDriver = 2;
        constexpr int runningState = 3;
        if (digital.driver[pin] == dioDriver) {
            std::snprintf(line, sizeof line, "DIO %d at %u; ", pin,
                          (digital.dioOutput >> pin) & 1u);
        } else if (digital.driver[pin] == patternDriver && digital.patternState == runningState) {
            std::snprintf(line, sizeof line, "DIO %d plays type %d at %.6g Hz; ", pin, pattern.type,
                          pattern.frequency);
        } else if (digital.driver[pin] == patternDriver) {
            std::snprintf(line, sizeof line, "DIO %d held by the stopped patterns; ", pin);
        } else {
            // An undriven pin adds nothing, so a pin that gains or loses its driver changes the
            // string.
            continue;
        }
        shown += line;
    }
    return shown;
}

// Runs a command of its own, so call it before the log is cleared for act. The check is an EXPECT
// because an ASSERT cannot return from a function that gives a value.
std::string devicesShown() {
    HostOutcome listed = listDevices();
    EXPECT_FALSE(listed.raised) << listed.message;
    return listed.console;
}

// The index of the nth call of operation in the log, or the log's size.
size_t indexOfCall(const std::vector<std::string>& log, const std::string& operation, int nth) {
    int seen = 0;
    for (size_t index = 0; index < log.size(); ++index) {
        // The count goes up only on a line that matches, since && stops at the first false. nth
        // therefore counts from 1.
        if (log[index].rfind(operation + "(", 0) == 0 && ++seen == nth) {
            return index;
        }
    }
    return log.size();
}

std::vector<std::string> withoutWorkerPolls(const std::vector<std::string>& log) {
    std::vector<std::string> kept;
    for (const std::string& line : log) {
        // A plain status call counts as a poll only with 1 as its second argument; one with
        // another value is kept as the command's own.
        bool poll = line.rfind("FDwfAnalogInStatusRecord(", 0) == 0 ||
                    line.rfind("FDwfAnalogInStatusData(", 0) == 0 ||
                    (line.rfind("FDwfAnalogInStatus(", 0) == 0 &&
                     line.find(", 1, *)") != std::string::npos);
        if (!poll) {
            kept.push_back(line);
        }
    }
    return kept;
}

// A failed ASSERT leaves this function but not its caller, so the caller must check
// HasFatalFailure before going on.
void prepareRow(const SweepRow& row) {
    sineOnBothInputs();
    HostOutcome opened = aio();
    ASSERT_FALSE(opened.raised) << opened.message;
    if (row.prepare) {
        row.prepare();
    }
}

// Unloads before the reset, so that the module's closing call still meets the instrument it
// opened, and loads after it, so that no stored setting passes from one run to the next.
void loadAfresh() {
    if (hostIsLoaded()) {
        hostUnload();
    }
    dwfsimReset();
    hostLoad(SCOPEGATE_TESTHOST_MODULE);
}

} // namespace

TEST_P(FaultSweepRow, Fails) {
    const SweepRow& row = *GetParam();
    // Differs from the position, so that a message with the two swapped fails: position 1790 gives
    // code 2790.
    const int code = 1000 + row.position;
    const std::string text = "Fault at " + std::to_string(row.position) + ".\n";

    // The run without the fault: the calls up to the failing one.
    loadAfresh();
    prepareRow(row);
    ASSERT_FALSE(HasFatalFailure());
    dwfsimClearLog();
    HostOutcome clean = row.act(row);
    ASSERT_FALSE(clean.raised) << "without the fault: " << clean.identifier << ": "
                               << clean.message;
    std::vector<std::string> cleanLog = simulatorLog();
    DwfsimState state;
    // Read after act, which may have reopened the instrument under a new handle; the failing line
    // carries that one.
    dwfsimGetState(&state);
    size_t failingIndex = indexOfCall(cleanLog, row.operation, row.nth);
    ASSERT_LT(failingIndex, cleanLog.size())
        << "act makes no call " << row.nth << " of " << row.operation;
    std::string failingLine = cleanLog[failingIndex];
    ASSERT_EQ(failingLine.rfind(withHandle(row.failingCall, state.openHandle), 0), 0u)
        << failingLine;
    if (row.thread == SweepThread::Worker) {
        stopStream();
        readStream(1);
    }

    // The run with it.
    loadAfresh();
    prepareRow(row);
    ASSERT_FALSE(HasFatalFailure());
    std::string outputsBefore = outputsShown();
    std::string devicesBefore = devicesShown();
    const std::string noStream =
        functionErrorMessage("no stream is running: start one first", 1612);
    // A row may prepare a stream.
    bool streamingBefore = readStream(1).message != noStream;
    // The listing and the read above are commands too, so the log is cleared and the fault armed
    // after them; otherwise they could use up the nth call.
    dwfsimClearLog();
    ASSERT_EQ(dwfsimFail(row.operation, row.nth, code, text.c_str()), 1);
    HostOutcome failed = row.act(row);

    // 1. The error, and the log from the failing call on.
    EXPECT_EQ(failed.identifier, "API:error") << failed.message;
    EXPECT_EQ(failed.message, apiErrorMessage(code, text, row.position));
    EXPECT_TRUE(failed.results.empty());
    EXPECT_EQ(hostLiveArrays(), 0u);
    std::vector<std::string> log = simulatorLog();
    if (streamingBefore) {
        // The running stream's polls come between the command's calls as the machine paces them.
        log = withoutWorkerPolls(log);
        cleanLog = withoutWorkerPolls(cleanLog);
        // Dropping polls shifts the index: a call at 7 with three polls before it is now at 4.
        failingIndex = indexOfCall(cleanLog, row.operation, row.nth);
    }
    std::vector<std::string> tail = {failingLine, "FDwfGetLastError(*)", "FDwfGetLastErrorMsg(*)"};
    if (row.thread == SweepThread::Host && !row.callsAfter) {
        std::vector<std::string> expected(cleanLog.begin(), cleanLog.begin() + failingIndex);
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(log, expected);
    } else if (row.thread == SweepThread::Worker) {
        // The worker's polls before it are paced by the machine, not by the module.
        ASSERT_GE(log.size(), 3u);
        // Only the end of the log is compared, and it must be the failing call and its two
        // queries, with no call of the worker after them.
        EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), tail);
    } else {
        // Calls after the queries are allowed here, so only the start is compared: with the
        // failing call at index 4, the first seven lines.
        ASSERT_GE(log.size(), failingIndex + 3);
        EXPECT_EQ(
            std::vector<std::string>(log.begin(), log.begin() + failingIndex + 3),
            joined(std::vector<std::string>(cleanLog.begin(), cleanLog.begin() + failingIndex),
                   tail));
    }

    // 2. No worker left and no lock held.
    if (streamingBefore) {
        // The worker, still running, polls on while the host makes no call.
        dwfsimClearLog();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_GT(callsOf(simulatorLog(), "FDwfAnalogInStatus"), 0)
            << "the stream's worker stopped polling";
        stopStream();
        readStream(1);
    } else {
        HostOutcome read = readStream(1);
        EXPECT_EQ(read.message, noStream) << "a stream is left running";
    }

    // 3. The outputs as recorded: as before, and so after a reconnect's replay.
    if (row.aftermath) {
        // Takes the place of the reconnect below as well as of the comparison, so an aftermath
        // that needs a reconnect must make its own.
        row.aftermath();
    } else {
        EXPECT_EQ(outputsShown(), outputsBefore);
        dwfsimUnplug();
        dwfsimPlug();
        HostOutcome replayed = aio();
        EXPECT_FALSE(replayed.raised) << replayed.message;
        EXPECT_EQ(outputsShown(), outputsBefore)
            << "a reconnect's replay plays what the outputs did not play";
    }

    // 4. The instrument held as before.
    EXPECT_EQ(devicesShown(), devicesBefore);

    // 5. Recovery: the same command without the fault.
    HostOutcome again = row.act(row);
    EXPECT_FALSE(again.raised) << again.identifier << ": " << again.message;
    if (row.thread == SweepThread::Worker) {
        stopStream();
        readStream(1);
    }
    EXPECT_EQ(hostLiveArrays(), 0u);
}

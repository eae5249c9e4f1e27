// Streaming: "start", "read" and "stop" with the worker draining the simulated record, the
// samples' continuity across reads, lost and dropped samples, unplug and unload mid-stream,
// and the commands a running stream allows and refuses.
#include "tests/unit/module_fixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

class StreamTest : public ModuleTest {};

const double pi = 3.14159265358979323846;
const double step25 = 5.0 / 16384; // one quantisation step of the 2.5 V range
const std::string runningRefusal = "a stream is running: stop it first";

HostOutcome start(double channels) {
    return hostCall(0, {argText("start"), argDouble(channels)});
}
HostOutcome read(int nlhs) {
    return hostCall(nlhs, {argText("read")});
}
HostOutcome stop() {
    return hostCall(0, {argText("stop")});
}
void sleepFor(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Reads until done says so or the time runs out; every read's samples in order.
std::vector<std::vector<double>>
readUntil(const std::function<bool(const std::vector<std::vector<double>>&)>& done,
          int seconds = 20) {
    std::vector<std::vector<double>> reads;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done(reads) && std::chrono::steady_clock::now() < deadline) {
        HostOutcome outcome = read(1);
        EXPECT_FALSE(outcome.raised) << outcome.message;
        EXPECT_TRUE(outcome.warnings.empty()) << warningsOf(outcome)[0];
        if (outcome.raised || !outcome.warnings.empty()) {
            break;
        }
        EXPECT_EQ(outcome.results[0].columns, 1u);
        if (!outcome.results[0].values.empty()) {
            reads.push_back(outcome.results[0].values);
        }
        sleepFor(3);
    }
    return reads;
}

size_t totalOf(const std::vector<std::vector<double>>& reads) {
    size_t total = 0;
    for (const std::vector<double>& samples : reads) {
        total += samples.size();
    }
    return total;
}

// Every sample of a sine with w radians per sample follows from the two before it; a sample
// lost, doubled or swapped anywhere breaks the rule by about w times the amplitude.
void expectContinuousSine(const std::vector<double>& samples, double w, double tolerance) {
    for (size_t n = 1; n + 1 < samples.size(); ++n) {
        double residual = samples[n + 1] + samples[n - 1] - 2 * std::cos(w) * samples[n];
        ASSERT_LT(std::fabs(residual), tolerance) << "at sample " << n;
    }
}

int linesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : log) {
        count += line.rfind(prefix, 0) == 0;
    }
    return count;
}

// Waits until the worker has made calls calls of the operation named by prefix.
bool waitForCalls(const std::string& prefix, int calls) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (linesStartingWith(simulatorLog(), prefix) >= calls) {
            return true;
        }
        sleepFor(5);
    }
    return false;
}

TEST_F(StreamTest, ASineStaysContinuousAcrossManyReadsWhileOtherCommandsRun) {
    // 10 kHz at 1 MHz on user channel 1 (device channel 1), 1 V on channel 2.
    ASSERT_EQ(dwfsimSetSignal(1, DWFSIM_SIGNAL_SINE, 1.0, 10000, 0), 1);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    std::vector<double> joinedSamples;
    auto reads = readUntil([](const std::vector<std::vector<double>>& got) {
        return got.size() >= 30 && totalOf(got) >= 100000;
    });
    // The output and the listing work meanwhile, and do not disturb the record.
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(2), argDouble(1.0)}).raised);
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    auto more =
        readUntil([](const std::vector<std::vector<double>>& got) { return got.size() >= 10; });
    ASSERT_FALSE(stop().raised);
    reads.insert(reads.end(), more.begin(), more.end());
    ASSERT_GE(reads.size(), 40u);
    for (const std::vector<double>& samples : reads) {
        joinedSamples.insert(joinedSamples.end(), samples.begin(), samples.end());
    }
    expectContinuousSine(joinedSamples, 2 * pi * 10000 / 1e6, 3 * step25);
    // The worker's polls stand for the probe: no status without data in the middle of it.
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(linesStartingWith(log, "FDwfAnalogInStatus(1, 0, null)"), 1); // start's probe
    EXPECT_EQ(log.back(), "FDwfAnalogInConfigure(1, 0, 0)");
    sleepFor(50);
    EXPECT_EQ(simulatorLog().size(), log.size()) << "a call after the stop";
}

TEST_F(StreamTest, StartPutsTheRecordWithoutEndOnTheInstrumentAndStopPutsTheSettingsBack) {
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    dwfsimClearLog();
    ASSERT_FALSE(start(12).raised);
    std::vector<std::string> startLog = simulatorLog();
    ASSERT_GE(startLog.size(), 7u);
    std::vector<std::string> startCalls(startLog.begin(), startLog.begin() + 7);
    EXPECT_EQ(startCalls, (std::vector<std::string>{
                              "FDwfAnalogInStatus(1, 0, null)",
                              "FDwfAnalogInBufferSizeInfo(1, null, *)",
                              "FDwfAnalogInBufferSizeSet(1, 8192)",
                              "FDwfAnalogInAcquisitionModeSet(1, 3)",
                              "FDwfAnalogInRecordLengthSet(1, 0)",
                              "FDwfAnalogInFrequencyGet(1, *)",
                              "FDwfAnalogInConfigure(1, 0, 1)",
                          }));
    // Two results after start 12: user channel 1 is device channel 1, then device channel 0.
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(1), argDouble(2.0)}).raised);
    ASSERT_FALSE(hostCall(0, {argText("out"), argDouble(2), argDouble(-1.0)}).raised);
    sleepFor(30);
    ASSERT_TRUE(read(2).results.size() == 2);
    sleepFor(30);
    HostOutcome both = read(2);
    ASSERT_FALSE(both.raised) << both.message;
    ASSERT_EQ(both.results.size(), 2u);
    ASSERT_GT(both.results[0].values.size(), 0u);
    EXPECT_EQ(both.results[0].values.size(), both.results[1].values.size());
    EXPECT_NEAR(both.results[0].values.back(), 2.0, step25);
    EXPECT_NEAR(both.results[1].values.back(), -1.0, step25);
    ASSERT_FALSE(stop().raised);

    // After the stop, "in" runs with the settings of the last configure, in single mode.
    dwfsimClearLog();
    HostOutcome samples = hostCall(1, {argText("in"), argDouble(1)});
    ASSERT_FALSE(samples.raised) << samples.message;
    EXPECT_EQ(samples.results[0].values.size(), 1000u);
    std::vector<std::string> expected =
        singleModeApplyCalls(1, "0", "2.5", "1000000", 1000, 0, 1, 0, "0");
    expected.insert(expected.begin(), "FDwfAnalogInStatus(1, 0, null)");
    std::vector<std::string> log = simulatorLog();
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + expected.size()), expected);
    // Settings already back on the instrument are not applied a second time.
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(1, {argText("in"), argDouble(1)}).raised);
    EXPECT_EQ(linesStartingWith(simulatorLog(), "FDwfAnalogInBufferSizeSet"), 0);
}

TEST_F(StreamTest, CommandsThatWouldChangeTheInstrumentAreRefusedWhileItStreams) {
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    struct Case {
        std::vector<mxArray*> arguments;
        int nlhs;
        std::string message;
    };
    std::vector<Case> refused = {
        {{argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
          argText("decimate")},
         0,
         functionErrorMessage(runningRefusal, 1631)},
        {{argText("in"), argDouble(1)}, 1, functionErrorMessage(runningRefusal, 1632)},
        {{argText("start"), argDouble(2)}, 0, functionErrorMessage(runningRefusal, 1633)},
        // Argument errors come first, as before.
        {{argText("configure"), argDouble(0), argDouble(1e6), argDouble(2.5), argText("decimate")},
         0,
         valueErrorMessage("Number of Samples", 144)},
        {{argText("in"), argDouble(3)}, 1, valueErrorMessage("", 219)},
    };
    dwfsimClearLog();
    for (Case& c : refused) {
        HostOutcome outcome = hostCall(c.nlhs, c.arguments);
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.message, c.message);
    }
    HostOutcome version = hostCall(1, {argText("version")});
    EXPECT_FALSE(version.raised) << version.message;
    for (const std::string& line : simulatorLog()) {
        EXPECT_TRUE(line.rfind("FDwfAnalogInStatus(1, 1, *)", 0) == 0 ||
                    line.rfind("FDwfAnalogInStatusRecord", 0) == 0 ||
                    line.rfind("FDwfAnalogInStatusData", 0) == 0 ||
                    line.rfind("FDwfGetVersion", 0) == 0)
            << "a refused command called " << line;
    }
    // Stop twice, and when nothing streams: nothing happens.
    ASSERT_FALSE(stop().raised);
    dwfsimClearLog();
    EXPECT_FALSE(stop().raised);
    EXPECT_TRUE(simulatorLog().empty());
    ASSERT_FALSE(start(2).raised);
    ASSERT_FALSE(stop().raised);
}

TEST_F(StreamTest, RequestsAreCheckedBeforeTheInstrumentIsTouched) {
    const std::string results = "Wrong number of left hand side arguments";
    struct Case {
        std::vector<mxArray*> arguments;
        int nlhs;
        std::string identifier;
        std::string message;
    };
    std::vector<Case> cases = {
        {{argText("start")}, 0, "Argument:error", argumentErrorMessage("", 1601)},
        {{argText("start"), argDouble(1), argDouble(1)},
         0,
         "Argument:error",
         argumentErrorMessage("", 1601)},
        {{argText("start"), argDouble(1)},
         1,
         "Argument:error",
         argumentErrorMessage(results, 1602)},
        {{argText("start"), argDouble(3)},
         0,
         "Value:error",
         valueErrorMessage("Valid values for channels are: 1, 2 and 12", 1603)},
        {{argText("start"), argText("12")},
         0,
         "Value:error",
         valueErrorMessage("Valid values for channels are: 1, 2 and 12", 1603)},
        {{argText("start"), argDouble(0)},
         0,
         "Value:error",
         valueErrorMessage("Valid values for channels are: 1, 2 and 12", 1603)},
        {{argText("start"), argDouble(13)},
         0,
         "Value:error",
         valueErrorMessage("Valid values for channels are: 1, 2 and 12", 1603)},
        {{argText("start"), argDouble(21)},
         0,
         "Value:error",
         valueErrorMessage("Valid values for channels are: 1, 2 and 12", 1603)},
        {{argText("start"), argDouble(-1)},
         0,
         "Value:error",
         valueErrorMessage("Valid values for channels are: 1, 2 and 12", 1603)},
        {{argText("start"), argDouble(NAN)},
         0,
         "Value:error",
         valueErrorMessage("Valid values for channels are: 1, 2 and 12", 1603)},
        {{argText("read"), argDouble(1)}, 1, "Argument:error", argumentErrorMessage("", 1611)},
        {{argText("read")},
         1,
         "Function:error",
         functionErrorMessage("no stream is running: start one first", 1612)},
        {{argText("stop"), argDouble(1)}, 0, "Argument:error", argumentErrorMessage("", 1621)},
        {{argText("stop")}, 1, "Argument:error", argumentErrorMessage(results, 1622)},
        // Not configured yet: as "in", after the probe.
        {{argText("start"), argDouble(1)},
         0,
         "Function:Error:NotConfigured",
         "The device is not configured, you may want to run the config first"},
    };
    for (Case& c : cases) {
        dwfsimClearLog();
        HostOutcome outcome = hostCall(c.nlhs, c.arguments);
        EXPECT_TRUE(outcome.raised);
        EXPECT_EQ(outcome.identifier, c.identifier);
        EXPECT_EQ(outcome.message, c.message);
        if (c.identifier != "Function:Error:NotConfigured") {
            EXPECT_TRUE(simulatorLog().empty()) << c.message;
        }
    }
    // The results read asks for follow the stream's channels.
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(12).raised);
    EXPECT_EQ(read(1).message, argumentErrorMessage(results, 1613));
    ASSERT_FALSE(stop().raised);
    ASSERT_FALSE(start(2).raised);
    EXPECT_EQ(read(2).message, argumentErrorMessage(results, 1614));
    EXPECT_FALSE(read(0).raised);
}

TEST_F(StreamTest, LostSamplesAreNaNInPlaceWithTheWarningsOfIn) {
    ASSERT_EQ(dwfsimSetSignal(1, DWFSIM_SIGNAL_DC, 0, 0, 1.5), 1);
    const DwfsimChunk chunks[] = {{100, 0, 0}, {100, 50, 0}, {100, 0, 100}};
    ASSERT_EQ(dwfsimSetRecordChunks(chunks, 3), 1);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusRecord", 3));
    HostOutcome outcome = read(1);
    ASSERT_FALSE(outcome.raised) << outcome.message;
    const std::vector<double>& samples = outcome.results[0].values;
    ASSERT_EQ(samples.size(), 350u);
    for (size_t index = 0; index < samples.size(); ++index) {
        bool lost = index >= 100 && index < 150; // the second fetch's lost come before its own
        if (lost) {
            ASSERT_TRUE(std::isnan(samples[index])) << index;
        } else {
            ASSERT_NEAR(samples[index], 1.5, step25) << index;
        }
    }
    EXPECT_EQ(warningsOf(outcome),
              (std::vector<std::string>{samplesLostWarning, samplesCorruptedWarning}));
    // The scripted record ends after its last fetch: the stream ends with it, once its samples
    // are read.
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusRecord", 4));
    HostOutcome ended = read(1);
    EXPECT_EQ(ended.message, functionErrorMessage("the instrument ended the stream", 1655));
    EXPECT_EQ(read(1).message, functionErrorMessage("no stream is running: start one first", 1612));
}

TEST_F(StreamTest, ALateReaderIsToldHowManySamplesWereDroppedAndTheTimeAxisFollows) {
    // A 100 kHz sine at 1 MHz; four FIFOs of 1048576 fill the 4194304 samples of the buffer,
    // the fifth is dropped, then the record pauses before 1000 more samples.
    const double w = 2 * pi * 100000 / 1e6;
    ASSERT_EQ(dwfsimSetSignal(1, DWFSIM_SIGNAL_SINE, 1.0, 100000, 0), 1);
    dwfsimSetMaxBuffer(1 << 20);
    std::vector<DwfsimChunk> chunks(5, DwfsimChunk{1 << 20, 0, 0});
    chunks.resize(155, DwfsimChunk{0, 0, 0}); // 3 s of polls for the late read to come
    chunks.push_back(DwfsimChunk{1000, 0, 0});
    chunks.resize(200, DwfsimChunk{0, 0, 0});
    ASSERT_EQ(dwfsimSetRecordChunks(chunks.data(), static_cast<int>(chunks.size())), 1);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusRecord", 6));

    HostOutcome late = read(1);
    ASSERT_FALSE(late.raised) << late.message;
    const std::vector<double>& before = late.results[0].values;
    ASSERT_EQ(before.size(), 4194304u);
    EXPECT_EQ(warningsOf(late),
              (std::vector<std::string>{"Function:Warning:SamplesDropped: 1048576 samples were "
                                        "dropped after these, since the stream's buffer was "
                                        "full: read more often"}));
    expectContinuousSine(before, w, 3 * step25);

    auto reads =
        readUntil([](const std::vector<std::vector<double>>& got) { return !got.empty(); });
    ASSERT_EQ(reads.size(), 1u);
    const std::vector<double>& after = reads[0];
    ASSERT_EQ(after.size(), 1000u);
    // Sample k after the last one read lies k + dropped samples on:
    // x[n + k] = (sin((k + 1) w) x[n] - sin(k w) x[n - 1]) / sin(w).
    double last = before.back();
    double beforeLast = before[before.size() - 2];
    for (int k = 0; k < 1000; k += 97) {
        double steps = static_cast<double>(k + 1 + 1048576);
        double predicted =
            (std::sin((steps + 1) * w) * last - std::sin(steps * w) * beforeLast) / std::sin(w);
        EXPECT_NEAR(after[static_cast<size_t>(k)], predicted, 6 * step25) << "k " << k;
    }
    ASSERT_FALSE(stop().raised);
}

TEST_F(StreamTest, PacedTheCountReadFollowsTheRate) {
    ASSERT_FALSE(configure(1000, 1e5, 2.5, "decimate").raised);
    ASSERT_EQ(dwfsimSetPace(1.0), 1);
    ASSERT_FALSE(start(1).raised);
    sleepFor(100);
    ASSERT_FALSE(read(1).raised);
    auto begun = std::chrono::steady_clock::now();
    sleepFor(600);
    HostOutcome outcome = read(1);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    ASSERT_FALSE(outcome.raised) << outcome.message;
    EXPECT_TRUE(outcome.warnings.empty());
    double expected = 1e5 * seconds;
    // Within the worker's poll (20 ms at this rate) at either end, and the slack of a scheduler
    // that runs the sanitizers' builds beside it (60 ms).
    EXPECT_NEAR(static_cast<double>(outcome.results[0].values.size()), expected,
                8000 + 0.05 * expected);
    ASSERT_FALSE(stop().raised);
}

TEST_F(StreamTest, AnUnplugEndsTheWorkerTheReadsGiveWhatArrivedThenTheErrorAndAStartWorksAgain) {
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusData", 3));
    dwfsimUnplug();
    size_t samples = 0;
    HostOutcome outcome;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        outcome = read(1);
        if (outcome.raised) {
            break;
        }
        samples += outcome.results[0].values.size();
        sleepFor(2);
    }
    EXPECT_GT(samples, 0u);
    EXPECT_EQ(outcome.message, apiErrorMessage(16, "Invalid device handle.\n", 1651));
    EXPECT_FALSE(stop().raised);
    EXPECT_EQ(read(1).message, functionErrorMessage("no stream is running: start one first", 1612));

    dwfsimPlug();
    HostOutcome again = start(1);
    ASSERT_FALSE(again.raised) << again.message;
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusData", 1));
    auto reads =
        readUntil([](const std::vector<std::vector<double>>& got) { return !got.empty(); });
    EXPECT_EQ(reads.size(), 1u);
    // Unplugged again and stopped before any read notices: the stop succeeds.
    dwfsimUnplug();
    sleepFor(30);
    EXPECT_FALSE(stop().raised);
}

TEST_F(StreamTest, AnUnloadMidStreamJoinsTheWorkerBeforeTheInstrumentIsClosed) {
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(12).raised);
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusData", 4));
    HostOutcome unload = hostUnload();
    EXPECT_FALSE(unload.raised) << unload.message;
    EXPECT_EQ(unload.console, "");
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(log.back(), "FDwfDeviceCloseAll()");
    sleepFor(30);
    EXPECT_EQ(simulatorLog().size(), log.size()) << "a call after the close";
    // Loaded again, it streams again.
    hostLoad(SCOPEGATE_TESTHOST_MODULE);
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    EXPECT_EQ(
        readUntil([](const std::vector<std::vector<double>>& got) { return !got.empty(); }).size(),
        1u);
}

} // namespace

namespace {

HostOutcome squareBurstOnOutput1() {
    return hostCall(0, {argText("wave"), argDouble(1), argText("square"), argDouble(1000),
                        argDouble(1), argDouble(0), argText("cycles"), argDouble(1)});
}

HostOutcome configureTriggeredByOut1() {
    return hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                        argText("decimate"), argText("out1")});
}

size_t indexOfLine(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), line) - log.begin());
}

} // namespace

// Triggered by output 1, the stream begins with its waveform's first sample: the waveform is
// started only once the record is armed. Without a waveform there, start changes nothing.
TEST_F(StreamTest, AStreamTriggeredByAnOutputBeginsWithItsWaveform) {
    ASSERT_FALSE(configureTriggeredByOut1().raised);
    dwfsimClearLog();
    HostOutcome refused = start(1);
    EXPECT_EQ(refused.identifier, "Function:error");
    EXPECT_EQ(refused.message,
              functionErrorMessage("The trigger output 'out1' plays no waveform: set one with "
                                   "scopegate('wave', 1, ...) first",
                                   891));
    EXPECT_EQ(simulatorLog(), (std::vector<std::string>{"FDwfAnalogInStatus(1, 0, null)"}));

    ASSERT_FALSE(squareBurstOnOutput1().raised);
    dwfsimClearLog();
    ASSERT_FALSE(start(1).raised);
    auto reads =
        readUntil([](const std::vector<std::vector<double>>& got) { return totalOf(got) >= 3000; });
    ASSERT_FALSE(stop().raised);
    std::vector<std::string> log = simulatorLog();
    size_t stopped = indexOfLine(log, "FDwfAnalogOutConfigure(1, 1, 0)");
    size_t armed = indexOfLine(log, "FDwfAnalogInConfigure(1, 0, 1)");
    size_t started = indexOfLine(log, "FDwfAnalogOutConfigure(1, 1, 1)");
    ASSERT_LT(started, log.size());
    EXPECT_LT(stopped, armed);
    EXPECT_LT(armed, started);

    // One period from the first sample, high then low (500 samples each at 1 MHz), then at rest.
    std::vector<double> samples;
    for (const std::vector<double>& read : reads) {
        samples.insert(samples.end(), read.begin(), read.end());
    }
    ASSERT_GE(samples.size(), 3000u);
    for (size_t k = 0; k < 3000; ++k) {
        double expected = k < 500 ? 1.0 : k < 1000 ? -1.0 : 0.0;
        ASSERT_NEAR(samples[k], expected, 1e-3) << "sample " << k;
    }
}

namespace {

// Reads until count samples have come or the time runs out, warnings allowed: the samples in
// order and every warning seen.
struct Gathered {
    std::vector<double> samples;
    std::vector<std::string> warnings;
};

Gathered gather(size_t count, int seconds = 20) {
    Gathered gathered;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (gathered.samples.size() < count && std::chrono::steady_clock::now() < deadline) {
        HostOutcome outcome = read(1);
        EXPECT_FALSE(outcome.raised) << outcome.message;
        if (outcome.raised) {
            break;
        }
        const std::vector<double>& values = outcome.results[0].values;
        gathered.samples.insert(gathered.samples.end(), values.begin(), values.end());
        std::vector<std::string> warnings = warningsOf(outcome);
        gathered.warnings.insert(gathered.warnings.end(), warnings.begin(), warnings.end());
        sleepFor(3);
    }
    return gathered;
}

std::vector<size_t> nanPositions(const std::vector<double>& samples) {
    std::vector<size_t> positions;
    for (size_t index = 0; index < samples.size(); ++index) {
        if (std::isnan(samples[index])) {
            positions.push_back(index);
        }
    }
    return positions;
}

// Scripted record fetches, then enough empty ones to outlast the test.
void scriptChunks(std::vector<DwfsimChunk> chunks) {
    chunks.resize(chunks.size() + 400, DwfsimChunk{0, 0, 0});
    ASSERT_EQ(dwfsimSetRecordChunks(chunks.data(), static_cast<int>(chunks.size())), 1);
}

// One marked sample at an offset of a read: lost (NaN) or corrupted, in the first part of the
// ring or in the part a read takes from its start again.
struct OneMark {
    const char* name;
    int offset;   // within the read
    bool lost;    // else corrupted
    bool wrapped; // the read wraps round the ring, and the mark lies in its wrapped part
};

class OneMarkTest : public StreamTest, public ::testing::WithParamInterface<OneMark> {};

void PrintTo(const OneMark& mark, std::ostream* stream) {
    *stream << mark.name;
}

TEST_P(OneMarkTest, WarnsOfItsRead) {
    const OneMark& mark = GetParam();
    // At 100 Hz the ring is one FIFO, 8192 samples: a read from 8000 on wraps after 192.
    constexpr int ringStart = 8000;
    constexpr int beforeWrap = 8192 - ringStart;
    std::vector<DwfsimChunk> chunks;
    if (mark.wrapped) {
        chunks.push_back({ringStart, 0, 0});
        // 2 s of empty fetches for the first read to take its 8000 samples.
        chunks.resize(chunks.size() + 100, DwfsimChunk{0, 0, 0});
    }
    // The samples of the read before the marked one.
    int before = mark.wrapped ? beforeWrap + mark.offset : mark.offset;
    chunks.push_back({before, 0, 0});
    chunks.push_back(mark.lost ? DwfsimChunk{0, 1, 0} : DwfsimChunk{1, 0, 1});
    chunks.push_back({20, 0, 0});
    scriptChunks(chunks);
    ASSERT_FALSE(configure(1000, 100, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    if (mark.wrapped) {
        Gathered first = gather(ringStart);
        ASSERT_EQ(first.samples.size(), static_cast<size_t>(ringStart));
        EXPECT_TRUE(first.warnings.empty());
        ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusRecord", 104));
    } else {
        ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusRecord", 3));
    }
    // One read takes the marked sample with those around it.
    HostOutcome outcome = read(1);
    ASSERT_FALSE(outcome.raised) << outcome.message;
    const std::vector<double>& samples = outcome.results[0].values;
    ASSERT_EQ(samples.size(), static_cast<size_t>(before + 1 + 20));
    EXPECT_EQ(nanPositions(samples),
              mark.lost ? std::vector<size_t>{static_cast<size_t>(before)} : std::vector<size_t>{});
    EXPECT_EQ(warningsOf(outcome),
              std::vector<std::string>{mark.lost ? samplesLostWarning : samplesCorruptedWarning});
    ASSERT_FALSE(stop().raised);
}

INSTANTIATE_TEST_SUITE_P(
    StreamMarks, OneMarkTest,
    ::testing::Values(OneMark{"LostAtByte0", 0, true, false},
                      OneMark{"LostAtByte4", 4, true, false},
                      OneMark{"LostAtByte5", 5, true, false},
                      OneMark{"CorruptedAtByte6", 6, false, false},
                      OneMark{"LostAtByte7", 7, true, false},
                      OneMark{"LostAtByte4OfTheSecondWord", 12, true, false},
                      OneMark{"CorruptedAtByte7OfTheSecondWord", 15, false, false},
                      OneMark{"LostInTheWrappedPart", 5, true, true},
                      OneMark{"CorruptedInTheWrappedPartsSecondWord", 13, false, true}),
    [](const ::testing::TestParamInfo<OneMark>& info) { return std::string(info.param.name); });

} // namespace

// A fetch that brings more than one FIFO: the excess is lost, NaN in place, and the read warns.
TEST_F(StreamTest, AChunkLargerThanTheStagingCountsItsExcessAsLost) {
    scriptChunks({{10000, 0, 0}});
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    Gathered gathered = gather(10000);
    ASSERT_FALSE(stop().raised);
    ASSERT_EQ(gathered.samples.size(), 10000u);
    EXPECT_EQ(nanPositions(gathered.samples).size(), 10000u - 8192u);
    EXPECT_EQ(gathered.warnings, std::vector<std::string>{samplesLostWarning});
}

// While the record waits for its trigger, the worker asks only for the status: no record
// status or data is fetched before the record runs, as "in" does.
TEST_F(StreamTest, NothingIsFetchedWhileTheRecordIsArmed) {
    // A trigger at 2 V on an input that reads 0 V: armed until the 10 s auto-timeout.
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate", 1, "rising", 2.0).raised);
    dwfsimClearLog();
    ASSERT_FALSE(start(1).raised);
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatus(1, 1, *)", 20));
    ASSERT_FALSE(stop().raised);
    std::vector<std::string> log = simulatorLog();
    EXPECT_EQ(linesStartingWith(log, "FDwfAnalogInStatusRecord"), 0);
    EXPECT_EQ(linesStartingWith(log, "FDwfAnalogInStatusData"), 0);
    HostOutcome nothing = read(1);
    ASSERT_FALSE(nothing.raised) << nothing.message;
    EXPECT_TRUE(nothing.results[0].values.empty());
}

// The worker ended by an unplug, and a command reopened the instrument: "stop" makes no call
// on the old handle.
TEST_F(StreamTest, AStopAfterAReopenMidStreamLeavesTheOldHandleAlone) {
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "decimate").raised);
    ASSERT_FALSE(start(1).raised);
    ASSERT_TRUE(waitForCalls("FDwfAnalogInStatusData", 2));
    dwfsimUnplug();
    dwfsimPlug();
    // Refused while the worker runs; once it has ended, the call reopens the instrument.
    HostOutcome reopened;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        sleepFor(5);
        reopened = configure(1000, 1e6, 2.5, "decimate");
    } while (reopened.raised && std::chrono::steady_clock::now() < deadline);
    ASSERT_FALSE(reopened.raised) << reopened.message;
    dwfsimClearLog();
    EXPECT_FALSE(stop().raised);
    for (const std::string& line : simulatorLog()) {
        EXPECT_EQ(line.find("(1, "), std::string::npos) << line;
    }
}

// The fault sweep's rows for the generator ("wave", the outputs' play mode, the scope
// triggered by an output), the instruments ("devices", "open") and streaming ("start" and the
// worker's polls).
#include "tests/unit/robust_fault_sweep.h"

namespace {

// The base state for the scope and stream rows. ASSERT_FALSE returns from the function it stands
// in and so needs one that returns void, which is also the type of SweepRow's prepare.
void configured() {
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average").raised);
}

// Plays on output 1 the same sine that playSine asks for, so that rows can have it running before
// their act starts. The aftermaths recognise it by function code 1.
void sinePlaying() {
    ASSERT_FALSE(wave(1, "sine", 1000, 1, 0).raised);
}

void configuredWithSinePlaying() {
    configured();
    sinePlaying();
}

// The sine comes first, so that output 1 already plays when the scope is told to trigger on it; an
// acquisition then has a waveform to stop and start again around the arming.
void triggeredByOutputOne() {
    sinePlaying();
    ASSERT_FALSE(hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                              argText("average"), argText("out1")})
                     .raised);
}

// reconnect() has to come last: the next call opens the instrument anew and replays the sine, and
// that call must be the row's act. A command placed after it would use up the replay before nth
// starts counting.
void sineBeforeAReconnect() {
    sinePlaying();
    reconnect();
}

// The count is set before the first command, so that both instruments are there when the module
// opens one. The one held is then index 0: the rows expect openOther to open index 1 and
// reconfigureHeld to open index 0.
void twoInstruments() {
    dwfsimSetDeviceCount(2);
    configured();
}

void streaming() {
    configured();
    ASSERT_FALSE(startStream(1).raised);
}

// The log lines of the "Wave" rows follow from these arguments: frequency 1000, amplitude 1 and
// offset 0 appear in the rows for positions 863, 864 and 865. Change one here and its row must
// change too.
HostOutcome playSine(const SweepRow&) {
    return wave(1, "sine", 1000, 1, 0);
}

// Three samples in a 1 by 3 array; the closing 3 in the log line of position 868 is their number.
// It takes no row, so that preparations can use it as well as the act playCustom.
HostOutcome customOnOutputTwo() {
    return hostCall(0, {argText("wave"), argDouble(2), argText("custom"), argDouble(1000),
                        argDouble(1), argDouble(0), argDoubles(1, 3, {0, 0.5, 1})});
}

HostOutcome playCustom(const SweepRow&) {
    return customOnOutputTwo();
}

void customBeforeAReconnect() {
    ASSERT_FALSE(customOnOutputTwo().raised);
    reconnect();
}

// The waveform is set on the instrument held, so that opening the other, or the held one in
// another configuration, has something to replay there.
void customOnTwoInstruments() {
    twoInstruments();
    ASSERT_FALSE(customOnOutputTwo().raised);
}

// After sinePlaying this has to change output 1 from function 1 to function 31 before the level
// can be set; positions 881 to 887 fail that run of settings one by one.
HostOutcome levelAfterWave(const SweepRow&) {
    return out(1, 0.5);
}

HostOutcome listDevicesAsResult(const SweepRow&) {
    return hostCall(1, {argText("devices")});
}

// The two-channel form of startAndReadUntilFailure: 12 stands for channels 1 and 2. Position 1654
// needs it, since its row fails a data fetch from library channel 0, while the row of the
// one-channel stream fetches from channel 1.
HostOutcome startTwoAndReadUntilFailure(const SweepRow& row) {
    HostOutcome started = startStream(12);
    if (started.raised) {
        return started;
    }
    HostOutcome last;
    // The worker runs on its own thread, so the fault shows at a read some rounds later. The bound
    // ends the wait after 2000 rounds, about two seconds of pauses at a millisecond each, should
    // the worker never get there.
    for (int attempt = 0; attempt < 2000; ++attempt) {
        last = readStream(12);
        // Without a raise, the loop ends once the log holds more calls of the operation than nth:
        // for nth 2, at the third. The "(" ends the name, so that FDwfAnalogInStatus does not also
        // count FDwfAnalogInStatusData.
        if (last.raised || countCalls(simulatorLog(), std::string(row.operation) + "(") > row.nth) {
            break;
        }
        sweepPause();
    }
    // A run without a fault gets here. Ending the stream leaves nothing running that would refuse
    // the next start; the outcomes of these two calls are dropped, and the loop's last read is
    // returned.
    if (!last.raised) {
        stopStream();
        readStream(12);
    }
    return last;
}

// A failed replay leaves the output at rest; the next reconnect tries it once more.
void outputOneRestsThenPlaysAgain() {
    DwfsimState state;
    dwfsimGetState(&state);
    EXPECT_EQ(state.output[1].running, 0);
    reconnect();
    // The first call after the reconnect is what opens the instrument and replays the sine; the
    // state has to be fetched again after it.
    ASSERT_FALSE(aio().raised);
    dwfsimGetState(&state);
    EXPECT_EQ(state.output[1].running, 1);
    EXPECT_EQ(state.output[1].function[0], 1); // the sine
}

// A failed "out" after a waveform leaves that waveform stopped part-way; it counts as not
// played, and the next call plays it again.
void outputOneRestsThenTheNextCallPlaysItAgain() {
    DwfsimState state;
    dwfsimGetState(&state);
    // Stopped, or running another function, both pass, since positions 882 to 887 fail at
    // different points of the change. Position 881 fails at the first setting, so its row leaves
    // the outputs to the common check.
    EXPECT_FALSE(state.output[1].running == 1 && state.output[1].function[0] == 1)
        << "the sine cannot still play after its play mode was changed part-way";
    // No reconnect() here: the instrument stays open, and an ordinary call has to bring the sine
    // back.
    ASSERT_FALSE(aio().raised);
    dwfsimGetState(&state);
    EXPECT_EQ(state.output[1].running, 1);
    EXPECT_EQ(state.output[1].function[0], 1); // the sine
}

// The same for the custom waveform of output 2 (the library's channel 0), which a failure before
// any setting leaves as the bring-up set it.
void outputTwoRestsThenPlaysAgain() {
    constexpr unsigned char customFunction = 30;
    DwfsimState state;
    dwfsimGetState(&state);
    EXPECT_FALSE(state.output[0].running == 1 && state.output[0].function[0] == customFunction);
    reconnect();
    ASSERT_FALSE(aio().raised);
    dwfsimGetState(&state);
    EXPECT_EQ(state.output[0].running, 1);
    EXPECT_EQ(state.output[0].function[0], customFunction);
}

constexpr SweepThread host = SweepThread::Host;
constexpr SweepThread worker = SweepThread::Worker;

// A position may have several rows, one per road. Position, road and nth make up the test's name,
// so the three together must differ from row to row, as in Site873_Wave_Call1 and
// Site873_WaveBesideAnother_Call1. The log line must be that of call nth: the instruments are
// asked in turn from index 0, so call 2 of FDwfEnumDeviceName is given as FDwfEnumDeviceName(1,
// *). With the sine on output 1, starting output 2 goes out as FDwfAnalogOutConfigure(@, -1, 1),
// where -1 addresses every channel.
const SweepRow analogRows[] = {
    // The generator's limits, read before anything is set.
    {851, "FDwfAnalogOutNodeFrequencyInfo", 1, "FDwfAnalogOutNodeFrequencyInfo(@, 1, 0, *, *)",
     "Wave", nullptr, playSine, host, nullptr},
    {852, "FDwfAnalogOutNodeAmplitudeInfo", 1, "FDwfAnalogOutNodeAmplitudeInfo(@, 1, 0, *, *)",
     "Wave", nullptr, playSine, host, nullptr},
    {853, "FDwfAnalogOutNodeOffsetInfo", 1, "FDwfAnalogOutNodeOffsetInfo(@, 1, 0, *, *)", "Wave",
     nullptr, playSine, host, nullptr},
    {854, "FDwfAnalogOutNodeDataInfo", 1, "FDwfAnalogOutNodeDataInfo(@, 0, 0, *, *)", "Custom",
     nullptr, playCustom, host, nullptr},
    // Programming one output, then starting it.
    {861, "FDwfAnalogOutNodeEnableSet", 1, "FDwfAnalogOutNodeEnableSet(@, 1, 0, 1)", "Wave",
     nullptr, playSine, host, nullptr},
    {862, "FDwfAnalogOutNodeFunctionSet", 1, "FDwfAnalogOutNodeFunctionSet(@, 1, 0, 1)", "Wave",
     nullptr, playSine, host, nullptr},
    {863, "FDwfAnalogOutNodeFrequencySet", 1, "FDwfAnalogOutNodeFrequencySet(@, 1, 0, 1000)",
     "Wave", nullptr, playSine, host, nullptr},
    {864, "FDwfAnalogOutNodeAmplitudeSet", 1, "FDwfAnalogOutNodeAmplitudeSet(@, 1, 0, 1)", "Wave",
     nullptr, playSine, host, nullptr},
    {865, "FDwfAnalogOutNodeOffsetSet", 1, "FDwfAnalogOutNodeOffsetSet(@, 1, 0, 0)", "Wave",
     nullptr, playSine, host, nullptr},
    {866, "FDwfAnalogOutNodeSymmetrySet", 1, "FDwfAnalogOutNodeSymmetrySet(@, 1, 0, 50)", "Wave",
     nullptr, playSine, host, nullptr},
    {867, "FDwfAnalogOutNodePhaseSet", 1, "FDwfAnalogOutNodePhaseSet(@, 1, 0, 0)", "Wave", nullptr,
     playSine, host, nullptr},
    {868, "FDwfAnalogOutNodeDataSet", 1, "FDwfAnalogOutNodeDataSet(@, 0, 0, [0x3], 3)", "Custom",
     nullptr, playCustom, host, nullptr},
    {869, "FDwfAnalogOutRunSet", 1, "FDwfAnalogOutRunSet(@, 1, 0)", "Wave", nullptr, playSine, host,
     nullptr},
    {870, "FDwfAnalogOutRepeatSet", 1, "FDwfAnalogOutRepeatSet(@, 1, 0)", "Wave", nullptr, playSine,
     host, nullptr},
    {871, "FDwfAnalogOutIdleSet", 1, "FDwfAnalogOutIdleSet(@, 1, 1)", "Wave", nullptr, playSine,
     host, nullptr},
    {873, "FDwfAnalogOutConfigure", 1, "FDwfAnalogOutConfigure(@, 1, 1)", "Wave", nullptr, playSine,
     host, nullptr},
    {873, "FDwfAnalogOutConfigure", 1, "FDwfAnalogOutConfigure(@, -1, 1)", "WaveBesideAnother",
     sinePlaying, playCustom, host, nullptr},
    // While a stream runs: its worker goes on.
    {873, "FDwfAnalogOutConfigure", 1, "FDwfAnalogOutConfigure(@, 1, 1)", "WaveDuringStream",
     streaming, playSine, host, nullptr},
    // A reconnect plays the waveform again.
    {875, "FDwfAnalogOutConfigure", 2, "FDwfAnalogOutConfigure(@, ", "ReopenReplay",
     sineBeforeAReconnect, listing, host, outputOneRestsThenPlaysAgain},
    // A custom waveform replayed asks first whether the instrument takes its samples.
    {899, "FDwfAnalogOutNodeDataInfo", 1, "FDwfAnalogOutNodeDataInfo(@, 0, 0, *, *)",
     "ReopenReplay", customBeforeAReconnect, listing, host, outputTwoRestsThenPlaysAgain},
    {899, "FDwfAnalogOutNodeDataInfo", 1, "FDwfAnalogOutNodeDataInfo(@, 0, 0, *, *)", "OpenOther",
     customOnTwoInstruments, openOther, host, nullptr},
    {899, "FDwfAnalogOutNodeDataInfo", 1, "FDwfAnalogOutNodeDataInfo(@, 0, 0, *, *)",
     "ReconfigureHeld", customOnTwoInstruments, reconfigureHeld, host, nullptr, true},
    // "out" on an output that played a waveform puts play mode back first.
    {881, "FDwfAnalogOutNodeFunctionSet", 1, "FDwfAnalogOutNodeFunctionSet(@, 1, 0, 31)",
     "OutAfterWave", sinePlaying, levelAfterWave, host, nullptr},
    {882, "FDwfAnalogOutNodeFrequencySet", 1, "FDwfAnalogOutNodeFrequencySet(@, 1, 0, 1000000)",
     "OutAfterWave", sinePlaying, levelAfterWave, host, outputOneRestsThenTheNextCallPlaysItAgain},
    {883, "FDwfAnalogOutNodeAmplitudeSet", 1, "FDwfAnalogOutNodeAmplitudeSet(@, 1, 0, 5)",
     "OutAfterWave", sinePlaying, levelAfterWave, host, outputOneRestsThenTheNextCallPlaysItAgain},
    {884, "FDwfAnalogOutNodeOffsetSet", 1, "FDwfAnalogOutNodeOffsetSet(@, 1, 0, 0)", "OutAfterWave",
     sinePlaying, levelAfterWave, host, outputOneRestsThenTheNextCallPlaysItAgain},
    {885, "FDwfAnalogOutRunSet", 1, "FDwfAnalogOutRunSet(@, 1, 0)", "OutAfterWave", sinePlaying,
     levelAfterWave, host, outputOneRestsThenTheNextCallPlaysItAgain},
    {886, "FDwfAnalogOutRepeatSet", 1, "FDwfAnalogOutRepeatSet(@, 1, 0)", "OutAfterWave",
     sinePlaying, levelAfterWave, host, outputOneRestsThenTheNextCallPlaysItAgain},
    {887, "FDwfAnalogOutConfigure", 1, "FDwfAnalogOutConfigure(@, 1, 1)", "OutAfterWave",
     sinePlaying, levelAfterWave, host, outputOneRestsThenTheNextCallPlaysItAgain},
    // The scope triggered by output 1: stop, arm, start. Every way out starts the waveforms
    // again, after the failing call's error queries.
    {892, "FDwfAnalogOutConfigure", 1, "FDwfAnalogOutConfigure(@, 1, 0)", "InByOut1",
     triggeredByOutputOne, acquire, host, nullptr},
    {893, "FDwfAnalogInStatus", 2, "FDwfAnalogInStatus(@, 1, *)", "InByOut1", triggeredByOutputOne,
     acquire, host, nullptr, true},
    {897, "FDwfAnalogOutConfigure", 2, "FDwfAnalogOutConfigure(@, 1, 1)", "InByOut1",
     triggeredByOutputOne, acquire, host, nullptr, true},
    {892, "FDwfAnalogOutConfigure", 1, "FDwfAnalogOutConfigure(@, 1, 0)", "StartByOut1",
     triggeredByOutputOne, startThenStop, host, nullptr},
    {893, "FDwfAnalogInStatus", 2, "FDwfAnalogInStatus(@, 1, *)", "StartByOut1",
     triggeredByOutputOne, startThenStop, host, nullptr, true},
    {897, "FDwfAnalogOutConfigure", 2, "FDwfAnalogOutConfigure(@, 1, 1)", "StartByOut1",
     triggeredByOutputOne, startThenStop, host, nullptr, true},

    // The list of instruments.
    {1014, "FDwfEnum", 1, "FDwfEnum(0, *)", "Devices", twoInstruments, listDevicesAsResult, host,
     nullptr},
    {1015, "FDwfEnumDeviceName", 2, "FDwfEnumDeviceName(1, *)", "Devices", twoInstruments,
     listDevicesAsResult, host, nullptr},
    {1016, "FDwfEnumSN", 1, "FDwfEnumSN(0, *)", "Devices", twoInstruments, listDevicesAsResult,
     host, nullptr},
    {1017, "FDwfEnumDeviceIsOpened", 1, "FDwfEnumDeviceIsOpened(0, *)", "Devices", twoInstruments,
     listDevicesAsResult, host, nullptr},
    {1018, "FDwfEnumConfig", 2, "FDwfEnumConfig(1, *)", "Devices", twoInstruments,
     listDevicesAsResult, host, nullptr},
    {1019, "FDwfEnumConfigInfo", 6, "FDwfEnumConfigInfo(1, 8, *)", "Devices", twoInstruments,
     listDevicesAsResult, host, nullptr},
    // Opening another, or the one held in another configuration.
    {1038, "FDwfEnum", 1, "FDwfEnum(0, *)", "OpenOther", twoInstruments, openOther, host, nullptr},
    {1039, "FDwfEnumSN", 2, "FDwfEnumSN(1, *)", "OpenOther", twoInstruments, openOther, host,
     nullptr},
    {1042, "FDwfEnumConfig", 1, "FDwfEnumConfig(1, *)", "OpenOther", twoInstruments, openOther,
     host, nullptr},
    {1046, "FDwfDeviceConfigOpen", 1, "FDwfDeviceConfigOpen(1, 1, *)", "OpenOther", twoInstruments,
     openOther, host, nullptr},
    {1046, "FDwfDeviceConfigOpen", 1, "FDwfDeviceConfigOpen(0, 1, *)", "ReconfigureHeld",
     twoInstruments, reconfigureHeld, host, nullptr, true},

    // Starting a stream.
    {1641, "FDwfAnalogInBufferSizeInfo", 1, "FDwfAnalogInBufferSizeInfo(@, null, *)", "Start",
     configured, startThenStop, host, nullptr},
    {1642, "FDwfAnalogInBufferSizeSet", 1, "FDwfAnalogInBufferSizeSet(@, 8192)", "Start",
     configured, startThenStop, host, nullptr},
    {1643, "FDwfAnalogInAcquisitionModeSet", 1, "FDwfAnalogInAcquisitionModeSet(@, 3)", "Start",
     configured, startThenStop, host, nullptr},
    {1644, "FDwfAnalogInRecordLengthSet", 1, "FDwfAnalogInRecordLengthSet(@, 0)", "Start",
     configured, startThenStop, host, nullptr},
    {1645, "FDwfAnalogInFrequencyGet", 1, "FDwfAnalogInFrequencyGet(@, *)", "Start", configured,
     startThenStop, host, nullptr},
    {1648, "FDwfAnalogInConfigure", 1, "FDwfAnalogInConfigure(@, 0, 1)", "Start",
     configuredWithSinePlaying, startThenStop, host, nullptr},
    // The worker's polls; the probe of "start" is the first status.
    {1651, "FDwfAnalogInStatus", 3, "FDwfAnalogInStatus(@, 1, *)", "Worker", configured,
     startAndReadUntilFailure, worker, nullptr},
    {1652, "FDwfAnalogInStatusRecord", 2, "FDwfAnalogInStatusRecord(@, *, *, *)", "Worker",
     configured, startAndReadUntilFailure, worker, nullptr},
    {1653, "FDwfAnalogInStatusData", 2, "FDwfAnalogInStatusData(@, 1, *, ", "Worker", configured,
     startAndReadUntilFailure, worker, nullptr},
    {1654, "FDwfAnalogInStatusData", 2, "FDwfAnalogInStatusData(@, 0, *, ", "WorkerOfTwo",
     configured, startTwoAndReadUntilFailure, worker, nullptr},
};

} // namespace

// The macro takes the length with sizeof, so it needs the array itself, not a pointer. The tests
// keep pointers to the rows, which is why the table must have static storage. It stands below the
// table because statics of one file are initialised in order.
SCOPEGATE_FAULT_SWEEP_ROWS(Analog, analogRows);

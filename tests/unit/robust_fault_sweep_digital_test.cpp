// The fault sweep's rows for the digital pins: "dio" (static levels), "logic" and "capture" (the
// logic analyzer), "pattern" (the pattern generator), the acquisitions that arm a capture or
// start the patterns, and the replay of each after a reconnect, on another instrument and on the
// held one in another configuration.
#include "tests/unit/robust_fault_sweep.h"

namespace {

// Sets one pin to a level. The library sees pins as bits: pin 3 is bit value 8, so dio(3, 1)
// becomes the FDwfDigitalIOOutputSet(@, 8) and FDwfDigitalIOOutputEnableSet(@, 8) that the replay
// rows look for.
HostOutcome dio(double pin, double level) {
    // The first argument of hostCall is the number of results the command is asked for, here none.
    return hostCall(0, {argText("dio"), argDouble(pin), argDouble(level)});
}

// The rows' numbers come from these arguments. With 100 samples the buffer is set to 100 and the
// trigger position to 50, half of it, and a capture fetches 200 bytes, 100 words of 16 bits. The
// trigger on pin 2 rising gives the bit value 4 in FDwfDigitalInTriggerSet(@, 0, 0, 4, 0).
HostOutcome logic(double samples) {
    return hostCall(
        1, {argText("logic"), argDouble(samples), argDouble(1e6), argDouble(2), argText("rising")});
}

// A clock is programmed as output type 0, as in FDwfDigitalOutTypeSet(@, 3, 0), and its 1e3 is the
// frequency patternRestsThenPlaysAgain expects back after a replay.
HostOutcome clockOn(double pin) {
    return hostCall(1, {argText("pattern"), argDouble(pin), argText("clock"), argDouble(1e3)});
}

// A custom pattern is output type 1 and sends its bits with FDwfDigitalOutDataSet, so the rows for
// that call use this helper. It keeps the clock's 1e3, so the same aftermath serves both.
HostOutcome customOn(double pin) {
    return hostCall(1, {argText("pattern"), argDouble(pin), argText("custom"),
                        argLogicals(1, 3, {true, false, true}), argDouble(1e3)});
}

// Preparations.
void pinThreeHigh() {
    // Pin 3 is the one pin driven, so the masks in the rows start from a single bit: output 8 and
    // enable 8.
    ASSERT_FALSE(dio(3, 1).raised);
}

// reconnect() is last because the replay belongs to the next call, which has to be the act. Any
// command in between would drive the pin again before nth starts counting.
void pinThreeHighBeforeAReconnect() {
    pinThreeHigh();
    reconnect();
}

// 100 samples are captured in one piece, the form that positions 1283 to 1287 belong to.
void logicProgrammed() {
    ASSERT_FALSE(logic(100).raised);
}

// 10000 samples are captured as a record, which has positions of its own for its status and data,
// 1289 to 1293. The rows for the trigger prefill use this length too.
void logicRecordProgrammed() {
    ASSERT_FALSE(logic(10000).raised);
}

// The capture is programmed before the reconnect and no command follows it, so that the settings
// counted from the start of act are the replay's own.
void logicBeforeAReconnect() {
    logicProgrammed();
    reconnect();
}

// The replay row for the prefill, position 1261, needs a record to be what is programmed again.
void logicRecordBeforeAReconnect() {
    logicRecordProgrammed();
    reconnect();
}

// Arming is done here, before act, so that the capture command finds one already armed; position
// 1285 is then met on the road CaptureArmed as well as on the plain Capture road.
void captureArmed() {
    logicProgrammed();
    ASSERT_FALSE(hostCall(0, {argText("capture"), argText("arm")}).raised);
}

// A capture that follows the scope's trigger, which the scope has.
void captureFollowsIn() {
    // The scope's trigger is set first, because the "logic" call after it refers to that trigger.
    ASSERT_FALSE(configure(1000, 1e6, 2.5, "average", 1, "rising", 0.5).raised);
    // The trigger is "in" in place of a pin and an edge. From then on it is the scope's
    // acquisition that arms the capture, so the rows pair this preparation with acquire.
    ASSERT_FALSE(
        hostCall(1, {argText("logic"), argDouble(100), argDouble(1e6), argText("in")}).raised);
}

// Pin 5 with a custom pattern, for the replay rows of FDwfDigitalOutDataSet.
void customOnFive() {
    ASSERT_FALSE(customOn(5).raised);
}

// Gives act a pattern that already plays: clockOnThree adds a pin beside it, fasterClockOnFive
// replaces it and endPatternOnFive ends it.
void clockOnFive() {
    ASSERT_FALSE(clockOn(5).raised);
}

// Two pins are needed to see the restart: with pin 5 ended, pin 6 remains, so ending one pattern
// makes a stop and then a start. The row for position 1381 fails that start, which is call 2 of
// FDwfDigitalOutConfigure.
void clocksOnFiveAndSix() {
    clockOnFive();
    ASSERT_FALSE(clockOn(6).raised);
}

// The clock is set before the reconnect, so the module holds it and the next call replays it. The
// rows that pair this with listing fail that replay setting by setting.
void clockOnFiveBeforeAReconnect() {
    clockOnFive();
    reconnect();
}

// The replay of FDwfDigitalOutDataSet is failed from here, with custom samples on the pin rather
// than a clock.
void customOnFiveBeforeAReconnect() {
    customOnFive();
    reconnect();
}

// The pattern plays before the scope is told to trigger on it. An acquisition then stops the
// patterns and starts them again around the arming, which makes FDwfDigitalOutConfigure(@, 0) call
// 1 and FDwfDigitalOutConfigure(@, 1) call 2.
void triggeredByPattern() {
    clockOnFive();
    ASSERT_FALSE(hostCall(0, {argText("configure"), argDouble(1000), argDouble(1e6), argDouble(2.5),
                              argText("average"), argText("pattern")})
                     .raised);
}

// Two instruments, the first held with a digital setting.
void pinThreeHighBesideAnother() {
    // The count goes first, so that both instruments are present when dio makes the module open
    // one. Index 0 is then the one held; openOther opens index 1, and the pin's level is replayed
    // there.
    dwfsimSetDeviceCount(2);
    pinThreeHigh();
}

// With a capture set on the instrument held, a failed open can be judged by whether that capture
// still works, which heldCaptureTakenAsBefore checks.
void logicBesideAnother() {
    dwfsimSetDeviceCount(2);
    logicProgrammed();
}

// The record form, so that the prefill is among the settings replayed on the newly opened
// instrument.
void logicRecordBesideAnother() {
    dwfsimSetDeviceCount(2);
    logicRecordProgrammed();
}

// Opening an instrument with this one held replays the custom data, position 1367.
void customOnFiveBesideAnother() {
    dwfsimSetDeviceCount(2);
    customOnFive();
}

// The clock set here is replayed on the instrument opened next. The start made by a replay has
// position 1385, while a start made by the pattern command itself has 1375.
void clockOnFiveBesideAnother() {
    dwfsimSetDeviceCount(2);
    clockOnFive();
}

// Acts.
// Pin 1 high, and pin 3, high before, low.
HostOutcome drivePinsOneAndThree(const SweepRow&) {
    // Pin 1 adds bit value 2 and pin 3 loses its 8, so the output mask is 2. Both pins stay
    // driven, so the enable mask is 2 + 8 = 10. The rows for positions 1127 and 1129 carry these
    // numbers.
    return hostCall(0, {argText("dio"), argDoubles(1, 2, {1, 3}), argDoubles(1, 2, {1, 0})});
}

// "z" lets go of the pin. Pin 3 was the one pin driven, so both masks fall to 0: first
// FDwfDigitalIOOutputSet(@, 0), then FDwfDigitalIOOutputEnableSet(@, 0).
HostOutcome releasePinThree(const SweepRow&) {
    return hostCall(0, {argText("dio"), argDouble(3), argText("z")});
}

// No result is asked for, so the pins are listed. Listing and reading share their two library
// calls and positions 1131 and 1133; both are swept, as the roads List and Read.
HostOutcome listPins(const SweepRow&) {
    return hostCall(0, {argText("dio")});
}

// The same command with one result asked for, which is the road Read.
HostOutcome readPins(const SweepRow&) {
    return hostCall(1, {argText("dio")});
}

// The rows give this no preparation, so it is the first command after the load and the module's
// bring-up falls within act. nth counts calls of one name, which leaves these rows at call 1 all
// the same.
HostOutcome programLogic(const SweepRow&) {
    return logic(100);
}

// 10000 samples make this a record, for the prefill row alone.
HostOutcome programLogicRecord(const SweepRow&) {
    return logic(10000);
}

// No pins are named, so the result is the captured words. One act serves three preparations, and
// these decide which positions are reached: a capture in one piece, a record, or one already
// armed.
HostOutcome captureWords(const SweepRow&) {
    return hostCall(1, {argText("capture")});
}

// Two results: the column of pin 1 and the lost samples. The library is still asked for 200 bytes,
// so the row fails the same position 1287 as captureWords.
HostOutcome capturePinAndLost(const SweepRow&) {
    return hostCall(2, {argText("capture"), argDoubles(1, 1, {1})});
}

// One result less than capturePinAndLost. Its row uses a record, where the failing fetch has
// position 1293.
HostOutcome capturePin(const SweepRow&) {
    return hostCall(1, {argText("capture"), argDoubles(1, 1, {1})});
}

// Arming makes its configure and status calls under positions 1294 and 1295, apart from 1283 and
// 1285, those of a capture started and taken in one command.
HostOutcome captureArm(const SweepRow&) {
    return hostCall(0, {argText("capture"), argText("arm")});
}

// Pin 3 is not the pin clockOnFive plays, so with that preparation a failure here is met while
// another pin's pattern runs.
HostOutcome clockOnThree(const SweepRow&) {
    return clockOn(3);
}

// The same pin as clockOnThree, for the data call that belongs to a custom pattern, position 1367.
HostOutcome customOnThree(const SweepRow&) {
    return customOn(3);
}

// The pin is the one clockOnFive plays, with 2e3 in place of 1e3, so the command has to replace a
// running pattern. The rows name the same calls as for pin 3, with 5 as the channel.
HostOutcome fasterClockOnFive(const SweepRow&) {
    return hostCall(1, {argText("pattern"), argDouble(5), argText("clock"), argDouble(2e3)});
}

// Replaces the clock by a pattern of another type: the row for position 1355 expects
// FDwfDigitalOutTypeSet(@, 5, 1), where a clock gives 0.
HostOutcome customOnFiveInPlaceOfClock(const SweepRow&) {
    return customOn(5);
}

// After clockOnFive nothing is left to start again, so the calls swept are the stop and the
// disable. After clocksOnFiveAndSix the start for pin 6 follows them.
HostOutcome endPatternOnFive(const SweepRow&) {
    return hostCall(0, {argText("pattern"), argDouble(5), argText("off")});
}

// No pin is given, so every pattern ends. With pin 5 alone playing it makes the same stop and
// disable as endPatternOnFive, by a road of its own.
HostOutcome endPatternsAll(const SweepRow&) {
    return hostCall(0, {argText("pattern"), argText("off")});
}

// Aftermaths of a failed replay: what the replay did not set is set by the next reconnect.
void pinThreeRestsThenIsDrivenAgain() {
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    // Driver 0 means that nothing drives the pin, 1 that dio does, as checked after the reconnect,
    // and 2, in playsPattern, that the pattern generator does.
    EXPECT_EQ(state.driver[3], 0);
    reconnect();
    // aio() is only there to make the module open the instrument again and replay.
    ASSERT_FALSE(aio().raised);
    dwfsimGetDigitalState(&state);
    EXPECT_EQ(state.driver[3], 1);
    // The level is checked as well as the driver: pin 3 is bit value 8.
    EXPECT_EQ(state.dioOutput & 8u, 8u);
}

// Both halves are needed. A pin may be handed to the generator, driver 2, while the generator is
// stopped, and the generator may run for another pin while this one is disabled.
bool playsPattern(int pin) {
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    constexpr int runningState = 3;
    return state.driver[pin] == 2 && state.patternState == runningState;
}

// The pattern rows of a failed replay share this check: whichever setting fails, pin 5 must not
// play until the next reconnect brings the whole pattern back.
void patternRestsThenPlaysAgain() {
    EXPECT_FALSE(playsPattern(5));
    reconnect();
    ASSERT_FALSE(aio().raised);
    EXPECT_TRUE(playsPattern(5));
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    // The frequency shows that the pattern came back as it was set: 1e3 is what both clockOn and
    // customOn ask for.
    EXPECT_DOUBLE_EQ(state.pattern[5].frequency, 1e3);
}

// A new pattern on pin 5 ends its old one from the first setting: a failure leaves the pin
// disabled, free for dio, and a reconnect plays nothing there.
void oldPatternOnFiveEnded() {
    DwfsimDigitalState state;
    dwfsimGetDigitalState(&state);
    // The driver was 2 while the clock played. The disable that the module makes after the failing
    // call is why these rows set callsAfter.
    EXPECT_EQ(state.driver[5], 0);
    // The reconnect shows what the module still remembers: a pattern it kept would be replayed on
    // pin 5 by the next call.
    reconnect();
    ASSERT_FALSE(aio().raised);
    dwfsimGetDigitalState(&state);
    EXPECT_EQ(state.driver[5], 0) << "a reconnect plays the ended pattern";
    // This asks the module, rather than the simulator, whether the pin is free.
    ASSERT_FALSE(dio(5, 1).raised);
}

// The failing start comes after pin 5 has ended, as asked: pin 6 plays on, started again, and
// so after a reconnect.
void pinFiveEndedPinSixPlaysOn() {
    // Round 0 looks at the state the failure left, round 1 at the state after a reconnect. The
    // reconnect that closes round 1 is checked only for aio() not raising.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(playsPattern(6));
        DwfsimDigitalState state;
        dwfsimGetDigitalState(&state);
        EXPECT_EQ(state.driver[5], 0) << "the pattern ended plays again";
        reconnect();
        ASSERT_FALSE(aio().raised);
    }
}

// A failed open of another instrument leaves the one held as it was: its capture is taken.
void heldCaptureTakenAsBefore() {
    // The capture has to succeed on the instrument still held, without "logic" being called again.
    // On the ReconfigureHeld roads the module has reopened the former configuration by then, which
    // is why those rows set callsAfter.
    HostOutcome capture = hostCall(1, {argText("capture")});
    EXPECT_FALSE(capture.raised) << capture.message;
}

// Every row below meets its fault in the command's own call, so no short name for the worker is
// needed.
constexpr SweepThread host = SweepThread::Host;

// A log line is matched by its start, so it may stop before a value: "FDwfDigitalInDividerSet(@, "
// fits whatever the divider is. A setting keeps its position however it is reached: 1243 appears
// under Logic, ReopenReplay, OpenOther and ReconfigureHeld, and the road keeps the four test names
// apart. callsAfter is true on the ReconfigureHeld rows, because a failed reconfiguration puts the
// former one back with calls of its own, and left false on the OpenOther rows, where the failing
// call and its error queries end the log.
const SweepRow digitalRows[] = {
    // "dio": the pins it may drive, then the levels before the enables.
    {1121, "FDwfDigitalIOOutputEnableInfo", 1, "FDwfDigitalIOOutputEnableInfo(@, *)", "Drive",
     pinThreeHigh, drivePinsOneAndThree, host, nullptr},
    {1121, "FDwfDigitalIOOutputEnableInfo", 1, "FDwfDigitalIOOutputEnableInfo(@, *)", "Release",
     pinThreeHigh, releasePinThree, host, nullptr},
    {1127, "FDwfDigitalIOOutputSet", 1, "FDwfDigitalIOOutputSet(@, 2)", "Drive", pinThreeHigh,
     drivePinsOneAndThree, host, nullptr},
    // A failed enable puts back the levels the pins driven before had (a write after it).
    {1129, "FDwfDigitalIOOutputEnableSet", 1, "FDwfDigitalIOOutputEnableSet(@, 10)", "Drive",
     pinThreeHigh, drivePinsOneAndThree, host, nullptr, true},
    {1135, "FDwfDigitalIOOutputSet", 1, "FDwfDigitalIOOutputSet(@, 0)", "Release", pinThreeHigh,
     releasePinThree, host, nullptr},
    {1137, "FDwfDigitalIOOutputEnableSet", 1, "FDwfDigitalIOOutputEnableSet(@, 0)", "Release",
     pinThreeHigh, releasePinThree, host, nullptr, true},
    {1131, "FDwfDigitalIOStatus", 1, "FDwfDigitalIOStatus(@)", "List", pinThreeHigh, listPins, host,
     nullptr},
    {1131, "FDwfDigitalIOStatus", 1, "FDwfDigitalIOStatus(@)", "Read", pinThreeHigh, readPins, host,
     nullptr},
    {1133, "FDwfDigitalIOInputStatus", 1, "FDwfDigitalIOInputStatus(@, *)", "List", pinThreeHigh,
     listPins, host, nullptr},
    {1133, "FDwfDigitalIOInputStatus", 1, "FDwfDigitalIOInputStatus(@, *)", "Read", pinThreeHigh,
     readPins, host, nullptr},
    // A reconnect drives the pins again; a failed replay leaves them pending.
    {1141, "FDwfDigitalIOOutputSet", 1, "FDwfDigitalIOOutputSet(@, 8)", "ReopenReplay",
     pinThreeHighBeforeAReconnect, listing, host, pinThreeRestsThenIsDrivenAgain},
    {1143, "FDwfDigitalIOOutputEnableSet", 1, "FDwfDigitalIOOutputEnableSet(@, 8)", "ReopenReplay",
     pinThreeHighBeforeAReconnect, listing, host, pinThreeRestsThenIsDrivenAgain},
    // Opening another instrument, or the held one in another configuration, sets the pins again
    // there.
    {1141, "FDwfDigitalIOOutputSet", 1, "FDwfDigitalIOOutputSet(@, 8)", "OpenOther",
     pinThreeHighBesideAnother, openOther, host, nullptr},
    {1143, "FDwfDigitalIOOutputEnableSet", 1, "FDwfDigitalIOOutputEnableSet(@, 8)", "OpenOther",
     pinThreeHighBesideAnother, openOther, host, nullptr},
    {1141, "FDwfDigitalIOOutputSet", 1, "FDwfDigitalIOOutputSet(@, 8)", "ReconfigureHeld",
     pinThreeHighBesideAnother, reconfigureHeld, host, nullptr, true},
    {1143, "FDwfDigitalIOOutputEnableSet", 1, "FDwfDigitalIOOutputEnableSet(@, 8)",
     "ReconfigureHeld", pinThreeHighBesideAnother, reconfigureHeld, host, nullptr, true},

    // "logic": the limits, read before anything is set.
    {1221, "FDwfDigitalInInternalClockInfo", 1, "FDwfDigitalInInternalClockInfo(@, *)", "Logic",
     nullptr, programLogic, host, nullptr},
    {1223, "FDwfDigitalInDividerInfo", 1, "FDwfDigitalInDividerInfo(@, *)", "Logic", nullptr,
     programLogic, host, nullptr},
    {1225, "FDwfDigitalInBufferSizeInfo", 1, "FDwfDigitalInBufferSizeInfo(@, *)", "Logic", nullptr,
     programLogic, host, nullptr},
    {1227, "FDwfDigitalInTriggerPositionInfo", 1, "FDwfDigitalInTriggerPositionInfo(@, *)", "Logic",
     nullptr, programLogic, host, nullptr},
    {1229, "FDwfDigitalInBitsInfo", 1, "FDwfDigitalInBitsInfo(@, *)", "Logic", nullptr,
     programLogic, host, nullptr},
    // The settings, by "logic" and by a reconnect's replay, which, should it fail, leaves the
    // capture not configured until "logic" programs it again.
    {1241, "FDwfDigitalInClockSourceSet", 1, "FDwfDigitalInClockSourceSet(@, ", "Logic", nullptr,
     programLogic, host, nullptr},
    {1243, "FDwfDigitalInDividerSet", 1, "FDwfDigitalInDividerSet(@, ", "Logic", nullptr,
     programLogic, host, nullptr},
    {1245, "FDwfDigitalInSampleFormatSet", 1, "FDwfDigitalInSampleFormatSet(@, 16)", "Logic",
     nullptr, programLogic, host, nullptr},
    {1247, "FDwfDigitalInSampleModeSet", 1, "FDwfDigitalInSampleModeSet(@, ", "Logic", nullptr,
     programLogic, host, nullptr},
    {1249, "FDwfDigitalInBufferSizeSet", 1, "FDwfDigitalInBufferSizeSet(@, 100)", "Logic", nullptr,
     programLogic, host, nullptr},
    {1251, "FDwfDigitalInAcquisitionModeSet", 1, "FDwfDigitalInAcquisitionModeSet(@, 0)", "Logic",
     nullptr, programLogic, host, nullptr},
    {1253, "FDwfDigitalInTriggerSourceSet", 1, "FDwfDigitalInTriggerSourceSet(@, ", "Logic",
     nullptr, programLogic, host, nullptr},
    {1255, "FDwfDigitalInTriggerSet", 1, "FDwfDigitalInTriggerSet(@, 0, 0, 4, 0)", "Logic", nullptr,
     programLogic, host, nullptr},
    {1257, "FDwfDigitalInTriggerSlopeSet", 1, "FDwfDigitalInTriggerSlopeSet(@, ", "Logic", nullptr,
     programLogic, host, nullptr},
    {1259, "FDwfDigitalInTriggerPositionSet", 1, "FDwfDigitalInTriggerPositionSet(@, 50)", "Logic",
     nullptr, programLogic, host, nullptr},
    {1261, "FDwfDigitalInTriggerPrefillSet", 1, "FDwfDigitalInTriggerPrefillSet(@, 0)",
     "LogicRecord", nullptr, programLogicRecord, host, nullptr},
    {1263, "FDwfDigitalInTriggerAutoTimeoutSet", 1, "FDwfDigitalInTriggerAutoTimeoutSet(@, 10)",
     "Logic", nullptr, programLogic, host, nullptr},
    {1241, "FDwfDigitalInClockSourceSet", 1, "FDwfDigitalInClockSourceSet(@, ", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1243, "FDwfDigitalInDividerSet", 1, "FDwfDigitalInDividerSet(@, ", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1245, "FDwfDigitalInSampleFormatSet", 1, "FDwfDigitalInSampleFormatSet(@, 16)", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1247, "FDwfDigitalInSampleModeSet", 1, "FDwfDigitalInSampleModeSet(@, ", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1249, "FDwfDigitalInBufferSizeSet", 1, "FDwfDigitalInBufferSizeSet(@, 100)", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1251, "FDwfDigitalInAcquisitionModeSet", 1, "FDwfDigitalInAcquisitionModeSet(@, 0)",
     "ReopenReplay", logicBeforeAReconnect, listing, host, nullptr},
    {1253, "FDwfDigitalInTriggerSourceSet", 1, "FDwfDigitalInTriggerSourceSet(@, ", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1255, "FDwfDigitalInTriggerSet", 1, "FDwfDigitalInTriggerSet(@, 0, 0, 4, 0)", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1257, "FDwfDigitalInTriggerSlopeSet", 1, "FDwfDigitalInTriggerSlopeSet(@, ", "ReopenReplay",
     logicBeforeAReconnect, listing, host, nullptr},
    {1259, "FDwfDigitalInTriggerPositionSet", 1, "FDwfDigitalInTriggerPositionSet(@, 50)",
     "ReopenReplay", logicBeforeAReconnect, listing, host, nullptr},
    {1261, "FDwfDigitalInTriggerPrefillSet", 1, "FDwfDigitalInTriggerPrefillSet(@, 0)",
     "ReopenReplayRecord", logicRecordBeforeAReconnect, listing, host, nullptr},
    {1263, "FDwfDigitalInTriggerAutoTimeoutSet", 1, "FDwfDigitalInTriggerAutoTimeoutSet(@, 10)",
     "ReopenReplay", logicBeforeAReconnect, listing, host, nullptr},
    // Opening another instrument, or the held one in another configuration, programs the capture
    // again there; should that fail, the one held keeps its capture.
    {1241, "FDwfDigitalInClockSourceSet", 1, "FDwfDigitalInClockSourceSet(@, ", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1241, "FDwfDigitalInClockSourceSet", 1, "FDwfDigitalInClockSourceSet(@, ", "ReconfigureHeld",
     logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1243, "FDwfDigitalInDividerSet", 1, "FDwfDigitalInDividerSet(@, ", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1243, "FDwfDigitalInDividerSet", 1, "FDwfDigitalInDividerSet(@, ", "ReconfigureHeld",
     logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1245, "FDwfDigitalInSampleFormatSet", 1, "FDwfDigitalInSampleFormatSet(@, 16)", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1245, "FDwfDigitalInSampleFormatSet", 1, "FDwfDigitalInSampleFormatSet(@, 16)",
     "ReconfigureHeld", logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1247, "FDwfDigitalInSampleModeSet", 1, "FDwfDigitalInSampleModeSet(@, ", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1247, "FDwfDigitalInSampleModeSet", 1, "FDwfDigitalInSampleModeSet(@, ", "ReconfigureHeld",
     logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1249, "FDwfDigitalInBufferSizeSet", 1, "FDwfDigitalInBufferSizeSet(@, 100)", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1249, "FDwfDigitalInBufferSizeSet", 1, "FDwfDigitalInBufferSizeSet(@, 100)", "ReconfigureHeld",
     logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1251, "FDwfDigitalInAcquisitionModeSet", 1, "FDwfDigitalInAcquisitionModeSet(@, 0)",
     "OpenOther", logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1251, "FDwfDigitalInAcquisitionModeSet", 1, "FDwfDigitalInAcquisitionModeSet(@, 0)",
     "ReconfigureHeld", logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1253, "FDwfDigitalInTriggerSourceSet", 1, "FDwfDigitalInTriggerSourceSet(@, ", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1253, "FDwfDigitalInTriggerSourceSet", 1, "FDwfDigitalInTriggerSourceSet(@, ",
     "ReconfigureHeld", logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1255, "FDwfDigitalInTriggerSet", 1, "FDwfDigitalInTriggerSet(@, 0, 0, 4, 0)", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1255, "FDwfDigitalInTriggerSet", 1, "FDwfDigitalInTriggerSet(@, 0, 0, 4, 0)",
     "ReconfigureHeld", logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1257, "FDwfDigitalInTriggerSlopeSet", 1, "FDwfDigitalInTriggerSlopeSet(@, ", "OpenOther",
     logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1257, "FDwfDigitalInTriggerSlopeSet", 1, "FDwfDigitalInTriggerSlopeSet(@, ", "ReconfigureHeld",
     logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1259, "FDwfDigitalInTriggerPositionSet", 1, "FDwfDigitalInTriggerPositionSet(@, 50)",
     "OpenOther", logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1259, "FDwfDigitalInTriggerPositionSet", 1, "FDwfDigitalInTriggerPositionSet(@, 50)",
     "ReconfigureHeld", logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},
    {1261, "FDwfDigitalInTriggerPrefillSet", 1, "FDwfDigitalInTriggerPrefillSet(@, 0)",
     "OpenOtherRecord", logicRecordBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1261, "FDwfDigitalInTriggerPrefillSet", 1, "FDwfDigitalInTriggerPrefillSet(@, 0)",
     "ReconfigureHeldRecord", logicRecordBesideAnother, reconfigureHeld, host,
     heldCaptureTakenAsBefore, true},
    {1263, "FDwfDigitalInTriggerAutoTimeoutSet", 1, "FDwfDigitalInTriggerAutoTimeoutSet(@, 10)",
     "OpenOther", logicBesideAnother, openOther, host, heldCaptureTakenAsBefore},
    {1263, "FDwfDigitalInTriggerAutoTimeoutSet", 1, "FDwfDigitalInTriggerAutoTimeoutSet(@, 10)",
     "ReconfigureHeld", logicBesideAnother, reconfigureHeld, host, heldCaptureTakenAsBefore, true},

    // "capture": one piece, a record, or the one armed; the arming.
    {1283, "FDwfDigitalInConfigure", 1, "FDwfDigitalInConfigure(@, 0, 1)", "Capture",
     logicProgrammed, captureWords, host, nullptr},
    {1285, "FDwfDigitalInStatus", 1, "FDwfDigitalInStatus(@, 1, *)", "Capture", logicProgrammed,
     captureWords, host, nullptr},
    {1285, "FDwfDigitalInStatus", 1, "FDwfDigitalInStatus(@, 1, *)", "CaptureArmed", captureArmed,
     captureWords, host, nullptr},
    {1287, "FDwfDigitalInStatusData", 1, "FDwfDigitalInStatusData(@, *, 200)", "Capture",
     logicProgrammed, captureWords, host, nullptr},
    {1289, "FDwfDigitalInStatus", 1, "FDwfDigitalInStatus(@, 1, *)", "CaptureRecord",
     logicRecordProgrammed, captureWords, host, nullptr},
    {1291, "FDwfDigitalInStatusRecord", 1, "FDwfDigitalInStatusRecord(@, *, *, *)", "CaptureRecord",
     logicRecordProgrammed, captureWords, host, nullptr},
    {1293, "FDwfDigitalInStatusData", 1, "FDwfDigitalInStatusData(@, *, ", "CaptureRecord",
     logicRecordProgrammed, captureWords, host, nullptr},
    // The pins' columns: with the lost samples as a second result, and without, when a record
    // marks them beside the words.
    {1287, "FDwfDigitalInStatusData", 1, "FDwfDigitalInStatusData(@, *, 200)", "CapturePinAndLost",
     logicProgrammed, capturePinAndLost, host, nullptr},
    {1293, "FDwfDigitalInStatusData", 1, "FDwfDigitalInStatusData(@, *, ", "CaptureRecordPin",
     logicRecordProgrammed, capturePin, host, nullptr},
    {1294, "FDwfDigitalInConfigure", 1, "FDwfDigitalInConfigure(@, 0, 1)", "Arm", logicProgrammed,
     captureArm, host, nullptr},
    {1295, "FDwfDigitalInStatus", 1, "FDwfDigitalInStatus(@, 1, *)", "Arm", logicProgrammed,
     captureArm, host, nullptr},
    // "in" arms the capture that follows its trigger before it starts the scope.
    {1297, "FDwfDigitalInConfigure", 1, "FDwfDigitalInConfigure(@, 0, 1)", "InArmsCapture",
     captureFollowsIn, acquire, host, nullptr},
    {1298, "FDwfDigitalInStatus", 1, "FDwfDigitalInStatus(@, 1, *)", "InArmsCapture",
     captureFollowsIn, acquire, host, nullptr},

    // "pattern": the generator's limits, read before anything is set.
    {1331, "FDwfDigitalOutCount", 1, "FDwfDigitalOutCount(@, *)", "Clock", nullptr, clockOnThree,
     host, nullptr},
    {1335, "FDwfDigitalOutInternalClockInfo", 1, "FDwfDigitalOutInternalClockInfo(@, *)", "Clock",
     nullptr, clockOnThree, host, nullptr},
    {1337, "FDwfDigitalOutDividerInfo", 1, "FDwfDigitalOutDividerInfo(@, 3, *, *)", "Clock",
     nullptr, clockOnThree, host, nullptr},
    {1339, "FDwfDigitalOutCounterInfo", 1, "FDwfDigitalOutCounterInfo(@, 3, *, *)", "Clock",
     nullptr, clockOnThree, host, nullptr},
    {1341, "FDwfDigitalOutDataInfo", 1, "FDwfDigitalOutDataInfo(@, 3, *)", "Clock", nullptr,
     clockOnThree, host, nullptr},
    {1343, "FDwfDigitalOutRunInfo", 1, "FDwfDigitalOutRunInfo(@, *, *)", "Clock", nullptr,
     clockOnThree, host, nullptr},
    // Programming the pin, beside a clock that plays on pin 5, then the run and the start.
    {1353, "FDwfDigitalOutOutputSet", 1, "FDwfDigitalOutOutputSet(@, 3, 0)", "Clock", clockOnFive,
     clockOnThree, host, nullptr},
    {1355, "FDwfDigitalOutTypeSet", 1, "FDwfDigitalOutTypeSet(@, 3, 0)", "Clock", clockOnFive,
     clockOnThree, host, nullptr},
    {1357, "FDwfDigitalOutIdleSet", 1, "FDwfDigitalOutIdleSet(@, 3, ", "Clock", clockOnFive,
     clockOnThree, host, nullptr},
    {1359, "FDwfDigitalOutDividerInitSet", 1, "FDwfDigitalOutDividerInitSet(@, 3, 0)", "Clock",
     clockOnFive, clockOnThree, host, nullptr},
    {1361, "FDwfDigitalOutDividerSet", 1, "FDwfDigitalOutDividerSet(@, 3, ", "Clock", clockOnFive,
     clockOnThree, host, nullptr},
    {1363, "FDwfDigitalOutCounterInitSet", 1, "FDwfDigitalOutCounterInitSet(@, 3, 1, ", "Clock",
     clockOnFive, clockOnThree, host, nullptr},
    {1365, "FDwfDigitalOutCounterSet", 1, "FDwfDigitalOutCounterSet(@, 3, ", "Clock", clockOnFive,
     clockOnThree, host, nullptr},
    {1367, "FDwfDigitalOutDataSet", 1, "FDwfDigitalOutDataSet(@, 3, ", "Custom", clockOnFive,
     customOnThree, host, nullptr},
    {1351, "FDwfDigitalOutEnableSet", 1, "FDwfDigitalOutEnableSet(@, 3, 1)", "Clock", clockOnFive,
     clockOnThree, host, nullptr},
    // In place of the pattern pin 5 plays: a failure disables the pin (a call after the failing
    // one), whose old pattern counts as ended from the first setting.
    {1353, "FDwfDigitalOutOutputSet", 1, "FDwfDigitalOutOutputSet(@, 5, 0)", "Replace", clockOnFive,
     fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    {1355, "FDwfDigitalOutTypeSet", 1, "FDwfDigitalOutTypeSet(@, 5, 1)", "Replace", clockOnFive,
     customOnFiveInPlaceOfClock, host, oldPatternOnFiveEnded, true},
    {1357, "FDwfDigitalOutIdleSet", 1, "FDwfDigitalOutIdleSet(@, 5, ", "Replace", clockOnFive,
     fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    {1359, "FDwfDigitalOutDividerInitSet", 1, "FDwfDigitalOutDividerInitSet(@, 5, 0)", "Replace",
     clockOnFive, fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    {1361, "FDwfDigitalOutDividerSet", 1, "FDwfDigitalOutDividerSet(@, 5, ", "Replace", clockOnFive,
     fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    {1363, "FDwfDigitalOutCounterInitSet", 1, "FDwfDigitalOutCounterInitSet(@, 5, 1, ", "Replace",
     clockOnFive, fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    {1365, "FDwfDigitalOutCounterSet", 1, "FDwfDigitalOutCounterSet(@, 5, ", "Replace", clockOnFive,
     fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    {1367, "FDwfDigitalOutDataSet", 1, "FDwfDigitalOutDataSet(@, 5, ", "Replace", clockOnFive,
     customOnFiveInPlaceOfClock, host, oldPatternOnFiveEnded, true},
    {1351, "FDwfDigitalOutEnableSet", 1, "FDwfDigitalOutEnableSet(@, 5, 1)", "Replace", clockOnFive,
     fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    {1375, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 1)", "Replace", clockOnFive,
     fasterClockOnFive, host, oldPatternOnFiveEnded, true},
    // Once the pin is enabled, a failure disables it again (a call after the failing one): the
    // generator, which plays pin 5, would play it otherwise.
    {1369, "FDwfDigitalOutTriggerSourceSet", 1, "FDwfDigitalOutTriggerSourceSet(@, 0)", "Clock",
     clockOnFive, clockOnThree, host, nullptr, true},
    {1371, "FDwfDigitalOutRunSet", 1, "FDwfDigitalOutRunSet(@, 0)", "Clock", clockOnFive,
     clockOnThree, host, nullptr, true},
    {1373, "FDwfDigitalOutRepeatSet", 1, "FDwfDigitalOutRepeatSet(@, 0)", "Clock", clockOnFive,
     clockOnThree, host, nullptr, true},
    {1375, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 1)", "Clock", clockOnFive,
     clockOnThree, host, nullptr, true},
    {1375, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 1)", "FirstClock", nullptr,
     clockOnThree, host, nullptr, true},
    // Ending one pattern, or all: the stop, the pin's disable, the start of the others. A failure
    // after the stop starts the patterns still set again (a call after the failing one).
    {1377, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 0)", "Off", clockOnFive,
     endPatternOnFive, host, nullptr},
    {1377, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 0)", "AllOff", clockOnFive,
     endPatternsAll, host, nullptr},
    {1379, "FDwfDigitalOutEnableSet", 1, "FDwfDigitalOutEnableSet(@, 5, 0)", "Off", clockOnFive,
     endPatternOnFive, host, nullptr, true},
    {1379, "FDwfDigitalOutEnableSet", 1, "FDwfDigitalOutEnableSet(@, 5, 0)", "AllOff", clockOnFive,
     endPatternsAll, host, nullptr, true},
    {1381, "FDwfDigitalOutConfigure", 2, "FDwfDigitalOutConfigure(@, 1)", "OffBesideAnother",
     clocksOnFiveAndSix, endPatternOnFive, host, pinFiveEndedPinSixPlaysOn, true},
    // A reconnect plays the patterns again.
    {1353, "FDwfDigitalOutOutputSet", 1, "FDwfDigitalOutOutputSet(@, 5, 0)", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1355, "FDwfDigitalOutTypeSet", 1, "FDwfDigitalOutTypeSet(@, 5, 0)", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1357, "FDwfDigitalOutIdleSet", 1, "FDwfDigitalOutIdleSet(@, 5, ", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1359, "FDwfDigitalOutDividerInitSet", 1, "FDwfDigitalOutDividerInitSet(@, 5, 0)",
     "ReopenReplay", clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1361, "FDwfDigitalOutDividerSet", 1, "FDwfDigitalOutDividerSet(@, 5, ", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1363, "FDwfDigitalOutCounterInitSet", 1, "FDwfDigitalOutCounterInitSet(@, 5, 1, ",
     "ReopenReplay", clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1365, "FDwfDigitalOutCounterSet", 1, "FDwfDigitalOutCounterSet(@, 5, ", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1367, "FDwfDigitalOutDataSet", 1, "FDwfDigitalOutDataSet(@, 5, ", "ReopenReplay",
     customOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1351, "FDwfDigitalOutEnableSet", 1, "FDwfDigitalOutEnableSet(@, 5, 1)", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1369, "FDwfDigitalOutTriggerSourceSet", 1, "FDwfDigitalOutTriggerSourceSet(@, 0)",
     "ReopenReplay", clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1371, "FDwfDigitalOutRunSet", 1, "FDwfDigitalOutRunSet(@, 0)", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1373, "FDwfDigitalOutRepeatSet", 1, "FDwfDigitalOutRepeatSet(@, 0)", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    {1385, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 1)", "ReopenReplay",
     clockOnFiveBeforeAReconnect, listing, host, patternRestsThenPlaysAgain},
    // Opening another instrument, or the held one in another configuration, plays the patterns
    // again there.
    {1353, "FDwfDigitalOutOutputSet", 1, "FDwfDigitalOutOutputSet(@, 5, 0)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1353, "FDwfDigitalOutOutputSet", 1, "FDwfDigitalOutOutputSet(@, 5, 0)", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1355, "FDwfDigitalOutTypeSet", 1, "FDwfDigitalOutTypeSet(@, 5, 0)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1355, "FDwfDigitalOutTypeSet", 1, "FDwfDigitalOutTypeSet(@, 5, 0)", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1357, "FDwfDigitalOutIdleSet", 1, "FDwfDigitalOutIdleSet(@, 5, ", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1357, "FDwfDigitalOutIdleSet", 1, "FDwfDigitalOutIdleSet(@, 5, ", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1359, "FDwfDigitalOutDividerInitSet", 1, "FDwfDigitalOutDividerInitSet(@, 5, 0)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1359, "FDwfDigitalOutDividerInitSet", 1, "FDwfDigitalOutDividerInitSet(@, 5, 0)",
     "ReconfigureHeld", clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1361, "FDwfDigitalOutDividerSet", 1, "FDwfDigitalOutDividerSet(@, 5, ", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1361, "FDwfDigitalOutDividerSet", 1, "FDwfDigitalOutDividerSet(@, 5, ", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1363, "FDwfDigitalOutCounterInitSet", 1, "FDwfDigitalOutCounterInitSet(@, 5, 1, ", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1363, "FDwfDigitalOutCounterInitSet", 1, "FDwfDigitalOutCounterInitSet(@, 5, 1, ",
     "ReconfigureHeld", clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1365, "FDwfDigitalOutCounterSet", 1, "FDwfDigitalOutCounterSet(@, 5, ", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1365, "FDwfDigitalOutCounterSet", 1, "FDwfDigitalOutCounterSet(@, 5, ", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1367, "FDwfDigitalOutDataSet", 1, "FDwfDigitalOutDataSet(@, 5, ", "OpenOther",
     customOnFiveBesideAnother, openOther, host, nullptr},
    {1367, "FDwfDigitalOutDataSet", 1, "FDwfDigitalOutDataSet(@, 5, ", "ReconfigureHeld",
     customOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1351, "FDwfDigitalOutEnableSet", 1, "FDwfDigitalOutEnableSet(@, 5, 1)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1351, "FDwfDigitalOutEnableSet", 1, "FDwfDigitalOutEnableSet(@, 5, 1)", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1369, "FDwfDigitalOutTriggerSourceSet", 1, "FDwfDigitalOutTriggerSourceSet(@, 0)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1369, "FDwfDigitalOutTriggerSourceSet", 1, "FDwfDigitalOutTriggerSourceSet(@, 0)",
     "ReconfigureHeld", clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1371, "FDwfDigitalOutRunSet", 1, "FDwfDigitalOutRunSet(@, 0)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1371, "FDwfDigitalOutRunSet", 1, "FDwfDigitalOutRunSet(@, 0)", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1373, "FDwfDigitalOutRepeatSet", 1, "FDwfDigitalOutRepeatSet(@, 0)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1373, "FDwfDigitalOutRepeatSet", 1, "FDwfDigitalOutRepeatSet(@, 0)", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    {1385, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 1)", "OpenOther",
     clockOnFiveBesideAnother, openOther, host, nullptr},
    {1385, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 1)", "ReconfigureHeld",
     clockOnFiveBesideAnother, reconfigureHeld, host, nullptr, true},
    // "in" triggered by the patterns: stop, arm, start. A failure after the stop starts them
    // again (a call after the failing one).
    {1393, "FDwfDigitalOutConfigure", 1, "FDwfDigitalOutConfigure(@, 0)", "InByPattern",
     triggeredByPattern, acquire, host, nullptr},
    {1395, "FDwfAnalogInStatus", 2, "FDwfAnalogInStatus(@, 1, *)", "InByPattern",
     triggeredByPattern, acquire, host, nullptr, true},
    {1399, "FDwfDigitalOutConfigure", 2, "FDwfDigitalOutConfigure(@, 1)", "InByPattern",
     triggeredByPattern, acquire, host, nullptr, true},
};

} // namespace

// Digital becomes the prefix of the test names, as in
// Digital/FaultSweepRow.Fails/Site1243_Logic_Call1, and of the static flag whose initialisation
// registers the rows. That happens as the program starts, so the coverage check can count these
// rows whichever tests are selected to run.
SCOPEGATE_FAULT_SWEEP_ROWS(Digital, digitalRows);

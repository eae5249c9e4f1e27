// The generator's channel calls beyond scopegate's: count, master, trigger, wait, run and
// repeat with their info and status, idle and mode, the node listing, custom AM/FM and reset.
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_out/held_configuration.h"
#include "simulator/analog_out/node_settings.h"
#include "simulator/analog_out/output_status.h"
#include "simulator/call_answers.h"

#include <cmath>

namespace {

// FDwfAnalogOutWaitSet checks against this same constant, so the range reported for the wait is
// the range accepted.
constexpr double kLongestWait = 3600; // seconds, the wait and the run at most that info reports
constexpr int kLargestRepeat = 32768;
// One bit per idle choice, numbered from 0: 1 + 2 + 4 = 7.
constexpr int kIdles = 7; // disabled, offset, initial value
constexpr int kNodes = 7; // carrier, FM, AM: the modulation nodes cannot be enabled
// Must equal kTriggerSourcePc in held_configuration.cpp: the source stored here is compared with
// that one when a channel is started or the PC triggers.
constexpr unsigned char kSourcePc = 1;

// A getter of the configuration held of one channel.
template <typename T, typename Read> int answerHeld(HDWF handle, int channel, T* out, Read read) {
    // These settings belong to the channel rather than to one of its nodes, so node 0 stands in
    // for the node check. Channel -1 and a null out are refused here, before read runs.
    Device* device = oneChannelDevice(handle, channel, 0, out);
    if (!device) {
        return 0;
    }
    *out = static_cast<T>(read(heldOutput(*device, channel)));
    return succeed();
}

// A getter of what one channel does now.
template <typename T, typename Read> int answerNow(HDWF handle, int channel, T* out, Read read) {
    // read gets the whole device rather than the held configuration, because run time and repeats
    // left depend on the playing channel and the clock.
    Device* device = oneChannelDevice(handle, channel, 0, out);
    if (!device) {
        return 0;
    }
    *out = static_cast<T>(read(*device));
    return succeed();
}

// A setter of the configuration held of the channels named: problem() is -1 or the failure.
template <typename Check, typename Set>
int setHeld(HDWF handle, int channel, Check problem, Set set) {
    Device* device = outputDevice(handle, channel, 0);
    if (!device) {
        return 0;
    }
    // Asked once, before the loop, so a refused value changes no channel even when the call names
    // both.
    int found = problem(*device);
    // Failure codes count from 0 up, which is why "no problem" has to be -1 and not 0.
    if (found >= 0) {
        return fail(static_cast<SimulatorError>(found));
    }
    int first, last;
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        set(heldOutput(*device, c), c);
        // Has to follow set, since with auto-configure on it copies the held configuration to the
        // playing channel. It also stops that channel, even when the value set equals the old one;
        // with auto-configure off the channel plays on unchanged until it is configured.
        heldChanged(*device, c, CHANGE_STOPS);
    }
    return succeed();
}

// A range info query of one channel.
template <typename T>
int answerLimits(HDWF handle, int channel, T* minimum, T* maximum, T low, T high) {
    Device* device = outputDevice(handle, channel, 0);
    if (!device) {
        return 0;
    }
    // outputDevice lets -1 through for the setters, so a query of one channel must refuse it
    // itself.
    if (channel < 0) {
        return fail(ERROR_CHANNEL);
    }
    return answerRange<T>(handle, minimum, maximum, nullptr, low, high, T{});
}

} // namespace

int FDwfAnalogOutCount(HDWF handle, int* channels) {
    SIMULATOR_LOCKED;
    // A 0 from beginCall ends the call before the outputs are looked at or changed; each call
    // below opens the same way.
    if (!beginCall(OP_AnalogOutCount, "%d, %s", handle, pointerArgument(channels))) {
        return 0;
    }
    return answerValue(handle, channels, [](const Device&) { return kOutputChannels; });
}

// A channel follows the start of its master; the master follows no other.
int FDwfAnalogOutMasterSet(HDWF handle, int channel, int master) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutMasterSet, "%d, %d, %d", handle, channel, master)) {
        return 0;
    }
    return setHeld(
        handle, channel,
        [&](Device& device) {
            // Must come before the next check, which uses master as an index.
            if (master < 0 || master >= kOutputChannels) {
                return static_cast<int>(ERROR_CHANNEL);
            }
            // Starts reach one level down only: beginWithFollowers does not look for followers of
            // followers, and two channels following each other would both stay armed. If channel 1
            // already follows 0, making 0 follow 1 is therefore refused. Naming a channel as its
            // own master is accepted whatever it followed before, which is how a follower is set
            // free.
            bool chained = heldOutput(device, master).sdk.master != master && master != channel;
            return chained ? static_cast<int>(ERROR_PARAMETER) : -1;
        },
        [&](OutputChannel& held, int) { held.sdk.master = master; });
}

int FDwfAnalogOutMasterGet(HDWF handle, int channel, int* master) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutMasterGet, "%d, %d, %s", handle, channel, pointerArgument(master))) {
        return 0;
    }
    return answerHeld(handle, channel, master, [](const OutputChannel& o) { return o.sdk.master; });
}

// Starts on the PC's trigger, or at once; the model routes no other source to the generator.
int FDwfAnalogOutTriggerSourceSet(HDWF handle, int channel, unsigned char source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutTriggerSourceSet, "%d, %d, %d", handle, channel, source)) {
        return 0;
    }
    return setHeld(
        handle, channel,
        [&](Device&) {
            // Source 0 and the PC are taken, 2 to 17 answer not supported, and 18 or more is a bad
            // parameter. Any further source accepted here would also need a branch in startOutput,
            // which starts a channel at once for every source but the PC.
            return source == 0 || source == kSourcePc ? -1
                   : source <= 17                     ? static_cast<int>(ERROR_NOT_SUPPORTED)
                                                      : static_cast<int>(ERROR_PARAMETER);
        },
        [&](OutputChannel& held, int) { held.sdk.triggerSource = source; });
}

int FDwfAnalogOutTriggerSourceGet(HDWF handle, int channel, unsigned char* source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutTriggerSourceGet, "%d, %d, %s", handle, channel,
                   pointerArgument(source))) {
        return 0;
    }
    return answerHeld(handle, channel, source,
                      [](const OutputChannel& o) { return o.sdk.triggerSource; });
}

int FDwfAnalogOutTriggerSourceInfo(HDWF handle, int channel, int* sources) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutTriggerSourceInfo, "%d, %d, %s", handle, channel,
                   pointerArgument(sources))) {
        return 0;
    }
    // One bit per source the setter accepts: 1 << 0 for none and 1 << 1 for the PC give 3. Keep it
    // in step with FDwfAnalogOutTriggerSourceSet.
    return answerNow(handle, channel, sources, [](const Device&) { return 3; });
}

int FDwfAnalogOutTriggerSlopeSet(HDWF handle, int channel, int slope) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutTriggerSlopeSet, "%d, %d, %d", handle, channel, slope)) {
        return 0;
    }
    // The slope is checked to be 0, 1 or 2 and held for the getter. startOutput and
    // triggerOutputsFromPc go by the source, not the slope.
    return setHeld(
        handle, channel,
        [&](Device&) { return slope >= 0 && slope <= 2 ? -1 : static_cast<int>(ERROR_PARAMETER); },
        [&](OutputChannel& held, int) { held.sdk.triggerSlope = slope; });
}

int FDwfAnalogOutTriggerSlopeGet(HDWF handle, int channel, int* slope) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutTriggerSlopeGet, "%d, %d, %s", handle, channel,
                   pointerArgument(slope))) {
        return 0;
    }
    return answerHeld(handle, channel, slope,
                      [](const OutputChannel& o) { return o.sdk.triggerSlope; });
}

int FDwfAnalogOutRunInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRunInfo, "%d, %d, %s, %s", handle, channel, pointerArgument(minimum),
                   pointerArgument(maximum))) {
        return 0;
    }
    // The lower limit is written 0.0 because T is deduced from the pointers and the limits
    // together; a plain 0 would make it int and double at once and not compile.
    return answerLimits(handle, channel, minimum, maximum, 0.0, kLongestWait);
}

int FDwfAnalogOutRunGet(HDWF handle, int channel, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRunGet, "%d, %d, %s", handle, channel, pointerArgument(seconds))) {
        return 0;
    }
    // The length set, which stays the same while a run plays; FDwfAnalogOutRunStatus gives what is
    // left of it.
    return answerHeld(handle, channel, seconds,
                      [](const OutputChannel& o) { return o.runSeconds; });
}

int FDwfAnalogOutRunStatus(HDWF handle, int channel, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRunStatus, "%d, %d, %s", handle, channel,
                   pointerArgument(seconds))) {
        return 0;
    }
    // While armed or waiting this is the full run, and when ready or done it is 0. In between it
    // is the rest of the current run: with runs of 0.010 s and 0.023 s gone since the origin,
    // 0.003 s of the third run has played and 0.007 s is left.
    return answerNow(handle, channel, seconds,
                     [&](const Device& d) { return runSecondsLeft(d, channel); });
}

int FDwfAnalogOutWaitInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutWaitInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    return answerLimits(handle, channel, minimum, maximum, 0.0, kLongestWait);
}

int FDwfAnalogOutWaitSet(HDWF handle, int channel, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutWaitSet, "%d, %d, %.10g", handle, channel, seconds)) {
        return 0;
    }
    // The wait is turned into ticks only when the channel begins, in beginAt, so a new value
    // counts from the next start and does not move a start tick already set.
    return setHeld(
        handle, channel,
        [&](Device&) {
            // Both ends are allowed. The wait must not be negative: beginAt rounds by adding 0.5
            // and cutting off, which is right only from 0 up, and a negative wait could put the
            // start before the configure tick that repeatsLeft measures the wait from.
            return isFiniteNumber(seconds) && seconds >= 0 && seconds <= kLongestWait
                       ? -1
                       : static_cast<int>(ERROR_PARAMETER);
        },
        [&](OutputChannel& held, int) { held.sdk.waitSeconds = seconds; });
}

int FDwfAnalogOutWaitGet(HDWF handle, int channel, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutWaitGet, "%d, %d, %s", handle, channel, pointerArgument(seconds))) {
        return 0;
    }
    return answerHeld(handle, channel, seconds,
                      [](const OutputChannel& o) { return o.sdk.waitSeconds; });
}

int FDwfAnalogOutRepeatInfo(HDWF handle, int channel, int* minimum, int* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRepeatInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // Zero is a valid low end: repeatsLeft treats a repeat of 0 as having no count and answers 1
    // until the channel is ready or done.
    return answerLimits(handle, channel, minimum, maximum, 0, kLargestRepeat);
}

int FDwfAnalogOutRepeatGet(HDWF handle, int channel, int* repeat) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRepeatGet, "%d, %d, %s", handle, channel, pointerArgument(repeat))) {
        return 0;
    }
    return answerHeld(handle, channel, repeat, [](const OutputChannel& o) { return o.repeat; });
}

int FDwfAnalogOutRepeatStatus(HDWF handle, int channel, int* repeatsLeftNow) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRepeatStatus, "%d, %d, %s", handle, channel,
                   pointerArgument(repeatsLeftNow))) {
        return 0;
    }
    // Runs are counted from the start tick and the wait after a run belongs to the next one. With
    // 5 repeats, runs of 100 ticks and waits of 50, at 260 ticks in (260 - 100) / 150 + 1 = 2 runs
    // are over and 3 are left. The answer stays at least 1 until the state is done.
    return answerNow(handle, channel, repeatsLeftNow,
                     [&](const Device& d) { return repeatsLeft(d, channel); });
}

// Each repeat waiting for the trigger matters only with a trigger source, which starts the
// first run: the model plays the repeats one after the other.
int FDwfAnalogOutRepeatTriggerSet(HDWF handle, int channel, int repeatTrigger) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRepeatTriggerSet, "%d, %d, %d", handle, channel, repeatTrigger)) {
        return 0;
    }
    // Zero is the one value accepted, yet it still goes through setHeld: the channel is checked,
    // and with auto-configure on a playing channel stops.
    return setHeld(
        handle, channel,
        [&](Device&) { return repeatTrigger == 0 ? -1 : static_cast<int>(ERROR_NOT_SUPPORTED); },
        [&](OutputChannel& held, int) { held.sdk.repeatTrigger = repeatTrigger; });
}

int FDwfAnalogOutRepeatTriggerGet(HDWF handle, int channel, int* repeatTrigger) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutRepeatTriggerGet, "%d, %d, %s", handle, channel,
                   pointerArgument(repeatTrigger))) {
        return 0;
    }
    return answerHeld(handle, channel, repeatTrigger,
                      [](const OutputChannel& o) { return o.sdk.repeatTrigger; });
}

int FDwfAnalogOutLimitationInfo(HDWF handle, int channel, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutLimitationInfo, "%d, %d, %s, %s", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum))) {
        return 0;
    }
    // Only the handle is passed on, so the channel is not checked here and nothing is written
    // through minimum or maximum.
    return answerNotSupported(handle);
}

int FDwfAnalogOutLimitationSet(HDWF handle, int channel, double limit) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutLimitationSet, "%d, %d, %.10g", handle, channel, limit)) {
        return 0;
    }
    // The limit is not stored, so no amplitude or offset is ever clipped by it.
    return answerNotSupported(handle);
}

int FDwfAnalogOutLimitationGet(HDWF handle, int channel, double* limit) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutLimitationGet, "%d, %d, %s", handle, channel,
                   pointerArgument(limit))) {
        return 0;
    }
    // The caller's variable keeps whatever it held, so a program must look at the result before
    // using it.
    return answerNotSupported(handle);
}

// Voltage (0) is what the outputs do; current (1) they cannot.
int FDwfAnalogOutModeSet(HDWF handle, int channel, int mode) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutModeSet, "%d, %d, %d", handle, channel, mode)) {
        return 0;
    }
    // There is no mode field to write, hence the empty setter. setHeld is still used for its
    // channel check and because setting the mode counts as a change that stops a playing channel
    // under auto-configure.
    return setHeld(
        handle, channel,
        [&](Device&) {
            // Negative modes fall to the last case along with 2 and above.
            return mode == 0   ? -1
                   : mode == 1 ? static_cast<int>(ERROR_NOT_SUPPORTED)
                               : static_cast<int>(ERROR_PARAMETER);
        },
        [](OutputChannel&, int) {});
}

int FDwfAnalogOutModeGet(HDWF handle, int channel, int* mode) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutModeGet, "%d, %d, %s", handle, channel, pointerArgument(mode))) {
        return 0;
    }
    // Constant because FDwfAnalogOutModeSet accepts no mode but 0; going through answerHeld keeps
    // the checks on channel and pointer.
    return answerHeld(handle, channel, mode, [](const OutputChannel&) { return 0; });
}

int FDwfAnalogOutIdleInfo(HDWF handle, int channel, int* idles) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutIdleInfo, "%d, %d, %s", handle, channel, pointerArgument(idles))) {
        return 0;
    }
    // The answer is the same for each channel, but answerNow still refuses -1, as the other
    // queries of one channel do.
    return answerNow(handle, channel, idles, [](const Device&) { return kIdles; });
}

int FDwfAnalogOutIdleGet(HDWF handle, int channel, int* idle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutIdleGet, "%d, %d, %s", handle, channel, pointerArgument(idle))) {
        return 0;
    }
    return answerHeld(handle, channel, idle, [](const OutputChannel& o) { return o.idle; });
}

int FDwfAnalogOutNodeInfo(HDWF handle, int channel, int* nodes) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutNodeInfo, "%d, %d, %s", handle, channel, pointerArgument(nodes))) {
        return 0;
    }
    // The modulation nodes are listed although setNodeEnable refuses to switch them on: their
    // function and values can still be set and read back in the held configuration.
    return answerNow(handle, channel, nodes, [](const Device&) { return kNodes; });
}

// Custom AM and FM shape a modulation node, which the model cannot enable.
int FDwfAnalogOutCustomAMFMEnableSet(HDWF handle, int channel, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutCustomAMFMEnableSet, "%d, %d, %d", handle, channel, enable)) {
        return 0;
    }
    // Every non-zero enable is refused, not just 1. An accepted 0 is stored as given and, as with
    // the other settings here, stops a playing channel under auto-configure.
    return setHeld(
        handle, channel,
        [&](Device&) { return enable == 0 ? -1 : static_cast<int>(ERROR_NOT_SUPPORTED); },
        [&](OutputChannel& held, int) { held.sdk.customAmFm = enable; });
}

int FDwfAnalogOutCustomAMFMEnableGet(HDWF handle, int channel, int* enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutCustomAMFMEnableGet, "%d, %d, %s", handle, channel,
                   pointerArgument(enable))) {
        return 0;
    }
    return answerHeld(handle, channel, enable,
                      [](const OutputChannel& o) { return o.sdk.customAmFm; });
}

// The channels named back at their power-on settings, stopped.
int FDwfAnalogOutReset(HDWF handle, int channel) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogOutReset, "%d, %d", handle, channel)) {
        return 0;
    }
    Device* device = outputDevice(handle, channel, 0);
    if (!device) {
        return 0;
    }
    // powerOnOutputs works on a whole device, so it is run on a copy and only the named channels
    // are taken from it. A reset of channel 1 thus leaves the settings of channel 0 alone, and
    // whatever else changes in the copy is dropped with it.
    Device fresh = *device;
    powerOnOutputs(fresh);
    int first, last;
    outputSpan(channel, &first, &last);
    for (int c = first; c <= last; ++c) {
        // Needed because applyHeld keeps the started and armed flags: without the stop, a running
        // channel would play on with the power-on settings. Followers of this channel stop too,
        // even those not named in the call, though they keep their settings.
        stopOutput(*device, c);
        heldOutput(*device, c) = fresh.outputs[c];
        // Called directly rather than through heldChanged, which does nothing with auto-configure
        // off; a reset has to reach the playing channel either way.
        applyHeld(*device, c);
    }
    return succeed();
}

// The pattern generator (FDwfDigitalOut...): 16 channels, one per pin, on the 100 MHz clock.
// Every enabled channel starts at the same tick at FDwfDigitalOutConfigure with start 1 (or at
// its trigger) and stays locked to the others; pattern_wave.cpp says what each setting means.
// With auto-configure on a setter takes effect at once, else at the next Configure.
//
// Limits (the Info calls): divider 1 to 2147483647, counters 0 to 32767, a run and a wait of
// up to 2^32 ticks (42.95 s), 0 to 65535 repeats, custom data of the configuration's
// digital-out buffer in bits (1024 in the default one). Types other than pulse, custom and
// random fail with "Invalid parameter.".
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/calls.h"
#include "simulator/digital_in/trigger_events.h"
#include "simulator/digital_io/digital_calls.h"
#include "simulator/digital_io/digital_power_on.h"
#include "simulator/digital_io/pin_sampler.h"
#include "simulator/digital_out/pattern_wave.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr uint32_t kLargestDivider = 0x7FFFFFFF;
constexpr uint32_t kLargestCount = 0x7FFF;
constexpr double kLongestRun = 4294967296.0 / kDigitalHz;
constexpr uint32_t kMostRepeats = 0xFFFF;
// Sources are numbered from 0; the setter takes an unsigned char, so this upper bound is the only
// check needed.
constexpr int kLastTriggerSource = 14;

// The answering device for a call on channel, or null after the failure was set.
Device* channelDevice(HDWF hdwf, int channel) {
    Device* device = answeringDevice(hdwf);
    // The device is looked up first, so a bad handle is reported as such even when the channel is
    // wrong too. Setters rely on the null result to keep a bad channel from indexing the pattern's
    // channels.
    if (device && (channel < 0 || channel >= kDigitalPins)) {
        fail(ERROR_CHANNEL);
        return nullptr;
    }
    return device;
}

// The pins' levels come from snapshots, not from digital.pattern. Without auto-configure the new
// value therefore stays out of sight until recordPinChange next runs, as it does in
// FDwfDigitalOutConfigure. With it, the snapshot also copies the run as it stands, so a started
// pattern keeps its start tick.
int applied(Device& device) {
    if (device.autoConfigure) {
        recordPinChange(device);
    }
    return succeed();
}

// A setter of the pattern: device is the call's (null once its failure was set), a value not
// accepted is an invalid parameter, else apply(pattern) writes it, at once with auto-configure.
template <typename Apply> int setPattern(Device* device, bool accepted, Apply apply) {
    // The failure was already set when the device was looked up, so setting another here would
    // hide the first reason.
    if (!device) {
        return 0;
    }
    if (!accepted) {
        return fail(ERROR_PARAMETER);
    }
    // Reached only with a device and an accepted value, so a refused call leaves the pattern as it
    // was. This is also what lets apply index by channel without a check of its own.
    apply(device->digital.pattern);
    return applied(*device);
}

// Sets one whole-number field of a channel, from 0 to largest.
int setChannelField(Device* device, int channel, int value, int largest,
                    int PatternChannel::*field) {
    // The value is checked as a signed int, so a negative one is refused rather than wrapped into
    // a large count.
    return setPattern(device, value >= 0 && value <= largest,
                      [&](PatternSettings& pattern) { pattern.channels[channel].*field = value; });
}

// Both ends are included: 0 is accepted, and so is exactly kLongestRun. NaN and the infinities are
// not.
bool isDuration(double seconds) {
    return std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestRun;
}

} // namespace

int FDwfDigitalOutReset(HDWF hdwf) {
    SIMULATOR_LOCKED;
    // When beginCall returns 0 the call ends there, before the device is looked up or changed. The
    // other calls here start the same way.
    if (!beginCall(OP_DigitalOutReset, "%d", hdwf)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    DigitalDevice& digital = device->digital;
    digital.pattern = PatternSettings{};
    // The default settings are not the end state for the channels: each is replaced by its
    // power-on values, so a reset leaves them as poweredOnPatternChannel gives them.
    for (PatternChannel& channel : digital.pattern.channels) {
        channel = poweredOnPatternChannel();
    }
    // Stops the run and forgets its ticks. randomDraws is left alone, so the next start still gets
    // a seed not used before the reset.
    digital.run = PatternRun{false, -1, -1, 0};
    // Recorded without looking at autoConfigure, so a reset shows on the pins from the current
    // tick whatever that setting is.
    recordPinChange(*device);
    return succeed();
}

int FDwfDigitalOutConfigure(HDWF hdwf, int start) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutConfigure, "%d, %d", hdwf, start)) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    // Only 0 and 1 are accepted; another nonzero value is an error, not a start.
    if (start != 0 && start != 1) {
        return fail(ERROR_PARAMETER);
    }
    PatternRun& run = device->digital.run;
    if (start == 1) {
        run.started = true;
        run.armedTick = simulator.clock;
        // Trigger source 0 starts the run on the current tick. Other sources leave -1, meaning
        // armed with no start tick yet.
        run.startTick = device->digital.pattern.triggerSource == 0 ? simulator.clock : -1;
        // The counter goes up before it is used, so the first start multiplies by 1, the second by
        // 2. Each start thus gets its own seed, yet the same sequence of starts gives the same
        // seeds again, which keeps simulated runs repeatable.
        run.randomSeed = 0x9E3779B97F4A7C15ULL * ++device->digital.randomDraws;
    } else {
        // Only the flag is cleared; the ticks and the seed of the last run stay until the next
        // start or reset.
        run.started = false;
    }
    // This is the step that puts pending settings into effect when auto-configure is off. It runs
    // for start 0 as well, so stopping also publishes them.
    recordPinChange(*device);
    return succeed();
}

int FDwfDigitalOutStatus(HDWF hdwf, unsigned char* state) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutStatus, "%d, %s", hdwf, pointerArgument(state))) {
        return 0;
    }
    Device* device = answeringDevice(hdwf);
    if (!device) {
        return 0;
    }
    if (!state) {
        return fail(ERROR_PARAMETER);
    }
    // Has to come before the snapshot is looked up, so that the state reported below reflects what
    // it settles about the start of the run.
    resolvePatternStart(*device);
    *state = patternStateCode(snapshotAt(*device, simulator.clock), simulator.clock);
    return succeed();
}

int FDwfDigitalOutInternalClockInfo(HDWF hdwf, double* hertz) {
    SIMULATOR_LOCKED;
    return reportValue(OP_DigitalOutInternalClockInfo, hdwf, hertz, kDigitalHz);
}

int FDwfDigitalOutTriggerSourceSet(HDWF hdwf, unsigned char source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutTriggerSourceSet, "%d, %d", hdwf, source)) {
        return 0;
    }
    // FDwfDigitalOutConfigure reads the source at start 1 to choose between starting at once and
    // waiting, so set it before that call.
    return setPattern(answeringDevice(hdwf), source <= kLastTriggerSource,
                      [&](PatternSettings& pattern) { pattern.triggerSource = source; });
}

int FDwfDigitalOutRunInfo(HDWF hdwf, double* minimum, double* maximum) {
    SIMULATOR_LOCKED;
    // The false and 0 stand where the per-channel Info calls pass true and their channel: the run
    // length is one setting shared by all channels.
    return reportRange(OP_DigitalOutRunInfo, hdwf, false, 0, minimum, maximum, 0.0, kLongestRun);
}

int FDwfDigitalOutRunSet(HDWF hdwf, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutRunSet, "%d, %.10g", hdwf, seconds)) {
        return 0;
    }
    // Kept in seconds as given, with no rounding to clock ticks at this point.
    return setPattern(answeringDevice(hdwf), isDuration(seconds),
                      [&](PatternSettings& pattern) { pattern.runSeconds = seconds; });
}

int FDwfDigitalOutWaitSet(HDWF hdwf, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutWaitSet, "%d, %.10g", hdwf, seconds)) {
        return 0;
    }
    return setPattern(answeringDevice(hdwf), isDuration(seconds),
                      [&](PatternSettings& pattern) { pattern.waitSeconds = seconds; });
}

int FDwfDigitalOutRepeatInfo(HDWF hdwf, unsigned int* minimum, unsigned int* maximum) {
    SIMULATOR_LOCKED;
    return reportRange(OP_DigitalOutRepeatInfo, hdwf, false, 0, minimum, maximum, 0u, kMostRepeats);
}

int FDwfDigitalOutRepeatSet(HDWF hdwf, unsigned int repeat) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutRepeatSet, "%d, %u", hdwf, repeat)) {
        return 0;
    }
    // The value is unsigned, so a -1 converted on the way in arrives as 4294967295 and is refused
    // by the upper bound.
    return setPattern(answeringDevice(hdwf), repeat <= kMostRepeats,
                      [&](PatternSettings& pattern) { pattern.repeat = repeat; });
}

int FDwfDigitalOutCount(HDWF hdwf, int* channels) {
    SIMULATOR_LOCKED;
    return reportValue(OP_DigitalOutCount, hdwf, channels, kDigitalPins);
}

int FDwfDigitalOutEnableSet(HDWF hdwf, int channel, int enable) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutEnableSet, "%d, %d, %d", hdwf, channel, enable)) {
        return 0;
    }
    // A value other than 0 or 1 is an error. Once a disabled channel is recorded, its pin goes
    // back to the static I/O, as instrumentDrive passes over channels that are not enabled.
    return setChannelField(channelDevice(hdwf, channel), channel, enable, 1,
                           &PatternChannel::enabled);
}

int FDwfDigitalOutOutputSet(HDWF hdwf, int channel, int output) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutOutputSet, "%d, %d, %d", hdwf, channel, output)) {
        return 0;
    }
    // Four codes, 0 to 3, are accepted here and for the idle setting.
    return setChannelField(channelDevice(hdwf, channel), channel, output, 3,
                           &PatternChannel::output);
}

int FDwfDigitalOutTypeSet(HDWF hdwf, int channel, int type) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutTypeSet, "%d, %d, %d", hdwf, channel, type)) {
        return 0;
    }
    // The bound of 2 admits just the three supported types; other codes are refused here, so they
    // do not reach the wave code through this setter.
    return setChannelField(channelDevice(hdwf, channel), channel, type, 2, &PatternChannel::type);
}

int FDwfDigitalOutIdleSet(HDWF hdwf, int channel, int idle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutIdleSet, "%d, %d, %d", hdwf, channel, idle)) {
        return 0;
    }
    // Applies to an enabled channel while its pattern is not running, so it can decide a pin's
    // level before the first start.
    return setChannelField(channelDevice(hdwf, channel), channel, idle, 3, &PatternChannel::idle);
}

int FDwfDigitalOutDividerInfo(HDWF hdwf, int channel, unsigned int* minimum,
                              unsigned int* maximum) {
    SIMULATOR_LOCKED;
    return reportRange(OP_DigitalOutDividerInfo, hdwf, true, channel, minimum, maximum, 1u,
                       kLargestDivider);
}

int FDwfDigitalOutDividerInitSet(HDWF hdwf, int channel, unsigned int divider) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutDividerInitSet, "%d, %d, %u", hdwf, channel, divider)) {
        return 0;
    }
    // Unlike the running divider, the initial one may be 0, so only the upper bound is checked.
    return setPattern(
        channelDevice(hdwf, channel), divider <= kLargestDivider,
        [&](PatternSettings& pattern) { pattern.channels[channel].dividerInit = divider; });
}

int FDwfDigitalOutDividerSet(HDWF hdwf, int channel, unsigned int divider) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutDividerSet, "%d, %d, %u", hdwf, channel, divider)) {
        return 0;
    }
    // The lower bound matches the minimum that FDwfDigitalOutDividerInfo reports.
    return setPattern(
        channelDevice(hdwf, channel), divider >= 1 && divider <= kLargestDivider,
        [&](PatternSettings& pattern) { pattern.channels[channel].divider = divider; });
}

int FDwfDigitalOutCounterInfo(HDWF hdwf, int channel, unsigned int* minimum,
                              unsigned int* maximum) {
    SIMULATOR_LOCKED;
    return reportRange(OP_DigitalOutCounterInfo, hdwf, true, channel, minimum, maximum, 0u,
                       kLargestCount);
}

int FDwfDigitalOutCounterInitSet(HDWF hdwf, int channel, int startHigh, unsigned int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutCounterInitSet, "%d, %d, %d, %u", hdwf, channel, startHigh,
                   count)) {
        return 0;
    }
    return setPattern(channelDevice(hdwf, channel), count <= kLargestCount,
                      [&](PatternSettings& pattern) {
                          PatternChannel& settings = pattern.channels[channel];
                          // Any nonzero startHigh counts as high, unlike the enable flag, where
                          // only 1 is accepted.
                          settings.counterInitHigh = startHigh != 0;
                          settings.counterInit = count;
                      });
}

int FDwfDigitalOutCounterSet(HDWF hdwf, int channel, unsigned int low, unsigned int high) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutCounterSet, "%d, %d, %u, %u", hdwf, channel, low, high)) {
        return 0;
    }
    // Both counts are checked before either is written, so a bad high count does not leave a new
    // low one behind.
    return setPattern(channelDevice(hdwf, channel), low <= kLargestCount && high <= kLargestCount,
                      [&](PatternSettings& pattern) {
                          PatternChannel& settings = pattern.channels[channel];
                          settings.counterLow = low;
                          settings.counterHigh = high;
                      });
}

int FDwfDigitalOutDataInfo(HDWF hdwf, int channel, unsigned int* bits) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_DigitalOutDataInfo, "%d, %d, %s", hdwf, channel, pointerArgument(bits))) {
        return 0;
    }
    Device* device = channelDevice(hdwf, channel);
    if (!device) {
        return 0;
    }
    // Checked after the device and channel, so those failures are reported ahead of a null
    // pointer.
    if (!bits) {
        return fail(ERROR_PARAMETER);
    }
    *bits = static_cast<unsigned int>(largestPatternBits(*device));
    return succeed();
}

int FDwfDigitalOutDataSet(HDWF hdwf, int channel, void* bits, unsigned int countBits) {
    SIMULATOR_LOCKED;
    const unsigned char* bytes = static_cast<const unsigned char*>(bits);
    // Holds the short form of the data for beginCall: the first bit and the count, so 8 bits
    // starting with 1 read [1x8]. The longest text, with a ten-digit count, takes 15 bytes with
    // its terminator.
    char data[48];
    if (!bytes) {
        snprintf(data, sizeof data, "null");
    } else if (countBits == 0) {
        // A count of 0 promises no readable byte, so the first one is not touched.
        snprintf(data, sizeof data, "[x0]");
    } else {
        snprintf(data, sizeof data, "[%dx%u]", bytes[0] & 1, countBits);
    }
    if (!beginCall(OP_DigitalOutDataSet, "%d, %d, %s, %u", hdwf, channel, data, countBits)) {
        return 0;
    }
    Device* device = channelDevice(hdwf, channel);
    if (!device) {
        return 0;
    }
    // The limit is the same largestPatternBits value that FDwfDigitalOutDataInfo reports, so it
    // follows the device rather than a constant.
    if (!bytes || countBits < 1 ||
        countBits > static_cast<unsigned int>(largestPatternBits(*device))) {
        return fail(ERROR_PARAMETER);
    }
    // Always a new vector, never an edit of the old one. Snapshots copy the pattern and so share
    // its data; writing in place would change what the pins showed at past ticks.
    auto stored = std::make_shared<std::vector<uint8_t>>(countBits);
    // Unpacks to one byte per bit, lowest bit of each byte first: a byte of 0x05 with a count of 3
    // gives 1, 0, 1, and bit 10 comes from bit 2 of the second byte. The caller's buffer must hold
    // countBits / 8 bytes, rounded up, and is not needed after the call.
    for (unsigned int bit = 0; bit < countBits; ++bit) {
        (*stored)[bit] = (bytes[bit / 8] >> (bit % 8)) & 1u;
    }
    device->digital.pattern.channels[channel].bits = std::move(stored);
    return applied(*device);
}

// A pattern generator channel as a function of time, with the library's meaning of each
// setting:
//   - the channel's clock is the 100 MHz clock divided by its divider; its first divided tick
//     comes dividerInit ticks after the start, and the channel holds its initial value before;
//   - pulse: the counter starts in its initial state (low or high) with its initial count of
//     divided ticks left; when the count runs out the output toggles and counts the new state's
//     count (low or high), so a pulse is high for `high` and low for `low` divided ticks;
//   - custom: bit k of the data at divided tick k, repeated; random: a new bit each divided tick;
//   - a run lasts runSeconds after a wait of waitSeconds, repeat times (0: without end); the
//     idle level holds while the generator waits, before its start, and after its last run.
#include "simulator/exported.h"

#include "simulator/digital_io/pins.h"
#include "simulator/digital_out/pattern_wave.h"
#include "simulator/instrument_faults.h"

#include <algorithm>

namespace {

uint8_t levelDrive(const PatternChannel& channel, bool high) {
    switch (channel.output) {
    case 1: // open drain
        return high ? DRIVE_RELEASED : DRIVE_LOW;
    case 2: // open source
        return high ? DRIVE_HIGH : DRIVE_RELEASED;
    default:
        return high ? DRIVE_HIGH : DRIVE_LOW;
    }
}

// A bit of the random pattern: the same seed, channel and divided tick give the same bit.
bool randomBit(uint64_t seed, int channel, int64_t dividedTick) {
    uint64_t x = seed ^ (static_cast<uint64_t>(channel) << 56) ^ static_cast<uint64_t>(dividedTick);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return (x & 1u) != 0;
}

bool initialValue(const PatternChannel& channel) {
    if (channel.type == 1) {
        return channel.bits && !channel.bits->empty() && (*channel.bits)[0] != 0;
    }
    return channel.type == 0 && channel.counterInitHigh != 0;
}

uint8_t idleDrive(const PatternChannel& channel) {
    switch (channel.idle) {
    case 1:
        return DRIVE_LOW;
    case 2:
        return DRIVE_HIGH;
    case 3:
        return DRIVE_RELEASED;
    default:
        return levelDrive(channel, initialValue(channel));
    }
}

// The channel's value elapsed ticks into a run.
bool valueInRun(const PatternChannel& channel, uint64_t seed, int channelIndex, int64_t elapsed) {
    int64_t divider = std::max<int64_t>(1, channel.divider);
    if (elapsed < static_cast<int64_t>(channel.dividerInit)) {
        return initialValue(channel);
    }
    int64_t dividedTick = (elapsed - channel.dividerInit) / divider;
    switch (channel.type) {
    case 0: {
        bool initialHigh = channel.counterInitHigh != 0;
        int64_t period = static_cast<int64_t>(channel.counterLow) + channel.counterHigh;
        if (period == 0 || dividedTick < static_cast<int64_t>(channel.counterInit)) {
            return initialHigh;
        }
        int64_t opposite = initialHigh ? channel.counterLow : channel.counterHigh;
        int64_t within = (dividedTick - channel.counterInit) % period;
        return within < opposite ? !initialHigh : initialHigh;
    }
    case 1:
        return channel.bits && !channel.bits->empty() &&
               (*channel.bits)[static_cast<size_t>(dividedTick) % channel.bits->size()] != 0;
    default:
        return randomBit(seed, channelIndex, dividedTick);
    }
}

// Ticks into the current run at tick, or -1 while the generator idles.
int64_t ticksIntoRun(const PinSnapshot& snapshot, int64_t tick) {
    const PatternRun& run = snapshot.run;
    if (!run.started || run.startTick < 0 || tick < run.startTick) {
        return -1;
    }
    int64_t elapsed = tick - run.startTick;
    int64_t wait = ticksOfSeconds(snapshot.pattern.waitSeconds);
    int64_t length = ticksOfSeconds(snapshot.pattern.runSeconds);
    if (length <= 0) {
        return elapsed < wait ? -1 : elapsed - wait;
    }
    int64_t cycle = wait + length;
    int64_t repetition = elapsed / cycle;
    if (snapshot.pattern.repeat > 0 && repetition >= snapshot.pattern.repeat) {
        return -1;
    }
    int64_t within = elapsed % cycle;
    return within < wait ? -1 : within - wait;
}

} // namespace

bool patternRunning(const PinSnapshot& snapshot, int64_t tick) {
    const PatternRun& run = snapshot.run;
    if (!run.started) {
        return false;
    }
    if (run.startTick < 0 || tick < run.startTick) {
        return true; // armed, or about to start
    }
    int64_t length = ticksOfSeconds(snapshot.pattern.runSeconds);
    if (length <= 0 || snapshot.pattern.repeat == 0) {
        return true;
    }
    int64_t cycle = ticksOfSeconds(snapshot.pattern.waitSeconds) + length;
    return tick - run.startTick < cycle * static_cast<int64_t>(snapshot.pattern.repeat);
}

uint8_t patternDrive(const PinSnapshot& snapshot, int channel, int64_t tick) {
    const PatternChannel& settings = snapshot.pattern.channels[channel];
    int64_t elapsed = ticksIntoRun(snapshot, tick);
    if (elapsed < 0) {
        return idleDrive(settings);
    }
    return levelDrive(settings, valueInRun(settings, snapshot.run.randomSeed, channel,
                                           faultedPatternTicks(elapsed)));
}

unsigned char patternStateCode(const PinSnapshot& snapshot, int64_t tick) {
    if (!snapshot.run.started) {
        return 0;
    }
    if (snapshot.run.startTick < 0) {
        return 1;
    }
    return patternRunning(snapshot, tick) ? 3 : 2;
}

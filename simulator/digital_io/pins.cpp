// The pins' levels in virtual time: the snapshots of the settings, the protocol engine's and
// the peers' edges, and how the drivers of a pin and of its jumpers' sources make its level.
#include "simulator/exported.h"

#include "simulator/digital_io/pin_sampler.h"
#include "simulator/digital_io/pins.h"
#include "simulator/digital_io/stuck_pins.h"
#include "simulator/digital_out/pattern_wave.h"
#include "simulator/pacing.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Snapshots kept per device. Past this count recordPinChange drops the oldest, and ticks before
// the oldest one left then read with that one's settings.
constexpr size_t kSnapshotLimit = 4096;

// The square wave starts high at signal.since, and duty is a percentage of the period. At 1 kHz
// and 25 % the period is 100000 ticks: ticks 0 to 24999 after since are high, the rest low. The
// period stays a double, so a frequency that does not divide the clock evenly does not drift.
uint8_t signalDrive(const OutsideSignal& signal, int64_t tick) {
    if (!signal.on) {
        return DRIVE_RELEASED;
    }
    double period = kDigitalHz / signal.frequency;
    double phase = std::fmod(static_cast<double>(tick - signal.since), period);
    // fmod keeps the sign of its first argument, so a tick before since gives a negative phase.
    // One period more brings it into range: -1 becomes 99999 for a period of 100000.
    if (phase < 0) {
        phase += period;
    }
    return phase < period * signal.duty / 100.0 ? DRIVE_HIGH : DRIVE_LOW;
}

// Edges at or before tick, from the cursor on.
size_t advanceCursor(const EdgeHistory& history, size_t cursor, int64_t tick) {
    // The cursor only moves forward, so a run of increasing ticks passes each edge once. An
    // earlier tick needs a new cursor from cursorAt.
    while (cursor < history.edges.size() && history.edges[cursor].tick <= tick) {
        ++cursor;
    }
    return cursor;
}

// Binary search for the count of edges at or before tick. An edge exactly at tick is counted, as
// in advanceCursor, so it is already in effect on its own tick.
size_t cursorAt(const EdgeHistory& history, int64_t tick) {
    auto after = std::upper_bound(history.edges.begin(), history.edges.end(), tick,
                                  [](int64_t t, const PinEdge& edge) { return t < edge.tick; });
    return static_cast<size_t>(after - history.edges.begin());
}

// A cursor counts the edges passed, so the edge in effect is the one before it. With none passed,
// the drive is the one held before the history began.
uint8_t driveAt(const EdgeHistory& history, size_t cursor) {
    return cursor == 0 ? history.before : history.edges[cursor - 1].drive;
}

// What the instrument's own output stage drives on pin: the protocol engine, else an enabled
// pattern channel, else a static output.
uint8_t instrumentDrive(const PinSnapshot& snapshot, uint8_t protocol, int pin, int64_t tick) {
    // Only DRIVE_NONE lets the pattern or the static output through. A protocol that holds the pin
    // released still hides both, which is what an open-drain 1 needs.
    if (protocol != DRIVE_NONE) {
        return protocol;
    }
    if (snapshot.pattern.channels[pin].enabled) {
        return patternDrive(snapshot, pin, tick);
    }
    if (snapshot.dioEnable & (1u << pin)) {
        return (snapshot.dioOutput >> pin) & 1u ? DRIVE_HIGH : DRIVE_LOW;
    }
    return DRIVE_RELEASED;
}

// The last snapshot whose since is not after tick, or the first one for a tick older than all of
// them. Callers index the deque with the result, so at least one snapshot must have been recorded.
size_t snapshotIndexAt(const Device& device, int64_t tick) {
    const std::deque<PinSnapshot>& snapshots = device.digital.snapshots;
    auto after = std::upper_bound(snapshots.begin(), snapshots.end(), tick,
                                  [](int64_t t, const PinSnapshot& s) { return t < s.since; });
    size_t index = static_cast<size_t>(after - snapshots.begin());
    return index == 0 ? 0 : index - 1;
}

void appendEdge(EdgeHistory& history, int64_t tick, uint8_t drive) {
    // An edge at the same tick is replaced too, so ticks in a history strictly increase. The
    // binary search in cursorAt relies on that order.
    while (!history.edges.empty() && history.edges.back().tick >= tick) {
        history.edges.pop_back();
    }
    history.edges.push_back(PinEdge{tick, drive});
    if (history.edges.size() > static_cast<size_t>(kPinEdgeLimit)) {
        // The dropped edge's drive becomes the starting drive, so ticks between it and the next
        // edge keep their level. With edges low at 10 and high at 20, dropping the first still
        // reads low at 15.
        history.before = history.edges.front().drive;
        history.edges.pop_front();
    }
}

} // namespace

const PinSnapshot& snapshotAt(const Device& device, int64_t tick) {
    return device.digital.snapshots[snapshotIndexAt(device, tick)];
}

// Copies the whole set of settings, not just the one that changed, so each snapshot can be read
// alone. Samplers hold an index into the deque, which shifts when the oldest snapshot is dropped,
// so a sampler must not be used across this call.
void recordPinChange(Device& device) {
    DigitalDevice& digital = device.digital;
    // Changes made at one tick share a snapshot, the last values winning. This keeps since
    // strictly increasing and saves room when many settings are written in a row.
    if (digital.snapshots.empty() || digital.snapshots.back().since < simulator.clock) {
        digital.snapshots.emplace_back();
    }
    PinSnapshot& snapshot = digital.snapshots.back();
    snapshot.since = simulator.clock;
    snapshot.dioEnable = digital.dioEnable;
    snapshot.dioOutput = digital.dioOutput;
    snapshot.pattern = digital.pattern;
    snapshot.run = digital.run;
    std::copy(std::begin(digital.signals), std::end(digital.signals), snapshot.signals);
    std::copy(std::begin(digital.jumperSource), std::end(digital.jumperSource),
              snapshot.jumperSource);
    snapshot.pullUps = digital.pullUps;
    if (digital.snapshots.size() > kSnapshotLimit) {
        digital.snapshots.pop_front();
    }
}

namespace {

// The drives of pin at tick: its low and high bits added to low and high.
void addDrives(PinSampler& sampler, const PinSnapshot& snapshot, int pin, int64_t tick,
               uint32_t* low, uint32_t* high) {
    // Moves the sampler's cursors for this pin up to tick, then gathers three independent drivers:
    // the instrument, the peer and the outside signal. Both bits of a pin may end up set; the
    // contention is settled in sampleWord, once jumpers are taken into account.
    const DigitalDevice& digital = sampler.device->digital;
    size_t& protocolNext = sampler.protocolNext[pin];
    size_t& peerNext = sampler.peerNext[pin];
    protocolNext = advanceCursor(digital.protocol[pin], protocolNext, tick);
    peerNext = advanceCursor(digital.peer[pin], peerNext, tick);
    uint8_t drives[] = {
        instrumentDrive(snapshot, driveAt(digital.protocol[pin], protocolNext), pin, tick),
        driveAt(digital.peer[pin], peerNext), signalDrive(snapshot.signals[pin], tick)};
    for (uint8_t drive : drives) {
        *low |= drive == DRIVE_LOW ? 1u << pin : 0;
        *high |= drive == DRIVE_HIGH ? 1u << pin : 0;
    }
}

// Works out, for the snapshot the sampler has reached at tick, which pins may change and what
// the steady ones drive.
void enterSnapshot(PinSampler& sampler, int64_t tick) {
    const DigitalDevice& digital = sampler.device->digital;
    const PinSnapshot& snapshot = digital.snapshots[sampler.snapshot];
    sampler.changing = 0;
    sampler.steadyLow = 0;
    sampler.steadyHigh = 0;
    sampler.jumpered = false;
    for (int pin = 0; pin < kDigitalPins; ++pin) {
        // An edge still ahead counts as changing even if it lies beyond the next snapshot. That
        // costs some work but cannot miss a change.
        bool edgesAhead = sampler.protocolNext[pin] < digital.protocol[pin].edges.size() ||
                          sampler.peerNext[pin] < digital.peer[pin].edges.size();
        // An enabled channel that has not been started holds its idle level, so it can be treated
        // as steady.
        bool changing = edgesAhead || snapshot.signals[pin].on ||
                        (snapshot.pattern.channels[pin].enabled && snapshot.run.started);
        if (changing) {
            sampler.changing |= 1u << pin;
        } else {
            addDrives(sampler, snapshot, pin, tick, &sampler.steadyLow, &sampler.steadyHigh);
        }
        sampler.jumpered = sampler.jumpered || snapshot.jumperSource[pin] != 0;
    }
    bool last = sampler.snapshot + 1 >= digital.snapshots.size();
    // The tick up to which the word cannot change: -1 when some pin may change at any tick,
    // INT64_MAX when no later snapshot exists, else the start of the next snapshot.
    // nextIndexToLook uses it to skip samples.
    sampler.quietUntil = sampler.changing != 0 ? -1
                         : last                ? INT64_MAX
                                               : digital.snapshots[sampler.snapshot + 1].since;
}

} // namespace

PinSampler samplerAt(const Device& device, int64_t tick) {
    PinSampler sampler{};
    sampler.device = &device;
    sampler.snapshot = snapshotIndexAt(device, tick);
    for (int pin = 0; pin < kDigitalPins; ++pin) {
        sampler.protocolNext[pin] = cursorAt(device.digital.protocol[pin], tick);
        sampler.peerNext[pin] = cursorAt(device.digital.peer[pin], tick);
    }
    // The cursors must be placed first, because enterSnapshot compares them with the history sizes
    // to find the pins with edges ahead.
    enterSnapshot(sampler, tick);
    return sampler;
}

uint32_t sampleWord(PinSampler& sampler, int64_t tick) {
    const DigitalDevice& digital = sampler.device->digital;
    bool moved = false;
    // Several snapshots may lie between two samples; only the last one reached matters, so the
    // steady pins are worked out once after the loop.
    while (sampler.snapshot + 1 < digital.snapshots.size() &&
           digital.snapshots[sampler.snapshot + 1].since <= tick) {
        ++sampler.snapshot;
        moved = true;
    }
    if (moved) {
        enterSnapshot(sampler, tick);
    }
    const PinSnapshot& snapshot = digital.snapshots[sampler.snapshot];
    uint32_t low = sampler.steadyLow, high = sampler.steadyHigh;
    // Visits only the set bits, lowest first: each round clears the lowest one, so 0b1010 visits
    // pins 1 and 3. The steady pins are already in low and high.
    for (uint32_t changing = sampler.changing; changing != 0; changing &= changing - 1) {
        addDrives(sampler, snapshot, __builtin_ctz(changing), tick, &low, &high);
    }
    if (!sampler.jumpered) {
        // Without jumpers all pins are settled at once: low beats high, and high or a pull-up
        // gives 1. With low 0b0001, high 0b0011 and pull-ups 0b0100 the word is 0b0110. Stuck pins
        // are applied last here and below, so a stuck reading does not travel through a jumper.
        return withStuckPins(~low & (high | snapshot.pullUps) & kAllPins);
    }
    uint32_t word = 0;
    for (int pin = 0; pin < kDigitalPins; ++pin) {
        // The pin's net: the pin, then the source of its jumper, and so on (the one loop there
        // can be is a two-way wire's pair, and a member reached twice adds nothing).
        bool netLow = false, netHigh = false, pulled = false;
        int member = pin;
        for (int step = 0; step < kDigitalPins && member >= 0; ++step) {
            netLow = netLow || (low >> member) & 1u;
            netHigh = netHigh || (high >> member) & 1u;
            pulled = pulled || (snapshot.pullUps >> member) & 1u;
            // jumperSource holds the source pin plus one, so 0 (no jumper) becomes -1 and ends the
            // walk. The step bound ends it for a two-way pair, whose members point at each other.
            member = snapshot.jumperSource[member] - 1;
        }
        bool level = netLow ? false : netHigh || pulled;
        word |= level ? 1u << pin : 0;
    }
    return withStuckPins(word);
}

// The next sample index worth reading after index, where sample i lies at origin + i * step and
// step is positive. The sampler must already have been read at index, so that quietUntil belongs
// to the snapshot in effect there.
int64_t nextIndexToLook(const PinSampler& sampler, int64_t index, int64_t origin, int64_t step,
                        int64_t limit) {
    if (sampler.quietUntil < 0) {
        return index + 1;
    }
    if (sampler.quietUntil == INT64_MAX) {
        return std::max(index + 1, limit);
    }
    // Rounds up to the first sample at or after the change. With quietUntil 1005, origin 1000 and
    // step 2 it gives 3, the sample at tick 1006. The result below is at least index + 1, so a
    // caller's loop moves on.
    int64_t first = (sampler.quietUntil - origin + step - 1) / step;
    return std::max(index + 1, std::min(first, limit));
}

// Searches every history afresh, so tick may be earlier than in the previous call. For a run of
// increasing ticks, one sampler is cheaper.
uint32_t pinWordAt(const Device& device, int64_t tick) {
    PinSampler sampler = samplerAt(device, tick);
    return sampleWord(sampler, tick);
}

int pinLevelAt(const Device& device, int pin, int64_t tick) {
    return static_cast<int>((pinWordAt(device, tick) >> pin) & 1u);
}

// Follows the same precedence as instrumentDrive, and reads the recorded snapshot, so a setting
// not yet recorded does not show. Peers and outside signals play no part.
PinDriver pinDriverNow(const Device& device, int pin) {
    const EdgeHistory& protocol = device.digital.protocol[pin];
    if (driveAt(protocol, cursorAt(protocol, simulator.clock)) != DRIVE_NONE) {
        return DRIVER_PROTOCOL;
    }
    const PinSnapshot& snapshot = snapshotAt(device, simulator.clock);
    if (snapshot.pattern.channels[pin].enabled) {
        return DRIVER_PATTERN;
    }
    return snapshot.dioEnable & (1u << pin) ? DRIVER_DIO : DRIVER_INPUT;
}

void protocolEdge(Device& device, int pin, int64_t tick, PinDrive drive) {
    appendEdge(device.digital.protocol[pin], tick, drive);
}

void protocolRelease(Device& device, int pin, int64_t tick) {
    appendEdge(device.digital.protocol[pin], tick, DRIVE_NONE);
}

void peerEdge(Device& device, int pin, int64_t tick, PinDrive drive) {
    // DRIVE_NONE has a meaning only for the protocol engine, so it is stored as a release.
    appendEdge(device.digital.peer[pin], tick, drive == DRIVE_NONE ? DRIVE_RELEASED : drive);
}

void setPinPullUp(Device& device, int pin, bool on) {
    uint32_t bit = 1u << pin;
    device.digital.pullUps = on ? device.digital.pullUps | bit : device.digital.pullUps & ~bit;
    recordPinChange(device);
}

void advanceClockTo(int64_t tick) {
    // Ignoring earlier ticks keeps the clock from going back, which recordPinChange needs to
    // append snapshots in order.
    if (tick > simulator.clock) {
        simulator.clock = tick;
        paceClock();
    }
}

// At 10 ns a tick, 1.5 microseconds gives 150. The argument must be finite and its tick count must
// fit 64 bits, as llround has no defined result otherwise.
int64_t ticksOfSeconds(double seconds) {
    return std::llround(seconds * kDigitalHz);
}

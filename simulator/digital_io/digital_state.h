// The digital half of a simulated device: its static I/O, pattern generator and logic analyzer
// settings, the pins' history in virtual time, and what is wired to the pins outside.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

constexpr int kDigitalPins = 16;
constexpr uint32_t kAllPins = 0xFFFF;
constexpr double kDigitalHz = 100e6; // the digital clock: one tick is 10 ns, as simulator.clock

// One channel of the pattern generator, as its setters leave it.
struct PatternChannel {
    int enabled;
    int output; // 0 push-pull, 1 open drain, 2 open source, 3 three-state
    int type;   // 0 pulse, 1 custom, 2 random
    int idle;   // 0 initial, 1 low, 2 high, 3 three-state
    uint32_t dividerInit;
    uint32_t divider;
    int counterInitHigh;
    uint32_t counterInit;
    uint32_t counterLow;
    uint32_t counterHigh;
    std::vector<uint8_t> bits; // custom: one bit a byte, played from the first
};

// The whole pattern generator's settings.
struct PatternSettings {
    PatternChannel channels[kDigitalPins];
    int triggerSource;
    double runSeconds; // 0 without end
    double waitSeconds;
    uint32_t repeat; // runs, 0 without end
};

// The pattern generator as it plays: every enabled channel from the same start tick.
struct PatternRun {
    bool started;        // FDwfDigitalOutConfigure with start 1, not stopped since
    int64_t armedTick;   // tick of that call
    int64_t startTick;   // tick the channels started, -1 while the start waits for its trigger
    uint64_t randomSeed; // the random channels' bits, drawn anew at each start
};

// An outside square signal on a pin (dwfsim('dsignal')).
struct OutsideSignal {
    bool on;
    double frequency; // Hz
    double duty;      // percent high
    int64_t since;    // tick of a rising edge
};

// Everything that decides the pins' levels apart from the protocol engine and the peers, from
// tick `since` on.
struct PinSnapshot {
    int64_t since;
    uint32_t dioEnable;
    uint32_t dioOutput;
    PatternSettings pattern;
    PatternRun run;
    OutsideSignal signals[kDigitalPins];
    uint8_t jumperSource[kDigitalPins]; // pin + 1 whose drivers this pin sees, 0 for none
    uint32_t pullUps;
};

// One edge of a driver: its drive (PinDrive) from tick on.
struct PinEdge {
    int64_t tick;
    uint8_t drive;
};

// A driver's edges on one pin, oldest first, bounded.
struct EdgeHistory {
    std::deque<PinEdge> edges;
    uint8_t before; // the drive before the oldest edge kept
};

// The logic analyzer's settings, as the setters leave them.
struct LogicSettings {
    uint32_t divider;
    int sampleFormat; // bits per sample: 8, 16 or 32
    int bufferSize;
    int mode; // 0 single, 1 scan shift, 2 scan screen (both as single), 3 record
    int triggerSource;
    int triggerSlope;
    int64_t triggerPosition; // samples from the trigger on, -1: half the buffer
    uint32_t prefill;        // record mode: samples before the trigger
    double autoTimeout;      // seconds, 0 for none
    uint32_t levelLow, levelHigh, edgeRise, edgeFall;
    int sampleMode;
};

// One logic analyzer acquisition, from FDwfDigitalInConfigure with start 1 on, on a copy of
// the settings taken then.
struct LogicAcquisition {
    int phase; // AcquisitionPhase
    LogicSettings settings;
    int64_t origin;      // tick of grid sample 0, -1 before the first status
    int64_t before;      // samples kept before the trigger
    int64_t after;       // samples from the trigger on; record mode: -1 without end
    int64_t examined;    // grid samples the trigger search has looked at
    int64_t forcedAt;    // grid sample at which the auto-timeout fires, -1 without
    int64_t triggerTick; // tick of the trigger sample, -1 before it
    bool autoTriggered;
    int64_t recordCursor;  // record mode: record samples delivered or lost so far
    int64_t lastFetchTick; // record mode
    double transferCredit; // record mode: samples the link may still move
    int lastAvailable, lastLost, lastCorrupted;
    std::vector<uint32_t> fetched; // the samples StatusData reads, oldest first
};

// The digital half of one device.
struct DigitalDevice {
    // What the setters hold; with auto-configure it is what the pins show at once, else from
    // the next Configure.
    uint32_t dioEnable;
    uint32_t dioOutput;
    uint32_t dioInput; // levels at the last FDwfDigitalIOStatus
    PatternSettings pattern;
    PatternRun run;
    LogicSettings logic;
    LogicAcquisition acquisition;
    uint64_t randomDraws;
    // The outside world: stays through close and open, until dwfsimReset.
    OutsideSignal signals[kDigitalPins];
    uint8_t jumperSource[kDigitalPins];
    uint32_t pullUps;
    // The pins' history.
    std::deque<PinSnapshot> snapshots;
    EdgeHistory protocol[kDigitalPins];
    EdgeHistory peer[kDigitalPins];
};

// The logic analyzer's programmed capture, kept to be programmed again after a reopen.
#pragma once

// What a capture's trigger waits for.
enum class LogicTrigger {
    None,      // the capture starts at once
    Pin,       // the logic analyzer's own detector, on one pin
    FollowsIn, // the scope's trigger: every "in" arms the capture
};

// The most samples one capture takes.
constexpr int logicSampleCapacity = 1000000;

struct LogicSettings {
    int sampleCount;      // 1 to logicSampleCapacity
    unsigned int divider; // of the logic analyzer's clock
    double rate;          // the rate that divider gives, Hz
    bool recorded;        // beyond the instrument's buffer: taken in records
    int bufferSize;       // samples of the buffer: the capture's, or the largest for a record
    LogicTrigger trigger;
    int triggerPin;       // Pin: the pin watched
    int triggerCondition; // Pin: 0 rising, 1 falling, 2 either, 3 high, 4 low
};

struct LogicState {
    LogicSettings settings;
    bool configured;    // every setting is on the instrument, and none failed since
    bool replayPending; // a reopen took the settings away, and they are not set again yet
    bool armed;         // "in" or capture 'arm' started a capture that "capture" reads next
};

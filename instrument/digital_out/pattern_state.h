// What "pattern" last set on each pin, kept to be played again after a reopen.
#pragma once

#include "platform/dwf_digital_codes.h"

enum class PatternKind {
    None,   // the pin plays no pattern: dio or nothing drives it
    Clock,  // a square clock: the pulse type with its low and high counts
    Custom, // bits played in turn, repeatedly
    Random, // a new random bit each divided tick
};

// The most bits of one custom pattern scopegate keeps for its replay.
constexpr int patternBitCapacity = 16384;

struct PatternSetting {
    PatternKind kind;
    unsigned int divider;  // the pattern clock's divider of the generator's clock
    unsigned int lowTicks; // Clock: divided ticks low, then high
    unsigned int highTicks;
    int bitCount;           // Custom: the bits in PatternState::customBits
    int idle;               // the library's idle level after the run
    double playedFrequency; // what the call returned: the clock or the bit rate played
};

struct PatternState {
    PatternSetting pins[digitalPinCount];
    // The generator has one run for every pin: 0 without end, else the seconds of a burst.
    double runSeconds;
    // A reopen, or a stop whose start did not follow, took the patterns away, and they are not
    // played again yet.
    bool replayPending;
    unsigned char customBits[digitalPinCount][patternBitCapacity / 8]; // bit 0 of byte 0 first
};

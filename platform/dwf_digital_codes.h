// The instrument library's codes that the digital commands pass: trigger sources, the logic
// analyzer's modes and the pattern generator's channel types and idle levels.
#pragma once

// Trigger sources, as both digital instruments and the scope take them.
constexpr unsigned char triggerSourceNone = 0;
constexpr unsigned char triggerSourceScopeDetector = 2;
constexpr unsigned char triggerSourceLogicDetector = 3;
constexpr unsigned char triggerSourcePatternStart = 6;

// The logic analyzer: internal clock, simple sampling, 16 bits a sample.
constexpr int internalClock = 0;
constexpr int simpleSampling = 0;
constexpr int sixteenBitSamples = 16;
constexpr int risingSlope = 0;

// The pattern generator's channel settings.
constexpr int pushPullOutput = 0;
constexpr int pulseType = 0;
constexpr int customType = 1;
constexpr int randomType = 2;
constexpr int idleInitial = 0;
constexpr int idleLow = 1;
constexpr int idleHigh = 2;
constexpr int idleThreeState = 3;

// The instrument's digital pins, DIO 0 to 15: bit k of every mask is DIO k.
constexpr int digitalPinCount = 16;

// The pattern generator: one pin's pattern programmed from the limits the instrument reports,
// and every pattern started together, locked to the one clock.
#pragma once

#include "instrument/instrument_state.h"

// What the pattern generator accepts, as read from the library for one pin.
struct PatternLimits {
    int channelCount;
    double clock; // Hz
    unsigned int dividerMinimum;
    unsigned int dividerMaximum;
    unsigned int counterMinimum;
    unsigned int counterMaximum;
    unsigned int mostBits;
    double runMinimum; // seconds of a burst
    double runMaximum;
};

// The limits for pin; raises the API error of a query that fails. The pin must lie below the
// channel count before the queries of its channel are made: raises the value error 1333
// otherwise.
PatternLimits readPatternLimits(int pin);

// The pins that play a pattern (bit k DIO k).
unsigned int patternPins();
// The pins among pins (bit k DIO k) that play a pattern.
unsigned int patternPinsAmong(unsigned int pins);

// Writes pin's pattern (bits holds a custom one's bits, packed) and the shared run to the
// instrument, then starts every pattern together. Nothing is kept before the call succeeds.
void playPattern(int pin, const PatternSetting& setting, const unsigned char* bits,
                 double runSeconds);

// Ends pin's pattern (its dio state is driven again), or every pattern for pin -1; the patterns
// left play on, started together again.
void endPatterns(int pin);

// Stops and starts every pattern, together; raises the API error at position when it fails.
void stopPatterns(HDWF handle, int position);
void startPatterns(HDWF handle, int position);

// Every way out between a stop of the patterns and their start. holdStoppedPatterns, right
// after the stop: should an error end the call, the patterns without end still set play again,
// so that the circuit never sees them silently stopped (a burst stays set up until a call plays
// it); until they play, they count as taken away, and the next call plays them again as after
// a reconnect. releaseStoppedPatterns once they are started; resumeHeldPatterns on a way out
// without an error (the user's interrupt).
void holdStoppedPatterns();
void releaseStoppedPatterns();
void resumeHeldPatterns();

// Marks the patterns to be played again: the instrument was reopened.
void markPatternsForReplay();

// Programs again the patterns a reopen took away, except on the pins the call sets itself, and
// starts them unless they play a burst, which waits for a call that plays it.
void replayPatterns(const CallTargets& targets);

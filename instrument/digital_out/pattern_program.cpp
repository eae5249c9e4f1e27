// The pattern generator's programming: a pin's pattern, the run every pin shares, and the start
// that plays them all together from one clock.
#include "instrument/digital_out/pattern_program.h"

#include "errors/errors.h"
#include "errors/undo_on_raise.h"
#include "platform/dwf_digital_codes.h"

#include <cstdio>

namespace {

// The library's repeat count: once for a burst, without end otherwise.
unsigned int repeatOf(double runSeconds) {
    return runSeconds > 0.0 ? 1u : 0u;
}

int typeOf(PatternKind kind) {
    return kind == PatternKind::Custom   ? customType
           : kind == PatternKind::Random ? randomType
                                         : pulseType;
}

// A step of a pin's programming: should it fail once the pin plays (pin; -1 for none), the pin
// is disabled before the error ends the call, so that a generator that runs plays no pattern
// that neither the call set nor scopegate keeps.
void requireOrDisablePin(HDWF handle, int libraryResult, int pin, int position) {
    if (libraryResult == 1) {
        return;
    }
    LibraryError error;
    readLastLibraryError(&error);
    if (pin >= 0) {
        FDwfDigitalOutEnableSet(handle, pin, 0);
    }
    raiseLibraryError(error, position);
}

// The channel is enabled last, so that the pin never shows a setting of its old pattern. A pin
// that plays its old pattern (enabledPin, else -1) is disabled should a step fail: the old
// pattern counts as ended from the first step.
void programPin(HDWF handle, int pin, const PatternSetting& setting, const unsigned char* bits,
                int enabledPin) {
    requireOrDisablePin(handle, FDwfDigitalOutOutputSet(handle, pin, pushPullOutput), enabledPin,
                        1353);
    requireOrDisablePin(handle, FDwfDigitalOutTypeSet(handle, pin, typeOf(setting.kind)),
                        enabledPin, 1355);
    requireOrDisablePin(handle, FDwfDigitalOutIdleSet(handle, pin, setting.idle), enabledPin, 1357);
    requireOrDisablePin(handle, FDwfDigitalOutDividerInitSet(handle, pin, 0), enabledPin, 1359);
    requireOrDisablePin(handle, FDwfDigitalOutDividerSet(handle, pin, setting.divider), enabledPin,
                        1361);
    if (setting.kind == PatternKind::Clock) {
        // High first for the high count, so that every start of the clock is a rising edge.
        requireOrDisablePin(handle, FDwfDigitalOutCounterInitSet(handle, pin, 1, setting.highTicks),
                            enabledPin, 1363);
        requireOrDisablePin(
            handle, FDwfDigitalOutCounterSet(handle, pin, setting.lowTicks, setting.highTicks),
            enabledPin, 1365);
    } else if (setting.kind == PatternKind::Custom) {
        requireOrDisablePin(handle,
                            FDwfDigitalOutDataSet(handle, pin, const_cast<unsigned char*>(bits),
                                                  static_cast<unsigned int>(setting.bitCount)),
                            enabledPin, 1367);
    }
    requireOrDisablePin(handle, FDwfDigitalOutEnableSet(handle, pin, 1), enabledPin, 1351);
}

void programRun(HDWF handle, double runSeconds, int enabledPin) {
    requireOrDisablePin(handle, FDwfDigitalOutTriggerSourceSet(handle, triggerSourceNone),
                        enabledPin, 1369);
    requireOrDisablePin(handle, FDwfDigitalOutRunSet(handle, runSeconds), enabledPin, 1371);
    requireOrDisablePin(handle, FDwfDigitalOutRepeatSet(handle, repeatOf(runSeconds)), enabledPin,
                        1373);
}

// The patterns without end that are still set play again after a stop; should the start fail,
// they stay taken away for the next call to play again.
void resumeStoppedPatterns() {
    PatternState& patterns = instrument.patterns;
    bool withoutEnd = patternPins() != 0 && patterns.runSeconds == 0.0;
    if (!withoutEnd || FDwfDigitalOutConfigure(instrument.deviceHandle, 1) == 1) {
        patterns.replayPending = false;
    }
}

} // namespace

PatternLimits readPatternLimits(int pin) {
    HDWF handle = instrument.deviceHandle;
    PatternLimits limits = {};
    requireSuccess(FDwfDigitalOutCount(handle, &limits.channelCount), 1331);
    if (pin >= limits.channelCount) {
        char description[96];
        std::snprintf(description, sizeof description,
                      "The pattern generator plays DIO 0 to DIO %d", limits.channelCount - 1);
        raiseValueError(description, 1333);
    }
    requireSuccess(FDwfDigitalOutInternalClockInfo(handle, &limits.clock), 1335);
    requireSuccess(
        FDwfDigitalOutDividerInfo(handle, pin, &limits.dividerMinimum, &limits.dividerMaximum),
        1337);
    requireSuccess(
        FDwfDigitalOutCounterInfo(handle, pin, &limits.counterMinimum, &limits.counterMaximum),
        1339);
    requireSuccess(FDwfDigitalOutDataInfo(handle, pin, &limits.mostBits), 1341);
    requireSuccess(FDwfDigitalOutRunInfo(handle, &limits.runMinimum, &limits.runMaximum), 1343);
    return limits;
}

unsigned int patternPins() {
    return patternPinsAmong((1u << digitalPinCount) - 1);
}

unsigned int patternPinsAmong(unsigned int pins) {
    // Only the pins asked are looked at: a dio call asks of the few it drives.
    unsigned int patterned = 0;
    for (unsigned int rest = pins & ((1u << digitalPinCount) - 1); rest != 0; rest &= rest - 1) {
        int pin = __builtin_ctz(rest);
        if (instrument.patterns.pins[pin].kind != PatternKind::None) {
            patterned |= 1u << pin;
        }
    }
    return patterned;
}

void playPattern(int pin, const PatternSetting& setting, const unsigned char* bits,
                 double runSeconds) {
    HDWF handle = instrument.deviceHandle;
    PatternState& patterns = instrument.patterns;
    // Until the new pattern is on the instrument, the pin's old one counts as ended: a failure
    // part-way leaves the pin neither played again nor refused to dio for a pattern it lacks.
    int playing = patterns.pins[pin].kind != PatternKind::None ? pin : -1;
    patterns.pins[pin] = PatternSetting{};
    programPin(handle, pin, setting, bits, playing);
    programRun(handle, runSeconds, pin);
    requireOrDisablePin(handle, FDwfDigitalOutConfigure(handle, 1), pin, 1375);
    patterns.pins[pin] = setting;
    patterns.runSeconds = runSeconds;
    if (setting.kind == PatternKind::Custom) {
        int bytes = (setting.bitCount + 7) / 8;
        for (int index = 0; index < bytes; ++index) {
            patterns.customBits[pin][index] = bits[index];
        }
    }
}

void endPatterns(int pin) {
    HDWF handle = instrument.deviceHandle;
    PatternState& patterns = instrument.patterns;
    stopPatterns(handle, 1377);
    holdStoppedPatterns();
    for (int channel = 0; channel < digitalPinCount; ++channel) {
        if ((pin < 0 || channel == pin) && patterns.pins[channel].kind != PatternKind::None) {
            requireSuccess(FDwfDigitalOutEnableSet(handle, channel, 0), 1379);
            patterns.pins[channel] = PatternSetting{};
        }
    }
    if (patternPins() != 0 && patterns.runSeconds == 0.0) {
        startPatterns(handle, 1381);
    }
    releaseStoppedPatterns();
}

void stopPatterns(HDWF handle, int position) {
    requireSuccess(FDwfDigitalOutConfigure(handle, 0), position);
}

void startPatterns(HDWF handle, int position) {
    requireSuccess(FDwfDigitalOutConfigure(handle, 1), position);
}

void holdStoppedPatterns() {
    instrument.patterns.replayPending = true;
    undoOnRaise(resumeStoppedPatterns);
}

void releaseStoppedPatterns() {
    keepOnRaise(resumeStoppedPatterns);
    instrument.patterns.replayPending = false;
}

void resumeHeldPatterns() {
    keepOnRaise(resumeStoppedPatterns);
    resumeStoppedPatterns();
}

void markPatternsForReplay() {
    instrument.patterns.replayPending = patternPins() != 0;
}

void replayPatterns(const CallTargets& targets) {
    PatternState& patterns = instrument.patterns;
    if (!patterns.replayPending) {
        return;
    }
    HDWF handle = instrument.deviceHandle;
    bool replayed = false;
    bool skipped = false;
    for (int pin = 0; pin < digitalPinCount; ++pin) {
        const PatternSetting& setting = patterns.pins[pin];
        if (setting.kind == PatternKind::None) {
            continue;
        }
        if ((targets.digitalPins & (1u << pin)) != 0) {
            skipped = true;
            continue;
        }
        programPin(handle, pin, setting, patterns.customBits[pin], -1);
        replayed = true;
    }
    if (replayed) {
        programRun(handle, patterns.runSeconds, -1);
        if (patterns.runSeconds == 0.0) {
            startPatterns(handle, 1385);
        }
    }
    // A pin the call sets stays pending until the call has played it: should the call fail
    // before, the next call plays the old pattern again.
    patterns.replayPending = skipped;
}

// Static I/O: "dio" drives, releases and reads the digital pins. scopegate keeps what it drives
// (instrument.dio), so that the other pins keep their state and a reopen drives them again.
#include "instrument/digital_io/dio_pins.h"

#include "errors/errors.h"
#include "instrument/digital_out/pattern_program.h"
#include "platform/dwf_digital_codes.h"

#include <cstdio>

namespace {

// The mask of the pins set out as "DIO 0, DIO 1 and DIO 7".
void describePins(unsigned int mask, char* text, size_t size) {
    size_t used = 0;
    text[0] = '\0';
    int remaining = __builtin_popcount(mask);
    for (int pin = 0; pin < digitalPinCount && used < size; ++pin) {
        if ((mask & (1u << pin)) == 0) {
            continue;
        }
        --remaining;
        const char* separator = used == 0 ? "" : remaining == 0 ? " and " : ", ";
        used += std::snprintf(text + used, size - used, "%sDIO %d", separator, pin);
    }
}

int lowestPin(unsigned int mask) {
    return __builtin_ctz(mask);
}

// Every pin must be one the instrument can drive, and none may play a pattern: a dio level
// there would be no more than a silent no-op.
void requireDriveable(unsigned int pins) {
    unsigned int driveable = 0;
    requireSuccess(FDwfDigitalIOOutputEnableInfo(instrument.deviceHandle, &driveable), 1121);
    unsigned int refused = pins & ~driveable;
    if (refused != 0) {
        char allowed[200];
        describePins(driveable, allowed, sizeof allowed);
        char description[300];
        std::snprintf(description, sizeof description,
                      "DIO %d cannot be driven: this instrument drives %s", lowestPin(refused),
                      driveable != 0 ? allowed : "no pin");
        raiseValueError(description, 1123);
    }
    unsigned int patterned = patternPinsAmong(pins);
    if (patterned != 0) {
        char description[160];
        std::snprintf(description, sizeof description,
                      "DIO %d plays a pattern: end it with scopegate('pattern', %d, 'off') first",
                      lowestPin(patterned), lowestPin(patterned));
        raiseFunctionError(description, 1125);
    }
}

// Writes the pins scopegate is to drive and their levels: the levels first, so that a pin that
// becomes an output never shows its old level for a moment. What the instrument took is kept as
// each write succeeds: a failed level write leaves every pin as it was, and a failed enable puts
// the levels back, so that neither the pins nor a reconnect's replay show what the failed call
// asked.
void writeDioPins(HDWF handle, const DioSetting& wanted, int levelsPosition, int enablePosition) {
    DioSetting& dio = instrument.dio;
    unsigned int driven = wanted.drivenPins & ~wanted.pendingPins;
    requireSuccess(FDwfDigitalIOOutputSet(handle, wanted.levels & driven), levelsPosition);
    if (FDwfDigitalIOOutputEnableSet(handle, driven) != 1) {
        LibraryError error;
        readLastLibraryError(&error);
        FDwfDigitalIOOutputSet(handle, dio.levels & dio.drivenPins & ~dio.pendingPins);
        raiseLibraryError(error, enablePosition);
    }
    dio = wanted;
}

unsigned int readPinLevels(HDWF handle) {
    requireSuccess(FDwfDigitalIOStatus(handle), 1131);
    unsigned int levels = 0;
    requireSuccess(FDwfDigitalIOInputStatus(handle, &levels), 1133);
    return levels;
}

} // namespace

void listDioPins() {
    unsigned int levels = readPinLevels(instrument.deviceHandle);
    unsigned int patterned = patternPins();
    for (int pin = 0; pin < digitalPinCount; ++pin) {
        unsigned int bit = 1u << pin;
        const char* driver = (patterned & bit) != 0                   ? "pattern"
                             : (instrument.dio.drivenPins & bit) != 0 ? "dio"
                                                                      : "input";
        mexPrintf("DIO %2d  %-7s  %d\n", pin, driver, (levels & bit) != 0 ? 1 : 0);
    }
}

mxArray* readDioLevels() {
    unsigned int levels = readPinLevels(instrument.deviceHandle);
    mxArray* row = mxCreateLogicalMatrix(1, digitalPinCount);
    mxLogical* values = mxGetLogicals(row);
    for (int pin = 0; pin < digitalPinCount; ++pin) {
        values[pin] = (levels & (1u << pin)) != 0;
    }
    return row;
}

void driveDioPins(unsigned int pins, unsigned int levels) {
    requireDriveable(pins);
    DioSetting wanted = instrument.dio;
    wanted.drivenPins |= pins;
    wanted.levels = (wanted.levels & ~pins) | (levels & pins);
    wanted.pendingPins &= ~pins;
    writeDioPins(instrument.deviceHandle, wanted, 1127, 1129);
}

void releaseDioPins(unsigned int pins) {
    requireDriveable(pins);
    DioSetting wanted = instrument.dio;
    wanted.drivenPins &= ~pins;
    wanted.levels &= ~pins;
    wanted.pendingPins &= ~pins;
    writeDioPins(instrument.deviceHandle, wanted, 1135, 1137);
}

void markDioForReplay() {
    instrument.dio.pendingPins = instrument.dio.drivenPins;
}

void replayDioPins(const CallTargets& targets) {
    DioSetting& dio = instrument.dio;
    if ((dio.pendingPins & ~targets.digitalPins) == 0) {
        return;
    }
    unsigned int pending = dio.pendingPins;
    dio.pendingPins &= targets.digitalPins;
    // Should a write fail, the pins stay pending for the next call.
    unsigned int kept = dio.pendingPins;
    dio.pendingPins = pending;
    unsigned int replayed = dio.drivenPins & ~kept;
    HDWF handle = instrument.deviceHandle;
    requireSuccess(FDwfDigitalIOOutputSet(handle, dio.levels & replayed), 1141);
    requireSuccess(FDwfDigitalIOOutputEnableSet(handle, replayed), 1143);
    dio.pendingPins = kept;
}

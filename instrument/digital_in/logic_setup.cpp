// The logic analyzer's setup: all 16 pins at 16 bits a sample, at the clock divided by a whole
// number, in one piece up to the buffer and in records beyond it, with the trigger at the middle
// of a piece and at the first sample of a record, as the scope has it.
#include "instrument/digital_in/logic_setup.h"

#include "errors/errors.h"
#include "instrument/instrument_state.h"
#include "platform/dwf_codes.h"
#include "platform/dwf_digital_codes.h"

namespace {

// As the scope's: a trigger that never comes ends the wait after 10 s.
constexpr double triggerAutoTimeoutSeconds = 10.0;

// Each mask holds one bit per pin, bit k for DIO k, in the order FDwfDigitalInTriggerSet takes
// them. A mask of 0 watches no pin.
struct TriggerMasks {
    unsigned int levelLow;
    unsigned int levelHigh;
    unsigned int edgeRise;
    unsigned int edgeFall;
};

// Exactly one pin is watched, and only for the Pin trigger. Pin 3 with condition 1 (falling) gives
// bit 0x8 in edgeFall and 0 elsewhere; condition 2 sets the same bit in both edge masks.
TriggerMasks masksOf(const LogicSettings& settings) {
    if (settings.trigger != LogicTrigger::Pin) {
        return {0, 0, 0, 0};
    }
    unsigned int bit = 1u << settings.triggerPin;
    switch (settings.triggerCondition) {
    case 0:
        return {0, 0, bit, 0};
    case 1:
        return {0, 0, 0, bit};
    case 2:
        return {0, 0, bit, bit};
    case 3:
        return {0, bit, 0, 0};
    // Condition 4, low, lands here, as would any value outside 0 to 4.
    default:
        return {bit, 0, 0, 0};
    }
}

unsigned char sourceOf(LogicTrigger trigger) {
    return trigger == LogicTrigger::Pin         ? triggerSourceLogicDetector
           : trigger == LogicTrigger::FollowsIn ? triggerSourceScopeDetector
                                                : triggerSourceNone;
}

// The first write that fails raises, leaving the instrument with a mix of new and old settings.
// Both callers therefore lower configured before calling this and raise it only after it returns.
void writeSettings(HDWF handle, const LogicSettings& settings) {
    requireSuccess(FDwfDigitalInClockSourceSet(handle, internalClock), 1241);
    requireSuccess(FDwfDigitalInDividerSet(handle, settings.divider), 1243);
    requireSuccess(FDwfDigitalInSampleFormatSet(handle, sixteenBitSamples), 1245);
    requireSuccess(FDwfDigitalInSampleModeSet(handle, simpleSampling), 1247);
    int count = settings.sampleCount;
    if (settings.recorded) {
        // The size is asked of the instrument now open, not taken from settings.bufferSize, so a
        // replay after a reopen fits that instrument's own buffer.
        int largest = 0;
        requireSuccess(FDwfDigitalInBufferSizeInfo(handle, &largest), 1225);
        requireSuccess(FDwfDigitalInBufferSizeSet(handle, largest), 1249);
        requireSuccess(FDwfDigitalInAcquisitionModeSet(handle, recordMode), 1251);
    } else {
        requireSuccess(FDwfDigitalInBufferSizeSet(handle, count), 1249);
        requireSuccess(FDwfDigitalInAcquisitionModeSet(handle, singleMode), 1251);
    }
    requireSuccess(FDwfDigitalInTriggerSourceSet(handle, sourceOf(settings.trigger)), 1253);
    TriggerMasks masks = masksOf(settings);
    // Written for every trigger kind: the zero masks clear the pin an earlier capture watched.
    requireSuccess(FDwfDigitalInTriggerSet(handle, masks.levelLow, masks.levelHigh, masks.edgeRise,
                                           masks.edgeFall),
                   1255);
    requireSuccess(FDwfDigitalInTriggerSlopeSet(handle, risingSlope), 1257);
    // A piece holds the trigger at its middle, half the samples before it; a record and an
    // untriggered piece begin at it.
    bool middle = !settings.recorded && settings.trigger != LogicTrigger::None;
    // The position counts the samples after the trigger. A triggered piece of 1001 samples gives
    // 1001 - 500 = 501 after it and 500 before; a record of 1001 gives all 1001.
    unsigned int after = static_cast<unsigned int>(middle ? count - count / 2 : count);
    requireSuccess(FDwfDigitalInTriggerPositionSet(handle, after), 1259);
    if (settings.recorded) {
        requireSuccess(FDwfDigitalInTriggerPrefillSet(handle, 0), 1261);
    }
    requireSuccess(FDwfDigitalInTriggerAutoTimeoutSet(handle, settings.trigger == LogicTrigger::None
                                                                  ? 0.0
                                                                  : triggerAutoTimeoutSeconds),
                   1263);
}

} // namespace

LogicLimits readLogicLimits() {
    HDWF handle = instrument.deviceHandle;
    LogicLimits limits = {};
    requireSuccess(FDwfDigitalInInternalClockInfo(handle, &limits.clock), 1221);
    requireSuccess(FDwfDigitalInDividerInfo(handle, &limits.dividerMaximum), 1223);
    requireSuccess(FDwfDigitalInBufferSizeInfo(handle, &limits.bufferMaximum), 1225);
    requireSuccess(FDwfDigitalInTriggerPositionInfo(handle, &limits.positionMaximum), 1227);
    requireSuccess(FDwfDigitalInBitsInfo(handle, &limits.bits), 1229);
    return limits;
}

// An earlier replay mark is dropped, since these settings replace the ones it stood for. If a
// write raises, the new settings stay stored but configured stays false, so a later reopen does
// not replay them.
void programLogic(const LogicSettings& settings) {
    LogicState& logic = instrument.logic;
    logic.configured = false;
    logic.armed = false;
    logic.replayPending = false;
    logic.settings = settings;
    writeSettings(instrument.deviceHandle, settings);
    logic.configured = true;
}

// Leaves configured as it is, so marking twice before a replay gives the same result. An armed
// capture is lost with the old instrument: one that follows "in" then needs another "in" before it
// can be read.
void markLogicForReplay() {
    LogicState& logic = instrument.logic;
    logic.replayPending = logic.configured;
    logic.armed = false;
}

void replayLogic() {
    LogicState& logic = instrument.logic;
    if (!logic.replayPending) {
        return;
    }
    // Until the settings are on the new instrument, the capture counts as not configured.
    logic.configured = false;
    // Cleared before the writes, unlike the dio pins' pending mask: a replay that fails is not
    // tried again, and "capture" raises not configured until "logic" programs it anew.
    logic.replayPending = false;
    writeSettings(instrument.deviceHandle, logic.settings);
    logic.configured = true;
}

// True means "in" may go on, also when there was nothing to arm.
bool armLogicForIn(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle)) {
    LogicState& logic = instrument.logic;
    if (!logic.configured || logic.settings.trigger != LogicTrigger::FollowsIn) {
        return true;
    }
    if (instrument.storedSettings.triggerSource != triggerSourceScopeDetector) {
        raiseFunctionError("The capture follows the scope's trigger, and the scope has none: "
                           "configure it with a trigger channel, condition and level",
                           1296);
    }
    // Lowered before the start, so that an error or an interrupt below leaves no capture for
    // "capture" to read as armed.
    logic.armed = false;
    requireSuccess(FDwfDigitalInConfigure(handle, 0, 1), 1297);
    DwfState state = stateReady;
    do {
        if (stoppedOnInterrupt(handle)) {
            FDwfDigitalInConfigure(handle, 0, 0);
            return false;
        }
        // Ready, configuring and prefilling all come before the trigger is watched for, so the
        // loop goes on through them. A piece prefills half its samples first: 1000 samples at 1
        // kHz hold "in" back for about 0.5 s.
        state = stateReady;
        requireSuccess(FDwfDigitalInStatus(handle, 1, &state), 1298);
    } while (state == stateReady || state == stateConfiguring || state == statePrefilling);
    // takeCapture sees this flag, skips its own start, which would discard the armed capture, and
    // lowers it again.
    logic.armed = true;
    return true;
}

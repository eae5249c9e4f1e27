// Request checking of "logic" and "capture", and their work; the rate and the sample count are
// held to the logic analyzer's limits once it answers, before anything is set. Argument k is
// prhs[k - 1], the command word being argument 1.
#include "gateway/digital_in_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/quantity_text.h"
#include "gateway/request.h"
#include "instrument/digital_in/capture_readout.h"
#include "instrument/digital_in/logic_setup.h"
#include "platform/dwf_digital_codes.h"

#include <cmath>
#include <cstdio>

namespace {

const char* const lhsMessage = "Wrong number of left hand side arguments";
const char* const conditionWords[] = {"rising", "falling", "either", "high", "low"};
const char* const followWords[] = {"in"};
const char* const armWords[] = {"arm"};

void requireRateWithin(double rate, double lowest, double highest) {
    if (within(rate, lowest, highest)) {
        return;
    }
    char low[32];
    char high[32];
    formatQuantity(low, sizeof low, lowest, "Hz");
    formatQuantity(high, sizeof high, highest, "Hz");
    char description[200];
    std::snprintf(description, sizeof description,
                  "Rate must lie within %s and %s: the clock of %s divided by a whole number", low,
                  high, high);
    raiseValueError(description, 1233);
}

// The settings of a checked request, once they lie within the limits.
LogicSettings checkedSettings(const LogicRequest& logic, const LogicLimits& limits) {
    if (logic.trigger == LogicTrigger::Pin && logic.triggerPin >= limits.bits) {
        char description[96];
        std::snprintf(description, sizeof description, "Trigger pin must be one of DIO 0 to DIO %d",
                      limits.bits - 1);
        raiseValueError(description, 1231);
    }
    requireRateWithin(logic.rate, limits.clock / limits.dividerMaximum, limits.clock);
    LogicSettings settings = {};
    settings.sampleCount = logic.sampleCount;
    double divider = std::round(limits.clock / logic.rate);
    settings.divider = divider < 1.0                     ? 1u
                       : divider > limits.dividerMaximum ? limits.dividerMaximum
                                                         : static_cast<unsigned int>(divider);
    settings.rate = limits.clock / settings.divider;
    settings.recorded = logic.sampleCount > limits.bufferMaximum;
    settings.bufferSize = settings.recorded ? limits.bufferMaximum : logic.sampleCount;
    if (settings.recorded && logic.trigger == LogicTrigger::FollowsIn) {
        char description[160];
        std::snprintf(description, sizeof description,
                      "A capture that follows 'in' is taken in one piece: at most %d samples",
                      limits.bufferMaximum);
        raiseValueError(description, 1235);
    }
    if (static_cast<unsigned int>(logic.sampleCount) > limits.positionMaximum) {
        char description[96];
        std::snprintf(description, sizeof description,
                      "Samples must number at most %u on this instrument", limits.positionMaximum);
        raiseValueError(description, 1237);
    }
    settings.trigger = logic.trigger;
    settings.triggerPin = logic.triggerPin;
    settings.triggerCondition = logic.triggerCondition;
    return settings;
}

} // namespace

void checkLogic(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    LogicRequest& logic = request->logic;
    if (nrhs != 3 && nrhs != 4 && nrhs != 5) {
        raiseArgumentError("logic takes samples and rate, then a pin and a condition, or 'in'",
                           1201);
    }
    if (nlhs > 1) {
        raiseArgumentError(lhsMessage, 1203);
    }
    double samples = readNumber(prhs[1]);
    if (!within(samples, 1.0, logicSampleCapacity) || samples != std::trunc(samples)) {
        raiseValueError("Samples must be a whole number from 1 to 1000000", 1205);
    }
    logic.sampleCount = static_cast<int>(samples);
    logic.rate = readNumber(prhs[2]);
    if (!(logic.rate > 0.0) || !std::isfinite(logic.rate)) {
        raiseValueError("Rate must be a number of Hz above 0", 1207);
    }
    logic.trigger = LogicTrigger::None;
    logic.triggerPin = -1;
    if (nrhs == 4) {
        if (!mxIsChar(prhs[3]) || matchWord(prhs[3], followWords, 1) < 0) {
            raiseValueError("After the rate come a trigger pin and a condition, or 'in'", 1209);
        }
        logic.trigger = LogicTrigger::FollowsIn;
    } else if (nrhs == 5) {
        double pin = readNumber(prhs[3]);
        if (!within(pin, 0.0, digitalPinCount - 1) || pin != std::trunc(pin)) {
            raiseValueError("Trigger pin must be a whole number from 0 to 15 (DIO 0 to DIO 15)",
                            1211);
        }
        int condition = mxIsChar(prhs[4]) ? matchWord(prhs[4], conditionWords, 5) : -1;
        if (condition < 0) {
            raiseValueError("Valid values for condition are: rising, falling, either, high and low",
                            1213);
        }
        logic.trigger = LogicTrigger::Pin;
        logic.triggerPin = static_cast<int>(pin);
        logic.triggerCondition = condition;
    }
}

void runLogic(int nlhs, const Request& request, mxArray* plhs[]) {
    LogicSettings settings = checkedSettings(request.logic, readLogicLimits());
    programLogic(settings);
    if (nlhs == 1) {
        plhs[0] = mxCreateDoubleScalar(settings.rate);
    }
}

void checkCapture(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    CaptureRequest& capture = request->capture;
    if (nrhs > 2) {
        raiseArgumentError("capture takes no further arguments, pins, or 'arm'", 1271);
    }
    if (nrhs == 2 && mxIsChar(prhs[1])) {
        if (matchWord(prhs[1], armWords, 1) < 0) {
            raiseValueError("capture takes pins (whole numbers from 0 to 15) or 'arm'", 1273);
        }
        requireNoResult(nlhs, 1275);
        capture.form = CaptureForm::Arm;
        return;
    }
    if (nlhs > 2) {
        raiseArgumentError(lhsMessage, 1277);
    }
    capture.wantsLost = nlhs == 2;
    capture.form = CaptureForm::Word;
    if (nrhs == 2) {
        capture.pins = readPinList(prhs[1]);
        if (capture.pins.fault == PinListFault::NotPins) {
            raiseValueError("capture takes pins (whole numbers from 0 to 15) or 'arm'", 1273);
        }
        if (capture.pins.fault == PinListFault::Repeated) {
            char description[96];
            std::snprintf(description, sizeof description,
                          "Pins must be distinct: DIO %d is given twice", capture.pins.faultPin);
            raiseValueError(description, 1279);
        }
        capture.form = CaptureForm::Pins;
    }
}

void runCapture(int, const Request& request, mxArray* plhs[]) {
    const CaptureRequest& capture = request.capture;
    if (capture.form == CaptureForm::Arm) {
        armCapture();
        return;
    }
    const int* pins = capture.form == CaptureForm::Pins ? capture.pins.pins : nullptr;
    takeCapture(pins, capture.pins.count, capture.wantsLost, plhs);
}

// Request checking of the scope's commands, "configure" and "in", and their work. Arguments are
// counted from 1, the command word being argument 1, so argument k is prhs[k - 1].
#include "gateway/analog_in_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "instrument/analog_in/configure.h"
#include "instrument/analog_in/readout.h"
#include "instrument/stream/streaming.h"

namespace {

const char* const filterWords[] = {"decimate", "average", "minmax"};
const char* const conditionWords[] = {"rising", "falling"};
// The outputs as trigger sources: scopegate's output 1 is device channel index 1, the library's
// second analog output (8); output 2 its first (7). The pattern generator's start is 6.
const char* const generatorSourceWords[] = {"out1", "out2", "pattern"};
constexpr unsigned char generatorSources[] = {8, 7, 6};

} // namespace

void checkConfigure(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    int generatorSource = -1;
    if (nrhs == 6 && mxIsChar(prhs[5])) {
        generatorSource = matchWord(prhs[5], generatorSourceWords, 3);
    }
    if (nrhs != 5 && nrhs != 8 && generatorSource < 0) {
        raiseArgumentError("", 162);
    }
    requireNoResult(nlhs, 165);
    if (!mxIsChar(prhs[4])) {
        raiseValueError("", 132);
    }
    AcquisitionSettings& settings = request->settings;
    int sampleCount = 0;
    bool sampleCountReadable = readInteger(prhs[1], &sampleCount);
    settings.sampleCount = sampleCount;
    settings.sampleRate = readNumber(prhs[2]);
    settings.inputRange = readNumber(prhs[3]);
    // The word is recognised now so that its text is released before any error below.
    int filter = matchWord(prhs[4], filterWords, 3);
    settings.triggerSource = 0;
    settings.triggerLevel = 0.0;
    settings.triggerChannel = 1;
    settings.triggerCondition = 0;

    if (!sampleCountReadable || !within(sampleCount, 1, 1000000)) {
        raiseValueError("Number of Samples", 144);
    }
    if (!within(settings.sampleRate, 1.0, 1.0e8)) {
        raiseValueError("Frequency", 146);
    }
    if (!(settings.inputRange == 2.5 || settings.inputRange == 25.0)) {
        raiseValueError("Voltage Range", 148);
    }
    if (filter < 0) {
        raiseValueError("Valid values for filter are: decimate, average and minmax", 159);
    }
    settings.filter = filter;
    if (nrhs == 6) {
        settings.triggerSource = generatorSources[generatorSource];
        return;
    }
    if (nrhs == 5) {
        return;
    }

    if (!mxIsChar(prhs[6])) {
        raiseValueError("", 167);
    }
    int userChannel = 0;
    bool channelReadable = readInteger(prhs[5], &userChannel);
    int condition = matchWord(prhs[6], conditionWords, 2);
    settings.triggerLevel = readNumber(prhs[7]);
    settings.triggerSource = 2;

    int triggerChannel = deviceChannelOf(channelReadable, userChannel);
    if (triggerChannel < 0) {
        raiseFunctionError("", 189);
    }
    settings.triggerChannel = triggerChannel;
    if (condition < 0) {
        raiseValueError("Valid values for TriggerCondition are: rising and falling", 198);
    }
    settings.triggerCondition = condition;
    if (!within(settings.triggerLevel, -25.0, 25.0)) {
        raiseValueError("", 203);
    }
}

void checkIn(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    if (nrhs != 2) {
        raiseArgumentError("", 211);
    }
    int readMode = 0;
    bool readable = readInteger(prhs[1], &readMode);
    if (!readable || !(readMode == 1 || readMode == 2 || readMode == 12)) {
        raiseValueError("", 219);
    }
    if (readMode == 12 && nlhs != 2) {
        raiseArgumentError("Wrong number of left hand side arguments", 222);
    }
    if (readMode != 12 && nlhs > 1) {
        raiseArgumentError("Wrong number of left hand side arguments", 225);
    }
    request->readMode = readMode;
}

void runConfigure(int, const Request& request, mxArray*[]) {
    restoreSettingsAfterStream();
    configureCommand(request.settings);
}

void runIn(int, const Request& request, mxArray* plhs[]) {
    restoreSettingsAfterStream();
    readSamples(request.readMode, plhs);
}

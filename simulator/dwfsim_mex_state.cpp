// The dwfsim MEX's state struct: DwfsimState as a struct of doubles for scripts.
#include "simulator/dwfsim_mex.h"
#include "simulator/dwfsim_mex_values.h"

#include <cmath>

namespace {

// A 4-by-4 matrix of [channel][node] values, channels down the rows.
mxArray* table(const double (&values)[4][4]) {
    // The new matrix belongs to whoever receives it. Here that is the struct field it is stored
    // in, and destroying the struct frees it.
    mxArray* array = mxCreateDoubleMatrix(4, 4, mxREAL);
    double* data = mxGetPr(array);
    for (int channel = 0; channel < 4; ++channel) {
        for (int node = 0; node < 4; ++node) {
            // MATLAB stores a matrix column by column, so the node picks the column and the
            // channel the row within it. values[1][2] goes to data[2 * 4 + 1], which is data[9],
            // and a script reads it as element (2,3). Swapping the two indices would silently
            // transpose the table.
            data[node * 4 + channel] = values[channel][node];
        }
    }
    return array;
}

// The generator's word for the carrier's function code.
const char* shapeWord(unsigned char function) {
    // The position in this list is the function code, so the order must not change. The array is
    // local, but the words are string literals, so the returned pointer stays valid after the
    // call.
    const char* words[] = {"dc", "sine", "square", "triangle", "rampup", "rampdown", "noise"};
    // The code is unsigned, so the upper bound is the only check the lookup needs.
    if (function <= 6) {
        return words[function];
    }
    // Codes 7 to 29 and those above 31 have no word of their own and come out as "other".
    return function == 30 ? "custom" : function == 31 ? "play" : "other";
}

// Whole periods of a burst on the carrier, 0 without end.
double burstCycles(const DwfsimOutputState& output) {
    // A run length or a repeat count of zero or less means the output does not stop by itself.
    // This test comes first so that such a value never enters the product.
    if (output.runSeconds <= 0 || output.repeat <= 0) {
        return 0;
    }
    // The periods of one run are rounded before they are multiplied by the repeats. At 1000 Hz,
    // 0.005 s repeated 3 times gives 5 * 3 = 15. A run of 0.0014 s counts as 1 period, so 3
    // repeats give 3, where rounding last would give 4.
    return std::round(output.runSeconds * output.frequency[0]) * output.repeat;
}

// Builds a 1-by-2 struct array with one element for each generator channel, which
// createStateStruct nests under "output". A new field needs its name in the list and a mxSetField
// call with the same spelling. A name that is listed but not set reads as empty in MATLAB.
mxArray* outputStructs(const DwfsimOutputState (&outputs)[2]) {
    const char* fields[] = {"nodeEnabled", "function", "frequency",     "amplitude",
                            "offset",      "repeat",   "started",       "level",
                            "shape",       "symmetry", "phase",         "cycles",
                            "runSeconds",  "idle",     "customSamples", "running"};
    mxArray* array = mxCreateStructMatrix(1, 2, sizeof fields / sizeof fields[0], fields);
    for (mwIndex i = 0; i < 2; ++i) {
        const DwfsimOutputState& output = outputs[i];
        // The rows hold one value per node, with the carrier first. The count of 3 is passed by
        // hand and row does not check it, so it must not exceed the length of the array.
        mxSetField(array, i, "nodeEnabled", row(output.nodeEnabled, 3));
        mxSetField(array, i, "function", row(output.function, 3));
        mxSetField(array, i, "frequency", row(output.frequency, 3));
        mxSetField(array, i, "amplitude", row(output.amplitude, 3));
        mxSetField(array, i, "offset", row(output.offset, 3));
        mxSetField(array, i, "repeat", scalar(output.repeat));
        mxSetField(array, i, "started", scalar(output.started));
        mxSetField(array, i, "level", scalar(output.level));
        // The carrier's waveform, as "wave" sets it.
        mxSetField(array, i, "shape", mxCreateString(shapeWord(output.function[0])));
        // Symmetry and phase are given for the carrier alone, as scalars, unlike the settings
        // above that list all three nodes.
        mxSetField(array, i, "symmetry", scalar(output.symmetry[0]));
        mxSetField(array, i, "phase", scalar(output.phase[0]));
        // This field is worked out here from the run length, the carrier's frequency and the
        // repeats.
        mxSetField(array, i, "cycles", scalar(burstCycles(output)));
        mxSetField(array, i, "runSeconds", scalar(output.runSeconds));
        mxSetField(array, i, "idle", scalar(output.idle));
        mxSetField(array, i, "customSamples", scalar(output.customSamples));
        mxSetField(array, i, "running", scalar(output.running));
    }
    return array;
}

} // namespace

// Copies the state into a new 1-by-1 struct that keeps no pointer into the argument, so the caller
// may reuse or drop its DwfsimState afterwards. Numbers arrive in MATLAB as doubles whatever their
// C++ type. Scripts address the fields by these names, so renaming one breaks them.
mxArray* createStateStruct(const DwfsimState& state) {
    const char* fields[] = {"attachedDevices",
                            "openHandle",
                            "openDevice",
                            "openConfiguration",
                            "autoConfigure",
                            "inputEnabled",
                            "filter",
                            "range",
                            "offset",
                            "frequency",
                            "bufferSize",
                            "maxBuffer",
                            "acquisitionMode",
                            "recordLength",
                            "triggerSource",
                            "triggerAutoTimeout",
                            "triggerHoldOff",
                            "triggerType",
                            "triggerChannel",
                            "triggerCondition",
                            "triggerLevel",
                            "triggerHysteresis",
                            "output",
                            "analogIOEnabled",
                            "analogIONode",
                            "analogIOReading",
                            "analogIOChannels",
                            "analogIONodeCount",
                            "acquisitionState",
                            "clock",
                            "signalShape",
                            "signalAmplitude",
                            "signalFrequency",
                            "signalOffset",
                            "noiseSigma",
                            "transferLimit",
                            "corruptChunk",
                            "scriptedChunks",
                            "pace"};
    // The field count is taken from the list itself, so adding a name needs no other number
    // changed.
    mxArray* s = mxCreateStructMatrix(1, 1, sizeof fields / sizeof fields[0], fields);
    // mxSetField takes over the array it is given without copying it, so each value must be
    // freshly created and stored in one place only.
    mxSetField(s, 0, "attachedDevices", scalar(state.attachedDevices));
    mxSetField(s, 0, "openHandle", scalar(state.openHandle));
    mxSetField(s, 0, "openDevice", scalar(state.openDevice));
    mxSetField(s, 0, "openConfiguration", scalar(state.openConfiguration));
    mxSetField(s, 0, "autoConfigure", scalar(state.autoConfigure));
    // Settings held per input channel become 1-by-2 rows, where MATLAB's element 1 is channel 0.
    mxSetField(s, 0, "inputEnabled", row(state.inputEnabled, 2));
    mxSetField(s, 0, "filter", row(state.filter, 2));
    mxSetField(s, 0, "range", row(state.range, 2));
    mxSetField(s, 0, "offset", row(state.offset, 2));
    mxSetField(s, 0, "frequency", scalar(state.frequency));
    mxSetField(s, 0, "bufferSize", scalar(state.bufferSize));
    mxSetField(s, 0, "maxBuffer", scalar(state.maxBuffer));
    mxSetField(s, 0, "acquisitionMode", scalar(state.acquisitionMode));
    mxSetField(s, 0, "recordLength", scalar(state.recordLength));
    mxSetField(s, 0, "triggerSource", scalar(state.triggerSource));
    mxSetField(s, 0, "triggerAutoTimeout", scalar(state.triggerAutoTimeout));
    mxSetField(s, 0, "triggerHoldOff", scalar(state.triggerHoldOff));
    mxSetField(s, 0, "triggerType", scalar(state.triggerType));
    mxSetField(s, 0, "triggerChannel", scalar(state.triggerChannel));
    mxSetField(s, 0, "triggerCondition", scalar(state.triggerCondition));
    mxSetField(s, 0, "triggerLevel", scalar(state.triggerLevel));
    mxSetField(s, 0, "triggerHysteresis", scalar(state.triggerHysteresis));
    // Scripts reach the nested array as, for example, output(2).frequency(1), the carrier's
    // frequency on the second generator channel.
    mxSetField(s, 0, "output", outputStructs(state.output));
    mxSetField(s, 0, "analogIOEnabled", scalar(state.analogIOEnabled));
    // Both tables are 4-by-4 whatever analogIOChannels and analogIONodeCount say, so a script
    // needs those two fields to tell which cells are in use.
    mxSetField(s, 0, "analogIONode", table(state.analogIONode));
    mxSetField(s, 0, "analogIOReading", table(state.analogIOReading));
    mxSetField(s, 0, "analogIOChannels", scalar(state.analogIOChannels));
    mxSetField(s, 0, "analogIONodeCount", row(state.analogIONodeCount, 4));
    mxSetField(s, 0, "acquisitionState", scalar(state.acquisitionState));
    mxSetField(s, 0, "clock", scalar(state.clock));
    mxSetField(s, 0, "signalShape", row(state.signalShape, 2));
    mxSetField(s, 0, "signalAmplitude", row(state.signalAmplitude, 2));
    mxSetField(s, 0, "signalFrequency", row(state.signalFrequency, 2));
    mxSetField(s, 0, "signalOffset", row(state.signalOffset, 2));
    mxSetField(s, 0, "noiseSigma", scalar(state.noiseSigma));
    mxSetField(s, 0, "transferLimit", scalar(state.transferLimit));
    mxSetField(s, 0, "corruptChunk", scalar(state.corruptChunk));
    mxSetField(s, 0, "scriptedChunks", scalar(state.scriptedChunks));
    mxSetField(s, 0, "pace", scalar(state.pace));
    return s;
}

// Returns a column of structs, one for each simulated device, plugged in or not. It makes two
// passes, because the struct array's size must be known before it is filled.
mxArray* createDeviceStates() {
    int count = 0;
    DwfsimDeviceInfo info;
    // Device numbers start at 1 and the first one refused ends the count. With 3 devices, the
    // calls for 1, 2 and 3 succeed, the call for 4 stops the loop and count is 3. With no device
    // the result is an empty 0-by-1 array.
    while (dwfsimGetDeviceInfo(count + 1, &info) == 1) {
        ++count;
    }
    const char* fields[] = {"index", "name", "serial",        "plugged",
                            "busy",  "open", "configuration", "state"};
    mxArray* array = mxCreateStructMatrix(static_cast<mwSize>(count), 1,
                                          sizeof fields / sizeof fields[0], fields);
    for (int k = 1; k <= count; ++k) {
        // The simulator and the "index" field count from 1, while mxSetField counts elements from
        // 0.
        mwIndex element = static_cast<mwIndex>(k - 1);
        DwfsimState state;
        // The counting loop reused one info for all devices, so each device's record is read again
        // here.
        dwfsimGetDeviceInfo(k, &info);
        dwfsimGetDeviceState(k, &state);
        mxSetField(array, element, "index", scalar(k));
        mxSetField(array, element, "name", mxCreateString(info.name));
        mxSetField(array, element, "serial", mxCreateString(info.serial));
        mxSetField(array, element, "plugged", mxCreateLogicalScalar(info.plugged != 0));
        mxSetField(array, element, "busy", mxCreateLogicalScalar(info.busy != 0));
        // A handle of 0 stands for a device that is not open.
        mxSetField(array, element, "open", mxCreateLogicalScalar(info.handle != 0));
        mxSetField(array, element, "configuration", scalar(info.configuration));
        mxSetField(array, element, "state", createStateStruct(state));
    }
    return array;
}

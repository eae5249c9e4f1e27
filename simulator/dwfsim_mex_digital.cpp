// The dwfsim MEX's digital words: dwire (jumpers), dsignal (outside signals) and the digital
// field of dwfsim('state').
#include "simulator/dwfsim_mex_digital.h"

#include "simulator/control.h"
#include "simulator/dwfsim_mex_values.h"

namespace {

// A 1-by-16 logical row of a mask, element k + 1 for DIO k.
mxArray* pinRow(unsigned int mask) {
    // Mask 5 (bits 0 and 2) gives true in elements 1 and 3 and false elsewhere; bits above 15 are
    // ignored.
    mxArray* array = mxCreateLogicalMatrix(1, 16);
    mxLogical* data = mxGetLogicals(array);
    for (int pin = 0; pin < 16; ++pin) {
        data[pin] = (mask >> pin) & 1u;
    }
    return array;
}

// The driver code is the index into the words, so their order must follow the simulator's codes. A
// code outside 0 to 3 gives "other" and never reads past the array.
const char* driverWord(int driver) {
    const char* words[] = {"input", "dio", "pattern", "protocol"};
    return driver >= 0 && driver < 4 ? words[driver] : "other";
}

mxArray* patternStructs(const DwfsimDigitalState& state) {
    // These names must match those in the mxSetField calls below: a value set under a name missing
    // here would not appear in the struct. The field count comes from sizeof, so a name can be
    // added without changing a number.
    const char* fields[] = {"enabled",         "type",        "output",     "idle",
                            "divider",         "dividerInit", "counterLow", "counterHigh",
                            "counterInitHigh", "counterInit", "bits",       "frequency"};
    mxArray* array = mxCreateStructMatrix(1, 16, sizeof fields / sizeof fields[0], fields);
    for (mwIndex pin = 0; pin < 16; ++pin) {
        // The struct array is indexed from 0 here but from 1 in a script, so DIO 3 is element 4
        // there.
        const DwfsimPatternChannel& channel = state.pattern[pin];
        mxSetField(array, pin, "enabled", scalar(channel.enabled));
        mxSetField(array, pin, "type", scalar(channel.type));
        mxSetField(array, pin, "output", scalar(channel.output));
        mxSetField(array, pin, "idle", scalar(channel.idle));
        mxSetField(array, pin, "divider", scalar(channel.divider));
        mxSetField(array, pin, "dividerInit", scalar(channel.dividerInit));
        mxSetField(array, pin, "counterLow", scalar(channel.counterLow));
        mxSetField(array, pin, "counterHigh", scalar(channel.counterHigh));
        mxSetField(array, pin, "counterInitHigh", scalar(channel.counterInitHigh));
        mxSetField(array, pin, "counterInit", scalar(channel.counterInit));
        mxSetField(array, pin, "bits", scalar(channel.bits));
        mxSetField(array, pin, "frequency", scalar(channel.frequency));
    }
    return array;
}

// Like patternStructs, this creates the struct from a list of names and then fills it by name, so
// the order of the calls does not matter; the order of the list is the order in which a script
// sees the fields.
mxArray* logicStruct(const DwfsimDigitalState& state) {
    const char* fields[] = {"divider",   "rate",        "sampleFormat",  "bufferSize",
                            "maxBuffer", "mode",        "triggerSource", "triggerPosition",
                            "prefill",   "autoTimeout", "levelLow",      "levelHigh",
                            "edgeRise",  "edgeFall",    "state"};
    mxArray* s = mxCreateStructMatrix(1, 1, sizeof fields / sizeof fields[0], fields);
    mxSetField(s, 0, "divider", scalar(state.logicDivider));
    mxSetField(s, 0, "rate", scalar(state.logicRate));
    mxSetField(s, 0, "sampleFormat", scalar(state.logicSampleFormat));
    mxSetField(s, 0, "bufferSize", scalar(state.logicBufferSize));
    mxSetField(s, 0, "maxBuffer", scalar(state.logicMaxBuffer));
    mxSetField(s, 0, "mode", scalar(state.logicMode));
    mxSetField(s, 0, "triggerSource", scalar(state.logicTriggerSource));
    mxSetField(s, 0, "triggerPosition", scalar(state.logicTriggerPosition));
    mxSetField(s, 0, "prefill", scalar(state.logicPrefill));
    mxSetField(s, 0, "autoTimeout", scalar(state.logicAutoTimeout));
    // The two level and two edge conditions are masks with one bit per pin, so they become logical
    // rows instead of single numbers.
    mxSetField(s, 0, "levelLow", pinRow(state.logicLevelLow));
    mxSetField(s, 0, "levelHigh", pinRow(state.logicLevelHigh));
    mxSetField(s, 0, "edgeRise", pinRow(state.logicEdgeRise));
    mxSetField(s, 0, "edgeFall", pinRow(state.logicEdgeFall));
    mxSetField(s, 0, "state", scalar(state.logicState));
    return s;
}

} // namespace

const char* digitalWireCommand(int count, const mxArray* args[]) {
    int from = 0, to = 0;
    // With no arguments the command removes jumpers, so this comes before any access to args.
    if (count == 0) {
        dwfsimDigitalUnwire();
        return nullptr;
    }
    // The count is tested first, so args[2] is read only when it exists. A third argument other
    // than 'both' leaves both false, and the count of 3 is then refused below.
    bool both = count == 3 && isWord(args[2], "both");
    // A pin wired to itself is refused here, for one-way and two-way wires alike, before the
    // simulator is called.
    if ((count != 2 && !both) || !readInteger(args[0], 0, 15, &from) ||
        !readInteger(args[1], 0, 15, &to) || from == to) {
        return "dwfsim('dwire', from, to): from and to are two different pins from 0 to 15; "
               "dwfsim('dwire', a, b, 'both') wires two pins both ways; dwfsim('dwire') "
               "removes every jumper.";
    }
    // The two-way form returns here, so the message about loops below concerns one-way jumpers
    // only.
    if (both) {
        dwfsimDigitalWireBoth(from, to);
        return nullptr;
    }
    // The pins have already been checked as different and in range, so a refusal at this point is
    // reported as a loop and not with the general usage text.
    if (dwfsimDigitalWire(from, to) != 1) {
        return "dwfsim('dwire', from, to): that jumper would close a loop of jumpers; a pin "
               "cannot see its own drivers through other pins.";
    }
    return nullptr;
}

const char* digitalSignalCommand(int count, const mxArray* args[]) {
    const char* usage = "dwfsim('dsignal', pin, 'clock', frequency, duty): pin 0 to 15, "
                        "frequency in Hz above 0 and up to 50e6, duty in percent above 0 and "
                        "below 100; dwfsim('dsignal', pin, 'off') removes it, dwfsim('dsignal') "
                        "removes every one.";
    int pin = 0;
    double frequency = 0, duty = 0;
    if (count == 0) {
        // -1 means every pin. A script cannot pass it itself, since the pin argument is accepted
        // only from 0 to 15.
        dwfsimDigitalSignalOff(-1);
        return nullptr;
    }
    // 'off' takes exactly a pin and the word. With further arguments the call goes on to the clock
    // form, where isWord refuses it.
    if (count == 2 && readInteger(args[0], 0, 15, &pin) && isWord(args[1], "off")) {
        dwfsimDigitalSignalOff(pin);
        return nullptr;
    }
    // Each read runs only if the ones before it succeeded, so the values are complete when read is
    // true. The limits on frequency and duty are not tested here but by dwfsimDigitalSignal.
    bool read = count == 4 && readInteger(args[0], 0, 15, &pin) && isWord(args[1], "clock") &&
                readNumber(args[2], &frequency) && readNumber(args[3], &duty);
    // The && binds tighter than the ?:, so the whole test decides between null and the usage text.
    // A clock that was read but refused, such as one with a duty out of range, gives the same
    // message as a malformed call.
    return read && dwfsimDigitalSignal(pin, frequency, duty) == 1 ? nullptr : usage;
}

mxArray* createDigitalStateStruct() {
    DwfsimDigitalState state;
    // The state is fetched once, and all fields below, the nested pattern and logic structs
    // included, are built from this one copy, so they describe the same moment.
    dwfsimGetDigitalState(&state);
    const char* fields[] = {"levels",        "driver",          "dioEnable",  "dioOutput",
                            "jumperFrom",    "signalFrequency", "signalDuty", "pullUps",
                            "patternState",  "patternTrigger",  "patternRun", "patternWait",
                            "patternRepeat", "pattern",         "logic"};
    mxArray* s = mxCreateStructMatrix(1, 1, sizeof fields / sizeof fields[0], fields);
    mxSetField(s, 0, "levels", pinRow(state.levels));
    // The drivers are words of different lengths, so they go into a cell, one element per pin; the
    // cell then passes to the struct, which owns it.
    mxArray* drivers = mxCreateCellMatrix(1, 16);
    for (mwIndex pin = 0; pin < 16; ++pin) {
        mxSetCell(drivers, pin, mxCreateString(driverWord(state.driver[pin])));
    }
    mxSetField(s, 0, "driver", drivers);
    mxSetField(s, 0, "dioEnable", pinRow(state.dioEnable));
    mxSetField(s, 0, "dioOutput", pinRow(state.dioOutput));
    // These three have a value per pin and not a bit per pin, so they use row with the length 16
    // where the masks use pinRow.
    mxSetField(s, 0, "jumperFrom", row(state.jumperFrom, 16));
    mxSetField(s, 0, "signalFrequency", row(state.signalFrequency, 16));
    mxSetField(s, 0, "signalDuty", row(state.signalDuty, 16));
    mxSetField(s, 0, "pullUps", pinRow(state.pullUps));
    mxSetField(s, 0, "patternState", scalar(state.patternState));
    mxSetField(s, 0, "patternTrigger", scalar(state.patternTriggerSource));
    mxSetField(s, 0, "patternRun", scalar(state.patternRunSeconds));
    mxSetField(s, 0, "patternWait", scalar(state.patternWaitSeconds));
    mxSetField(s, 0, "patternRepeat", scalar(state.patternRepeat));
    mxSetField(s, 0, "pattern", patternStructs(state));
    mxSetField(s, 0, "logic", logicStruct(state));
    return s;
}

// The dwfsim MEX: the simulated instrument's control interface for Octave and MATLAB scripts,
// one command word per control operation.
#include "simulator/dwfsim_mex.h"
#include "simulator/dwfsim_mex_digital.h"
#include "simulator/dwfsim_mex_values.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The text of a char row argument, cut to size bytes with its NUL; false for anything else.
// The host's copy is released at once.
bool readText(const mxArray* argument, char* text, size_t size) {
    // An empty char array has no more than one row, so it passes this test; a char matrix of
    // several rows is refused because it has no single text.
    if (!mxIsChar(argument) || mxGetM(argument) > 1) {
        return false;
    }
    // The host allocates this copy, and the function owns it until mxFree below; both later exits
    // depend on that order.
    char* hostText = mxArrayToString(argument);
    if (!hostText) {
        return false;
    }
    // snprintf cuts and terminates, so a text that is too long still counts as read. With the
    // 32-byte command buffer, a longer word keeps its first 31 characters and then matches no
    // command.
    snprintf(text, size, "%s", hostText);
    mxFree(hostText);
    return true;
}

// The shape code of a signal word, or -1.
int shapeByName(const char* name) {
    // The position in this list is the code handed to dwfsimSetSignal: 'none' gives 0, 'sine'
    // gives 2. The order must therefore follow the simulator's shape codes, and the loop bound
    // must follow the list's length.
    const char* names[] = {"none", "dc", "sine", "square", "triangle"};
    for (int shape = 0; shape < 5; ++shape) {
        if (strcmp(name, names[shape]) == 0) {
            return shape;
        }
    }
    return -1;
}

// Builds a column cell with one log line per element, in the log's own order; an empty log gives a
// 0-by-1 cell. Each string belongs to the cell once set, so nothing is freed here.
mxArray* createLogCell() {
    int count = dwfsimLogCount();
    mxArray* cell = mxCreateCellMatrix(static_cast<mwSize>(count), 1);
    for (int i = 0; i < count; ++i) {
        mxSetCell(cell, static_cast<mwIndex>(i), mxCreateString(dwfsimLogLine(i)));
    }
    return cell;
}

// dwfsim('chunks', [available lost corrupted; ...]); an empty matrix returns to the model.
const char* setChunks(const mxArray* matrix) {
    const char* usage = "dwfsim('chunks', rows): rows is an N-by-3 matrix of whole numbers "
                        "[available lost corrupted], or [] for the FIFO model.";
    // The type is checked before any data is touched, since mxGetPr below is read as real doubles.
    if (!mxIsDouble(matrix) || mxIsComplex(matrix)) {
        return usage;
    }
    size_t rows = mxGetM(matrix);
    // The empty matrix is handled before the column check, because [] is 0-by-0 and would
    // otherwise be refused for not having three columns.
    if (mxGetNumberOfElements(matrix) == 0) {
        dwfsimSetRecordChunks(nullptr, 0);
        return nullptr;
    }
    // The row limit also keeps the cast of rows to int further down within range.
    if (mxGetN(matrix) != 3 || rows > 1000000) {
        return usage;
    }
    const double* data = mxGetPr(matrix);
    DwfsimChunk* chunks = static_cast<DwfsimChunk*>(mxCalloc(rows, sizeof(DwfsimChunk)));
    bool whole = true;
    for (size_t row = 0; row < rows; ++row) {
        // MATLAB and Octave store matrices column by column, so the element at (row, column) is
        // data[column * rows + row]. With 2 rows, the corrupted count of the second row is data[2
        // * 2 + 1], the sixth number. The order of these pointers is the order of the matrix's
        // columns.
        int* fields[] = {&chunks[row].available, &chunks[row].lost, &chunks[row].corrupted};
        for (size_t column = 0; column < 3; ++column) {
            double value = data[column * rows + row];
            // Once one value fails, whole stays false for the rest of the loop, and the remaining
            // fields are filled with 0. NaN fails the comparison with its floor, Inf fails the
            // upper limit, and 1e9 still fits an int, so the cast is made only for values it can
            // hold.
            whole = whole && value == std::floor(value) && value >= 0 && value <= 1e9;
            *fields[column] = whole ? static_cast<int>(value) : 0;
        }
    }
    // The short circuit keeps a matrix with a bad value from reaching the simulator at all. The
    // array is released on both outcomes before the result is returned.
    bool accepted = whole && dwfsimSetRecordChunks(chunks, static_cast<int>(rows)) == 1;
    mxFree(chunks);
    return accepted ? nullptr : usage;
}

// Runs one command; returns null, or the usage message to raise.
const char* runCommand(const char* command, int nrhs, const mxArray* prhs[], mxArray* plhs[]) {
    // Here count leaves out the command word, and args starts after it, so args[0] is the
    // command's first argument. The helpers called below get the same pair.
    int count = nrhs - 1;
    const mxArray** args = prhs + 1;
    // These are shared by the branches; a branch may use one only after its read has succeeded,
    // which the order of the tests in each condition ensures.
    int a = 0, b = 0;
    double x = 0, y = 0, z = 0;

    // The argument count is part of the match for the commands without arguments. dwfsim('reset',
    // 1) therefore matches no branch and ends at the message about unknown commands.
    if (strcmp(command, "reset") == 0 && count == 0) {
        dwfsimReset();
    } else if (strcmp(command, "unplug") == 0 && count == 0) {
        dwfsimUnplug();
    } else if (strcmp(command, "plug") == 0 && count == 0) {
        dwfsimPlug();
    } else if (strcmp(command, "unplug") == 0 || strcmp(command, "plug") == 0) {
        // The forms without a number were taken by the branches above, so at least one argument is
        // present here. Both words share one check and differ in the call made and the message.
        bool unplug = strcmp(command, "unplug") == 0;
        // The tests run left to right: the count protects args[0], and the device call is made
        // only with a number that was read. A number from 1 to 8 with no attached device is
        // refused by that call.
        if (count != 1 || !readInteger(args[0], 1, 8, &a) ||
            (unplug ? dwfsimUnplugDevice(a) : dwfsimPlugDevice(a)) != 1) {
            return unplug ? "dwfsim('unplug'[, k]): k is an attached device's number, from 1."
                          : "dwfsim('plug'[, k]): k is an attached device's number, from 1.";
        }
    } else if (strcmp(command, "busy") == 0) {
        // Any nonzero number marks the device as busy; 0 frees it.
        if (count != 2 || !readInteger(args[0], 1, 8, &a) || !readNumber(args[1], &x) ||
            dwfsimSetBusy(a, x != 0) != 1) {
            return "dwfsim('busy', k, tf): k is an attached device's number, from 1; tf true "
                   "when another program holds it.";
        }
    } else if (strcmp(command, "version") == 0 && count == 0) {
        // The host provides room for plhs[0] even when the script asks for no output, so it can be
        // set without looking at the output count.
        plhs[0] = mxCreateString(dwfsimLibraryVersion());
    } else if (strcmp(command, "help") == 0 && count == 0) {
        printCallHelp();
    } else if (strcmp(command, "clearlog") == 0 && count == 0) {
        dwfsimClearLog();
    } else if (strcmp(command, "log") == 0 && count == 0) {
        plhs[0] = createLogCell();
    } else if (strcmp(command, "state") == 0 && count == 0) {
        DwfsimState state;
        dwfsimGetState(&state);
        plhs[0] = createStateStruct(state);
        // mxSetField fills only a field that exists, so each extra field is added to the struct
        // first.
        mxAddField(plhs[0], "devices");
        mxSetField(plhs[0], 0, "devices", createDeviceStates());
        mxAddField(plhs[0], "digital");
        mxSetField(plhs[0], 0, "digital", createDigitalStateStruct());
    } else if (strcmp(command, "devices") == 0) {
        if (count != 1 || !readInteger(args[0], 0, 8, &a)) {
            return "dwfsim('devices', n): n is a whole number from 0 to 8.";
        }
        dwfsimSetDeviceCount(a);
    } else if (strcmp(command, "fail") == 0) {
        // readText cuts to these sizes: the name keeps up to 63 characters and the error text up
        // to 599.
        char name[64], text[600];
        // dwfsimFail stands last in the condition, so the failure is registered only when all four
        // arguments have been read; its own refusal leads to the same message.
        if (count != 4 || !readText(args[0], name, sizeof name) ||
            !readInteger(args[1], 1, 1 << 30, &a) ||
            !readInteger(args[2], -(1 << 30), 1 << 30, &b) ||
            !readText(args[3], text, sizeof text) || dwfsimFail(name, a, b, text) != 1) {
            return "dwfsim('fail', name, nth, code, text): name is an FDwf operation, nth a "
                   "whole number from 1, code a whole number, text a char row.";
        }
    } else if (strcmp(command, "unplugafter") == 0) {
        char name[64];
        if (count != 2 || !readText(args[0], name, sizeof name) ||
            !readInteger(args[1], 1, 1 << 30, &a) || dwfsimUnplugAfter(name, a) != 1) {
            return "dwfsim('unplugafter', name, nth): name is an FDwf operation, nth a whole "
                   "number from 1.";
        }
    } else if (strcmp(command, "buffer") == 0) {
        if (count != 1 || !readInteger(args[0], 1, 1 << 20, &a)) {
            return "dwfsim('buffer', n): n is a whole number from 1 to 1048576.";
        }
        dwfsimSetMaxBuffer(a);
    } else if (strcmp(command, "signal") == 0) {
        char shape[16];
        // This condition also sets b to the shape's code; an unknown word gives -1 and makes read
        // false.
        bool read = count >= 2 && readInteger(args[0], 0, 1, &a) &&
                    readText(args[1], shape, sizeof shape) && (b = shapeByName(shape)) >= 0;
        // 'none' takes exactly a channel and a shape, while the full form takes all five
        // arguments. ('signal', 0, 'sine') has a known shape but is neither form, so it is
        // refused.
        bool none = read && b == DWFSIM_SIGNAL_NONE && count == 2;
        bool full = read && count == 5 && readNumber(args[2], &x) && readNumber(args[3], &y) &&
                    readNumber(args[4], &z);
        // In the full form the signal is set by the call inside this condition. The short 'none'
        // form skips that call and is carried out just below.
        if (!(none || (full && dwfsimSetSignal(a, b, x, y, z) == 1))) {
            return "dwfsim('signal', channel, shape, amplitude, frequency, offset): channel 0 "
                   "or 1, shape 'dc', 'sine', 'square', 'triangle' or 'none', frequency >= 0.";
        }
        if (none) {
            dwfsimSetSignal(a, DWFSIM_SIGNAL_NONE, 0, 0, 0);
        }
    } else if (strcmp(command, "wire") == 0) {
        // scopegate's numbering: input and output 1 are device index 1, 2 are index 0.
        bool read = count == 3 && readInteger(args[0], 1, 2, &a) &&
                    readInteger(args[1], 0, 2, &b) && mxIsDouble(args[2]) &&
                    !mxIsComplex(args[2]) && mxGetNumberOfElements(args[2]) == 1;
        // mxGetScalar passes Inf on as it is, which this command needs for a direct wire. Without
        // a successful read there may be no third argument, hence the 0.
        x = read ? mxGetScalar(args[2]) : 0;
        // Turns the script's numbers into device indices: 1 becomes 1 and 2 becomes 0, with output
        // 0 becoming -1 for no wire. dwfsim('wire', 1, 2, Inf) thus calls dwfsimSetWire(1, 0,
        // Inf).
        int input = a == 1 ? 1 : 0;
        int output = b == 0 ? -1 : b == 1 ? 1 : 0;
        if (!read || dwfsimSetWire(input, output, x) != 1) {
            return "dwfsim('wire', input, output, cutoff): input 1 or 2 sees output 1 or 2 (0: "
                   "none) through a first-order low-pass of cutoff Hz above 0 (Inf: directly), "
                   "channels numbered as scopegate numbers them.";
        }
    } else if (strcmp(command, "noise") == 0) {
        // The seed is held as a double so that its range and wholeness can be checked before the
        // cast; 4294967295 is the largest 32-bit unsigned value. Left out, the seed is 1, so
        // repeated calls pass the same one.
        double seed = 1;
        bool read = (count == 1 || count == 2) && readNumber(args[0], &x) &&
                    (count == 1 || readNumber(args[1], &seed)) && seed >= 0 &&
                    seed <= 4294967295.0 && seed == std::floor(seed);
        if (!read || dwfsimSetNoise(x, static_cast<unsigned int>(seed)) != 1) {
            return "dwfsim('noise', sigma[, seed]): sigma >= 0 volts, seed a whole number.";
        }
    } else if (strcmp(command, "gain") == 0) {
        if (count != 2 || !readInteger(args[0], 0, 1, &a) || !readNumber(args[1], &x) ||
            dwfsimSetInputGain(a, x) != 1) {
            return "dwfsim('gain', channel, factor): channel 0 or 1, factor above 0.";
        }
    } else if (strcmp(command, "triggerfault") == 0) {
        if (count != 2 || !readInteger(args[0], 0, 1000000, &a) || !readNumber(args[1], &x) ||
            dwfsimSetTriggerFault(a, x) != 1) {
            return "dwfsim('triggerfault', lateSamples, levelError): lateSamples a whole number "
                   "from 0 to 1000000, levelError in volts.";
        }
    } else if (strcmp(command, "bandwidth") == 0) {
        // Only the reading is checked here; whether the number is in range is decided by the
        // setter, and any result but 1 raises the message.
        if (count != 1 || !readNumber(args[0], &x) || dwfsimSetTransferLimit(x) != 1) {
            return "dwfsim('bandwidth', samplesPerSecond): a number above 0.";
        }
    } else if (strcmp(command, "pace") == 0) {
        if (count != 1 || !readNumber(args[0], &x) || dwfsimSetPace(x) != 1) {
            return "dwfsim('pace', factor): virtual seconds per wall-clock second, 1 for real "
                   "time, 0 to let the clock run free.";
        }
    } else if (strcmp(command, "corrupt") == 0) {
        if (count != 1 || !readInteger(args[0], 0, 1 << 30, &a)) {
            return "dwfsim('corrupt', chunk): chunk is a whole number from 1, or 0 for none.";
        }
        dwfsimCorruptChunk(a);
    } else if (strcmp(command, "chunks") == 0) {
        if (count != 1) {
            return "dwfsim('chunks', rows): one N-by-3 matrix.";
        }
        return setChunks(args[0]);
    } else if (strcmp(command, "aiochannels") == 0) {
        if (count != 1 || !readInteger(args[0], 0, 16, &a)) {
            return "dwfsim('aiochannels', n): n is a whole number from 0 to 16.";
        }
        dwfsimSetAnalogIOChannels(a);
    } else if (strcmp(command, "aionodes") == 0) {
        // The limits 0 to 3 and 0 to 4 are common to all channels; the channel's own node count is
        // enforced by dwfsimSetAnalogIONodeCount.
        if (count != 2 || !readInteger(args[0], 0, 3, &a) || !readInteger(args[1], 0, 4, &b) ||
            dwfsimSetAnalogIONodeCount(a, b) != 1) {
            return "dwfsim('aionodes', channel, nodes): channel 0 to 3, nodes up to its count.";
        }
    } else if (strcmp(command, "reading") == 0) {
        if (count != 3 || !readInteger(args[0], 0, 3, &a) || !readInteger(args[1], 0, 3, &b) ||
            !readNumber(args[2], &x) || dwfsimSetAnalogIOReading(a, b, x) != 1) {
            return "dwfsim('reading', channel, node, value): a node of the channel and a "
                   "finite value.";
        }
    } else if (strcmp(command, "fault") == 0) {
        return setInstrumentFault(count, args);
    } else if (strcmp(command, "dwire") == 0) {
        return digitalWireCommand(count, args);
    } else if (strcmp(command, "dsignal") == 0) {
        return digitalSignalCommand(count, args);
    } else if (isProtocolControl(command)) {
        // plhs is passed on because the 'memory' forms of these commands return an output.
        return runProtocolControl(command, count, args, plhs);
    } else {
        // The list in this message is kept by hand, so a new command has to be added here too.
        return "unknown command or wrong number of arguments; the commands are reset, "
               "unplug, plug, busy, unplugafter, devices, fail, log, clearlog, buffer, state, "
               "signal, noise, gain, triggerfault, wire, bandwidth, pace, corrupt, chunks, "
               "aiochannels, aionodes, reading, fault, version, help, dwire, dsignal, i2cdevice, "
               "spidevice, uartdevice, protocolfault.";
    }
    return nullptr;
}

} // namespace

// The number of outputs asked for is ignored; a command without a result leaves plhs[0] unset.
void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char command[32];
    // nrhs is tested first because prhs[0] does not exist in a call without arguments.
    // mexErrMsgIdAndTxt does not return, so command is filled whenever the code below is reached.
    if (nrhs < 1 || !readText(prhs[0], command, sizeof command)) {
        mexErrMsgIdAndTxt("dwfsim:usage", "the first argument is a command word, "
                                          "such as 'reset'.");
    }
    const char* problem = runCommand(command, nrhs, prhs, plhs);
    // Errors are raised here, after runCommand has returned, because raising one leaves the MEX at
    // once and would skip any cleanup still due in a helper. The messages are string literals, so
    // the pointer is still valid.
    if (problem) {
        // The message goes through "%s" so that a percent sign in it would be printed and not
        // taken as a format.
        mexErrMsgIdAndTxt("dwfsim:usage", "%s", problem);
    }
}

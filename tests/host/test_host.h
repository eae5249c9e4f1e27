// The C++ test host: loads a MEX module the way MATLAB or Octave does (dlopen or LoadLibrary,
// mexFunction, exit function and dlclose or FreeLibrary at unload), builds argument arrays of every
// class, and reports what a user would see of each call: the error identifier and message, the
// console text and the results.
#pragma once

#include "mex.h"

#include <cstddef>
#include <string>
#include <vector>

// What one call of mexFunction, or one unload, showed.
struct HostOutcome {
    bool raised = false;
    std::string identifier; // of the raised error
    std::string message;    // the formatted message, byte for byte
    std::string console;    // everything printed with mexPrintf during the call
    // Every mexWarnMsgIdAndTxt of the call, in order; warnings are not console text here.
    struct Warning {
        std::string identifier;
        std::string message; // the formatted message, byte for byte
    };
    std::vector<Warning> warnings;
    // The module handed the user's interrupt back (handInterruptToHost): a real host would now
    // stop the script as on Ctrl-C, past any try/catch.
    bool interrupted = false;
    // plhs[0..max(nlhs,1)): each result's rows, columns and doubles (column order); a slot the
    // module left empty has rows = columns = 0 and present = false. Empty after an error.
    // A struct result has its field names and, element by element, each field's value
    // (element e's field f is fields[e * fieldNames.size() + f]; absent when never set).
    struct Result {
        bool present = false;
        size_t rows = 0;
        size_t columns = 0;
        mxClassID classId = mxDOUBLE_CLASS;
        std::vector<double> values; // converted to double whatever the class
        std::vector<std::string> fieldNames;
        std::vector<Result> fields;
        // A struct array's elements, one line each in element order, as
        // "field=value field=value ...": numbers with %g, logicals true or false, texts in
        // quotes, nested struct arrays as [element; element]. Empty for other classes.
        std::vector<std::string> structElements;
    };
    std::vector<Result> results;
};

// Loads the module at path (fails the process with a message when it cannot).
void hostLoad(const std::string& path);
// Runs the registered exit function (if any), then unloads; the outcome tells what it printed
// or raised.
HostOutcome hostUnload();
bool hostIsLoaded();

// Calls mexFunction with nlhs and the arguments, which the host owns and frees after the call.
HostOutcome hostCall(int nlhs, const std::vector<mxArray*>& arguments);
// Calls mexFunction with nrhs 0 and prhs null.
HostOutcome hostCallWithoutArguments(int nlhs);

// Whether mexAtExit has been called since the load, and how many times.
int hostExitRegistrations();

// The recording sleep that stands in for the operating system's: every wait, in milliseconds.
const std::vector<int>& hostSleeps();
void hostClearSleeps();

// The user's interrupt: the questions-th next userInterruptPending (1 = the very next) answers
// true, once, and takes the interrupt until the module hands it back (HostOutcome::interrupted);
// 0 disarms. A load disarms it and restarts the count of questions asked.
void hostSetInterruptAfter(int questions);
int hostInterruptQuestions();

// How the host's errors leave the module's frames: a C++ exception that the host catches (the
// default), or a longjmp to the host's frame around the call (which on Linux runs no cleanup on
// the way). A real host may do either; the outcome shows the error the same way.
enum class HostRaise { exception, longjmp };
void hostSetRaise(HostRaise way);

// Texts handed out by mxArrayToString and not yet released with mxFree.
size_t hostLiveStrings();
// Arrays created by the module or the tests and not yet freed.
size_t hostLiveArrays();

// Argument arrays.
mxArray* argDouble(double value);
mxArray* argDoubles(size_t rows, size_t columns, const std::vector<double>& values);
mxArray* argComplex(double real, double imaginary);
mxArray* argText(const std::string& text);                  // 1-by-N char
mxArray* argCharRows(const std::vector<std::string>& rows); // M-by-N char, rows of equal length
mxArray* argLogical(bool value);
mxArray* argLogicals(size_t rows, size_t columns, const std::vector<bool>& values);
mxArray* argNumber(mxClassID classId, double value); // single, int8 ... uint64, scalar
// A rows-by-columns array of single, int8 ... uint64 or logical, values in column order,
// each converted as argNumber converts one.
mxArray* argNumbers(mxClassID classId, size_t rows, size_t columns,
                    const std::vector<double>& values);
mxArray* argEmpty(mxClassID classId); // 0-by-0 of that class
mxArray* argCell();                   // 1-by-1 cell holding a double
mxArray* argStruct();                 // 1-by-1 struct with one field
mxArray* argFunctionHandle();
mxArray* argSparse(double value); // 1-by-1 sparse double

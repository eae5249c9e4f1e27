// The errors that end a call: their identifiers, message formats and the help hint.
#include "errors/errors.h"

#include "errors/undo_on_raise.h"

#include "platform/dwf.h"
#include "platform/host.h"
#include "platform/library_lock.h"

#include <cstdlib>
#include <cstring>

// The host's error routine does not return; the abort only tells the compiler so, for hosts
// whose mex.h does not declare it. Each routine first undoes what the command left half-done,
// then gives back the library's lock, which the command's work holds: the raised error leaves
// the call at once, and a stream's worker waits for the lock.
namespace {

void leaveCommand() {
    runUndosBeforeRaise();
    releaseLibraryForCommand();
}

} // namespace

void raiseArgumentError(const char* description, int position) {
    leaveCommand();
    mexErrMsgIdAndTxt("Argument:error", "Argument error: %s\nPosition: %d\n%s\n", description,
                      position, SCOPEGATE_HELP_HINT);
    std::abort();
}

void raiseValueError(const char* description, int position) {
    leaveCommand();
    mexErrMsgIdAndTxt("Value:error", "Value error: %s\nPosition: %d\n%s\n", description, position,
                      SCOPEGATE_HELP_HINT);
    std::abort();
}

void raiseFunctionError(const char* description, int position) {
    leaveCommand();
    mexErrMsgIdAndTxt("Function:error", "Function error: %s\nPosition: %d", description, position);
    std::abort();
}

void readLastLibraryError(LibraryError* error) {
    error->code = 0;
    std::memset(error->text, 0, sizeof error->text);
    FDwfGetLastError(&error->code);
    FDwfGetLastErrorMsg(error->text);
    error->text[sizeof error->text - 1] = '\0';
}

void raiseLibraryError(const LibraryError& error, int position) {
    raiseApiErrorText(error.code, error.text, position);
}

void raiseApiError(int position) {
    LibraryError error;
    readLastLibraryError(&error);
    raiseLibraryError(error, position);
}

void raiseApiErrorText(int code, const char* text, int position) {
    leaveCommand();
    mexErrMsgIdAndTxt("API:error", "API error %d: %sPosition: %d", code, text, position);
    std::abort();
}

void raiseNotConfigured() {
    leaveCommand();
    mexErrMsgIdAndTxt("Function:Error:NotConfigured",
                      "The device is not configured, you may want to run the config first");
    std::abort();
}

void raiseWrongAcquisitionMode() {
    leaveCommand();
    mexErrMsgIdAndTxt("Function:Error:WrongAQMode", "Function:Error:WrongAQMode");
    std::abort();
}

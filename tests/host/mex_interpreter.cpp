// The MEX operations that talk to the interpreter: raising errors, warnings, printing, the exit
// function.
#include "host_state.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <vector>

using testhost::Activity;
using testhost::hostState;

namespace {

// printf-style formatting of any length.
std::string formatted(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        return std::string();
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    return std::string(text.data(), static_cast<size_t>(length));
}

// Raises the error whose message hostState.raising holds. No object of this file is alive
// when it leaves by longjmp.
[[noreturn]] void raise(const char* identifier) {
    if (hostState.activity == Activity::idle) {
        // Nothing would catch it: the module raised outside mexFunction and its exit function.
        testhost::failHost("an error raised outside any call: " + hostState.raising.message);
    }
    hostState.raising.identifier = identifier == nullptr ? "" : identifier;
    if (hostState.raiseWay == HostRaise::longjmp && hostState.raiseLanding != nullptr) {
        std::longjmp(*hostState.raiseLanding, 1);
    }
    throw hostState.raising;
}

} // namespace

extern "C" {

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
    testhost::requireHostThread("mexErrMsgIdAndTxt");
    va_list arguments;
    va_start(arguments, format);
    hostState.raising.message = formatted(format, arguments);
    va_end(arguments);
    raise(identifier);
}

// The text is the message as it stands: mexErrMsgTxt does not format.
void mexErrMsgTxt(const char* message) {
    testhost::requireHostThread("mexErrMsgTxt");
    hostState.raising.message = message == nullptr ? "" : message;
    raise("");
}

int mexPrintf(const char* format, ...) {
    testhost::requireHostThread("mexPrintf");
    va_list arguments;
    va_start(arguments, format);
    const std::string text = formatted(format, arguments);
    va_end(arguments);
    if (hostState.activity == Activity::idle) {
        // No call to show it in; stderr keeps it visible without mixing it into a test's output.
        std::fprintf(stderr, "test host: printed outside any call: %s", text.c_str());
    } else {
        hostState.console += text;
    }
    return static_cast<int>(text.size());
}

void mexWarnMsgIdAndTxt(const char* identifier, const char* format, ...) {
    testhost::requireHostThread("mexWarnMsgIdAndTxt");
    va_list arguments;
    va_start(arguments, format);
    std::string message = formatted(format, arguments);
    va_end(arguments);
    if (hostState.activity == Activity::idle) {
        std::fprintf(stderr, "test host: warning outside any call: %s\n", message.c_str());
        return;
    }
    hostState.warnings.push_back(
        {identifier == nullptr ? std::string() : identifier, std::move(message)});
}

int mexAtExit(void (*exitFunction)(void)) {
    testhost::requireHostThread("mexAtExit");
    hostState.exitFunction = exitFunction;
    ++hostState.exitRegistrations;
    return 0;
}

} // extern "C"

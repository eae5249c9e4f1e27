// The frame around every piece of module code the host runs.
#include "module_activity.h"
#include "host_misuse.h"

#include <csetjmp>
#include <exception>

namespace testhost {

void beginActivity(Activity activity) {
    hostState.activity = activity;
    hostState.console.clear();
    hostState.warnings.clear();
    hostState.misuse.clear();
    hostState.interruptHandedBack = false;
}

namespace {

// Runs the code with the landing of an error raised by longjmp; true when one landed. Nothing
// in this frame needs a cleanup that the jump would skip.
bool landedByLongjmp(const std::function<void()>& code) {
    std::jmp_buf landing;
    hostState.raiseLanding = &landing;
    if (setjmp(landing) != 0) {
        return true;
    }
    code();
    return false;
}

} // namespace

void runModuleCode(const std::function<void()>& code, const char* who, HostOutcome& outcome) {
    try {
        if (landedByLongjmp(code)) {
            outcome.raised = true;
            outcome.identifier = hostState.raising.identifier;
            outcome.message = hostState.raising.message;
        }
    } catch (const RaisedError& error) {
        outcome.raised = true;
        outcome.identifier = error.identifier;
        outcome.message = error.message;
    } catch (const HostMisuse&) {
        // Recorded where it was found.
    } catch (const std::exception& exception) {
        recordMisuse(
            std::string(who) +
            " let a C++ exception escape instead of raising an error: " + exception.what());
    } catch (...) {
        recordMisuse(std::string(who) + " let an unknown exception escape");
    }
    hostState.raiseLanding = nullptr;
}

void finishActivity(HostOutcome& outcome) {
    outcome.console = std::move(hostState.console);
    hostState.console.clear();
    outcome.warnings = std::move(hostState.warnings);
    hostState.warnings.clear();
    outcome.interrupted = hostState.interruptHandedBack;
    hostState.interruptHandedBack = false;
    if (!hostState.misuse.empty()) {
        outcome.raised = true;
        outcome.identifier = "testhost:misuse";
        outcome.message = hostState.misuse;
        outcome.results.clear();
    }
    hostState.misuse.clear();
    hostState.activity = Activity::idle;
}

} // namespace testhost

void hostSetRaise(HostRaise way) {
    testhost::hostState.raiseWay = way;
}

// Running module code (mexFunction or the exit function) and turning what it raised, printed
// or misused into the outcome a test reads.
#pragma once

#include "host_state.h"
#include "test_host.h"

#include <functional>

namespace testhost {

// Starts an activity: empty console, no misuse.
void beginActivity(Activity activity);
// Runs the module's code, catching its raised error into the outcome; anything else it throws
// is a misuse. who names the code in the misuse's description.
void runModuleCode(const std::function<void()>& code, const char* who, HostOutcome& outcome);
// Ends the activity: the console goes into the outcome, and a recorded misuse replaces the
// outcome with a failure no test can take for success.
void finishActivity(HostOutcome& outcome);

} // namespace testhost

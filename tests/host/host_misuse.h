// How the test host reports a module's misuse of the host interface: loudly on stderr, and as a
// failed outcome of the call in which it happened.
#pragma once

#include <stdexcept>
#include <string>

namespace testhost {

// Thrown to stop the module where continuing has no defined meaning. The call's outcome fails
// whether or not the module catches it, because the misuse is recorded first.
struct HostMisuse : std::logic_error {
    using std::logic_error::logic_error;
};

// Records the misuse for the running call (the first one wins) and prints it.
void recordMisuse(const std::string& description);
// Records the misuse and throws HostMisuse.
[[noreturn]] void stopOnMisuse(const std::string& description);

} // namespace testhost

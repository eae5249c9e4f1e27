// The user's interrupt under Octave: the pending-interrupt count that Octave's SIGINT handler
// raises and its interpreter acts on at its next check.
#include "platform/interrupt.h"

#include <octave/quit.h>

bool userInterruptPending() {
    // Set by Octave's signal handler, which may run on another thread.
    volatile sig_atomic_t& pending = octave_interrupt_state;
    if (pending <= 0) {
        return false;
    }
    // Taken over: the module answers it with its own error, which a script can catch, and
    // Octave must not act on it a second time (as its interrupt, which no try/catch takes).
    // Octave 7 also clears a pending interrupt when it recovers from an error; clearing it
    // here does not rely on that.
    pending = 0;
    return true;
}

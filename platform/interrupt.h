// The host's word on whether the user has interrupted (Ctrl-C), for the long waits of "in".
#pragma once

// True when the user has interrupted since the host last dealt with it. A true answer hands
// the interrupt to the module, which ends the call with its own error: where the host would
// otherwise act on the same interrupt again after that error (Octave), the answer clears it.
bool userInterruptPending();

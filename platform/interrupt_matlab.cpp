// The user's interrupt under MATLAB: libut's pending-interrupt flag, which MATLAB's own
// headers do not declare.
#include "platform/interrupt.h"

extern "C" bool utIsInterruptPending(void);

bool userInterruptPending() {
    return utIsInterruptPending();
}

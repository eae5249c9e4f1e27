/* The stand-in MATLAB installation's libut: the one operation of MATLAB's utility library that
   scopegate asks for, whether the user pressed Ctrl-C. Here no one ever does. */
#include <stdbool.h>

bool utIsInterruptPending(void);

bool utIsInterruptPending(void) {
    return false;
}

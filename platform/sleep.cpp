// The millisecond sleep on the operating system the module runs on.
#include "platform/sleep.h"

#ifdef _WIN32
#include <windows.h>
void sleepMilliseconds(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
}
#else
#include <time.h>
void sleepMilliseconds(int milliseconds) {
    timespec remaining{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // A signal cuts nanosleep short; sleep on for what is left.
    while (nanosleep(&remaining, &remaining) != 0) {
    }
}
#endif

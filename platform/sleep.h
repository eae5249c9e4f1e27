// The operating system's sleep, in milliseconds, for the waits of the bring-up.
#pragma once

void sleepMilliseconds(int milliseconds);

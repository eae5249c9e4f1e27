// The command words of scopegate and their recognition.
#pragma once

#include "platform/host.h"

enum class Command { Configure = 0, In = 1, Out = 2, Aio = 3, Version = 4 };

// The command named by the first argument, which must be a character array; raises the value
// error 118 for any other word. The message names the first three words only, as it always has.
Command recognizeCommand(const mxArray* word);

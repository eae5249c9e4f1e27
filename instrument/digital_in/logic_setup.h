// The logic analyzer's setup: its limits as the instrument reports them, and the capture "logic"
// programs, kept to be programmed again after a reopen.
#pragma once

#include "instrument/digital_in/logic_state.h"
#include "platform/dwf.h"

struct LogicLimits {
    double clock; // Hz
    unsigned int dividerMaximum;
    int bufferMaximum;            // samples taken in one piece
    unsigned int positionMaximum; // most samples after the trigger, and so of a record
    int bits;                     // pins sampled
};

// Raises the API error of a query that fails.
LogicLimits readLogicLimits();

// Writes settings to the logic analyzer and keeps them; the capture counts as not configured
// from the first setting until the last has succeeded.
void programLogic(const LogicSettings& settings);

// Marks the capture's settings to be programmed again: the instrument was reopened.
void markLogicForReplay();
// Programs the kept settings again once the instrument was reopened.
void replayLogic();

// Before "in" starts the scope: arms a capture that follows the scope's trigger, and waits until
// it is armed, so that it catches the scope's trigger whatever the two rates; does nothing for
// any other capture. Raises the function error 1296 when the scope has no trigger of its own.
// False when the user interrupted the wait (stoppedOnInterrupt answered true): the capture is
// stopped then.
bool armLogicForIn(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle));

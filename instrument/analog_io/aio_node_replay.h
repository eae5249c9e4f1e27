// The node values "aio" set, remembered to be set again on an instrument that was reopened.
#pragma once

#include "instrument/analog_io/analog_io_bring_up.h"
#include "instrument/instrument_state.h"

// Marks every remembered node for its replay; called as a reopen begins, since the bring-up
// resets the analog I/O.
void markAioNodesForReplay();

// Sets again every remembered node whose replay is pending, in the order the nodes were first
// set; raises the API error 931 of the first that fails, leaving it and the rest pending. The
// node the call sets itself (targets.aioChannel, targets.aioNode) is skipped, so that its old
// value is never set for a moment before the new one; it stays pending until the call's own
// setting succeeds, so that a refused value loses nothing.
void replayAioNodes(const CallTargets& targets);

// What the bring-up writes to the supplies' enables: 1 (on) as it always has, but a supply the
// user switched off with "aio" stays off, and the enable the call sets itself stays off until
// the call sets it, so that a reconnect never switches on a supply the user did not choose.
SupplyEnables supplyEnablesAtBringUp(const CallTargets& targets);

// False when a node not remembered yet would find no room; nothing is set then.
bool canRememberAioNode(int channel, int node);

// Remembers the value just set on the node, whose replay is then no longer pending.
void rememberAioNode(int channel, int node, double value);

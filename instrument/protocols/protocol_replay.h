// The protocols configured again on an instrument that was reopened.
#pragma once

// Marks every protocol configured so far to be configured again: the instrument was closed.
void markProtocolsForReplay();

// Configures again, as last set, each protocol whose replay is pending, except the one the call
// configures itself (a ProtocolTarget, noProtocol for none); raises the API error of the first
// call that fails, leaving that protocol pending.
void replayProtocols(int skippedProtocol);

// The generator's configuration held and what each channel plays: setters write the one held;
// with auto-configure on a channel takes it at once (playing on when it plays), else at its
// next FDwfAnalogOutConfigure. Starts follow the channel's trigger, wait and master.
#pragma once

#include "simulator/state.h"

// The first and last channel that channel names (-1 for both).
void outputSpan(int channel, int* first, int* last);
// The configuration held of channel: what its setters write and its getters read.
OutputChannel& heldOutput(Device& device, int channel);
// What a change of a setting does to a playing channel with auto-configure on: a new frequency,
// amplitude, offset or data plays on at once; any other change stops the channel until it is
// configured again, as scopegate has always seen it.
enum HeldChange { CHANGE_PLAYS_ON, CHANGE_STOPS };
// After a setter changed the configuration held of channel: with auto-configure on, the
// channel takes it at once.
void heldChanged(Device& device, int channel, HeldChange change);
// The channel takes its configuration held, keeping whether it plays and since when.
void applyHeld(Device& device, int channel);
// FDwfAnalogOutConfigure with start 1 for one channel: a follower waits for its master, a
// channel triggered by the PC for the trigger; the others start now, with their followers.
void startOutput(Device& device, int channel);
// Stops channel and its followers.
void stopOutput(Device& device, int channel);
// The PC's trigger: every channel armed for it starts, with its followers.
void triggerOutputsFromPc(Device& device);
// The tick a start takes effect: just after the samples already taken, on the acquisition's
// next sample while one runs, as the instrument's one clock would have it.
int64_t startTickAfterNow(const Device& device);

// Work a command has left half-done, undone by the error routines before any error leaves the
// call: a stream's buffer, waveforms stopped for a trigger, an instrument closed for another
// configuration. The steps run once the library's error has been read, with the library's lock
// still held, newest first; each is taken off before it runs, so an error it raises itself
// leaves the call in place of the first.
#pragma once

// Runs undo should an error be raised before keepOnRaise(undo). At most a few at once.
void undoOnRaise(void (*undo)());
// The command has finished the work that undo would undo: it no longer runs.
void keepOnRaise(void (*undo)());
// Runs the steps still registered, newest first, and forgets them.
void runUndosBeforeRaise();
// Forgets the steps a call left registered when the host ended it (a warning made an error):
// the next call starts with none.
void forgetUndosOnRaise();

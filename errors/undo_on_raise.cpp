// The steps the error routines undo before an error leaves the call.
#include "errors/undo_on_raise.h"

namespace {

constexpr int undoSlots = 4;
// Host's thread only: the worker never raises.
void (*undos[undoSlots])() = {};
int undoCount = 0;

} // namespace

void undoOnRaise(void (*undo)()) {
    if (undoCount < undoSlots) {
        undos[undoCount++] = undo;
    }
}

void keepOnRaise(void (*undo)()) {
    for (int index = undoCount - 1; index >= 0; --index) {
        if (undos[index] == undo) {
            for (int later = index; later + 1 < undoCount; ++later) {
                undos[later] = undos[later + 1];
            }
            --undoCount;
            return;
        }
    }
}

void runUndosBeforeRaise() {
    while (undoCount > 0) {
        void (*undo)() = undos[--undoCount];
        undo();
    }
}

void forgetUndosOnRaise() {
    undoCount = 0;
}

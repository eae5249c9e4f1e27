/* The control interface's part for the SDK's device, enumeration and analog sections: which
   library a program runs against, and the one-line summary of every call the simulator
   exports. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* "3.21.3 (simulated)": the library version FDwfGetVersion gives ("3.21.3"), marked as the
   simulator's, so that a program or a script can tell that the simulator is loaded. */
const char* dwfsimLibraryVersion(void);
/* The calls of the SDK that the simulator exports, by index from 0 while below
   dwfsimCallCount(), each with one line of what it models; null for an index out of range. */
int dwfsimCallCount(void);
const char* dwfsimCallName(int index);
const char* dwfsimCallSummary(int index);

#ifdef __cplusplus
}
#endif

// Compiled only in builds against the vendor library whose SDK header was found: the vendor's
// declarations of the library and ours (dwf.h) in one translation unit, so that a declaration
// of ours that differs from the vendor's is a compile error. Two declarations of one C
// function with different parameter or result types cannot both stand, and neither can two
// typedefs of HDWF or DwfState that name different types. The vendor's header comes first, so
// that ours must also hold up under the macros it defines (BOOL, BYTE and the like).
#include <dwf.h>

// The vendor's header may mark the operations dllimport on Windows; ours leave that to the
// import library, and a declaration without it still names the same function.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wattributes"
#endif
#if defined(__clang__)
#pragma clang diagnostic ignored "-Winconsistent-dllimport"
#endif

#include "platform/dwf.h"

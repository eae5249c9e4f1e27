// The work of "aio" without arguments or results: the printed listing.
#pragma once

// Prints every analog I/O channel with its nodes, readings and limits.
void listAnalogIO();

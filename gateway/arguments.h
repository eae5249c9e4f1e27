// Reading numbers and words from the host's argument arrays.
#pragma once

#include "platform/host.h"

#include <cstddef>

// The argument as a double when it is one real numeric or logical scalar; otherwise NaN (for
// an empty array, a vector or matrix, a complex, sparse or char array, a cell, a struct or an
// object), so that the check that follows fails.
double readNumber(const mxArray* argument);

// The argument truncated toward zero into value; false when it has no 32-bit signed integer
// (NaN, beyond the range, or no readable number).
bool readInteger(const mxArray* argument, int* value);

// The most characters a word may have: matchWord reads the argument into a buffer of that size.
constexpr size_t longestWord = 63;

// The index of the word among words that equals the argument's text as a whole, or -1; a char
// array that is not one row (1-by-N) matches no word. The words are ASCII, each at most
// longestWord characters. The caller has tested that the argument is a char array.
int matchWord(const mxArray* argument, const char* const words[], int wordCount);

// Reads the argument's text into text (size bytes with its terminator) when it is one row of
// ASCII characters that holds no NUL and fits; false otherwise. Nothing is allocated. The
// caller has tested that the argument is a char array.
bool readText(const mxArray* argument, char* text, size_t size);

// Whether the argument is a real, full vector (one row or one column, any length).
bool isRealVector(const mxArray* argument);

// Whether value lies within lowest and highest, bounds included; false for NaN, so that a NaN
// never passes a bound.
bool within(double value, double lowest, double highest);

// Raises the Argument error "Wrong number of left hand side arguments" at position when a
// result is asked of a command that gives none, before the instrument is touched.
void requireNoResult(int nlhs, int position);

// The device channel index of an analog user channel: user channel 1 is device channel index 1,
// user channel 2 device channel index 0; -1 for anything else or when the number was not
// readable.
int deviceChannelOf(bool readable, int userChannel);

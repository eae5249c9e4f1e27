// Numbers shown with their unit in the checkers' messages, and the value error of a quantity
// outside its bounds.
#pragma once

#include <cstddef>

// Formats value with the prefix that suits it and the unit, with six significant digits:
// "0 Hz", "33.3333 kHz", "-5 V".
void formatQuantity(char* text, size_t size, double value, const char* unit);

// Raises the value error "<what> must lie within <lowest> and <highest>" at position, both in
// unit, unless value lies within them, bounds included (NaN never does).
void requireQuantityWithin(const char* what, double value, double lowest, double highest,
                           const char* unit, int position);

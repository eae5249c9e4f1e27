// Quantities in the checkers' messages: the prefix is chosen per value, so that a bound reads
// "25 MHz" and not "2.5e+07 Hz".
#include "gateway/quantity_text.h"

#include "errors/errors.h"
#include "gateway/arguments.h"

#include <cmath>
#include <cstdio>

void formatQuantity(char* text, size_t size, double value, const char* unit) {
    const char* prefixes[] = {"", "k", "M", "G"};
    int prefix = 0;
    double shown = value;
    while (prefix < 3 && std::fabs(shown) >= 1000.0) {
        shown /= 1000.0;
        ++prefix;
    }
    std::snprintf(text, size, "%g %s%s", shown, prefixes[prefix], unit);
}

void requireQuantityWithin(const char* what, double value, double lowest, double highest,
                           const char* unit, int position) {
    if (within(value, lowest, highest)) {
        return;
    }
    char low[32];
    char high[32];
    formatQuantity(low, sizeof low, lowest, unit);
    formatQuantity(high, sizeof high, highest, unit);
    char description[160];
    std::snprintf(description, sizeof description, "%s must lie within %s and %s", what, low, high);
    raiseValueError(description, position);
}

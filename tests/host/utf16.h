// Conversions between the UTF-8 of C strings and the UTF-16 code units of char arrays.
#pragma once

#include <string>

namespace testhost {

// Throws std::invalid_argument when the text is not valid UTF-8.
std::u16string utf16FromUtf8(const std::string& text);
// A code unit of a broken surrogate pair becomes U+FFFD.
std::string utf8FromUtf16(const std::u16string& units);

} // namespace testhost

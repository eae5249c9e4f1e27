// UTF-8 to UTF-16 and back, strictly: the test host must not invent or lose characters.
#include "utf16.h"

#include <stdexcept>

namespace testhost {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void appendUtf16(std::u16string& units, char32_t codePoint) {
    if (codePoint < 0x10000) {
        units.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

void appendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string units;
    size_t position = 0;
    while (position < text.size()) {
        const auto lead = static_cast<unsigned char>(text[position]);
        size_t length;
        char32_t codePoint;
        char32_t smallest;
        if (lead < 0x80) {
            length = 1, codePoint = lead, smallest = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, codePoint = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, codePoint = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, codePoint = lead & 0x07, smallest = 0x10000;
        } else {
            throw std::invalid_argument("not UTF-8: stray byte at " + std::to_string(position));
        }
        if (position + length > text.size()) {
            throw std::invalid_argument("not UTF-8: cut short at " + std::to_string(position));
        }
        for (size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[position + next]);
            if (!isContinuation(byte)) {
                throw std::invalid_argument("not UTF-8: broken sequence at " +
                                            std::to_string(position));
            }
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) {
            throw std::invalid_argument("not UTF-8: invalid character at " +
                                        std::to_string(position));
        }
        appendUtf16(units, codePoint);
        position += length;
    }
    return units;
}

std::string utf8FromUtf16(const std::u16string& units) {
    std::string text;
    for (size_t position = 0; position < units.size(); ++position) {
        const char16_t unit = units[position];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && position + 1 < units.size() && units[position + 1] >= 0xDC00 &&
            units[position + 1] <= 0xDFFF) {
            const char32_t codePoint =
                0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[position + 1] - 0xDC00);
            appendUtf8(text, codePoint);
            ++position;
        } else if (high || low) {
            appendUtf8(text, replacementCharacter);
        } else {
            appendUtf8(text, unit);
        }
    }
    return text;
}

} // namespace testhost

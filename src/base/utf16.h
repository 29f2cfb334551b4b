// UTF-8, the text inside the program, to and from the 16-bit units a Windows
// wide call takes. Every sequence of units comes back as it went: a lone
// surrogate (which a file name may hold) is carried as the three bytes of
// its code point, and text that is not UTF-8 gives U+FFFD for each bad byte.
#pragma once

#include <string>
#include <string_view>

namespace text {

template <class Unit = char16_t> std::basic_string<Unit> Utf16FromUtf8(std::string_view utf8) {
    static_assert(sizeof(Unit) == 2, "UTF-16 units");
    std::basic_string<Unit> out;
    out.reserve(utf8.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = byte(i);
        int extra = lead < 0x80                   ? 0
                    : lead >= 0xC2 && lead < 0xE0 ? 1
                    : lead >= 0xE0 && lead < 0xF0 ? 2
                    : lead >= 0xF0 && lead < 0xF5 ? 3
                                                  : -1;
        char32_t point = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool good = extra >= 0;
        for (int k = 1; good && k <= extra; ++k) {
            if (i + k >= utf8.size() || (byte(i + k) & 0xC0) != 0x80)
                good = false;
            else
                point = (point << 6) | (byte(i + k) & 0x3F);
        }
        // Overlong forms and points past U+10FFFF are not text.
        if (good && ((extra == 2 && point < 0x800) || (extra == 3 && (point < 0x10000 || point > 0x10FFFF))))
            good = false;
        if (!good) {
            out += static_cast<Unit>(0xFFFD);
            ++i;
            continue;
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            out += static_cast<Unit>(0xD800 + (point >> 10));
            out += static_cast<Unit>(0xDC00 + (point & 0x3FF));
        } else {
            out += static_cast<Unit>(point);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

template <class Unit> std::string Utf8FromUtf16(std::basic_string_view<Unit> units) {
    static_assert(sizeof(Unit) == 2, "UTF-16 units");
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t point = static_cast<char16_t>(units[i]);
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < units.size()) {
            const char32_t low = static_cast<char16_t>(units[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return out;
}

template <class Unit> std::string Utf8FromUtf16(const std::basic_string<Unit>& units) {
    return Utf8FromUtf16(std::basic_string_view<Unit>(units));
}

template <class Unit> std::string Utf8FromUtf16(const Unit* units) {
    return Utf8FromUtf16(std::basic_string_view<Unit>(units));
}

} // namespace text

// Names for the cases of a table whose rows carry no label: the case's
// printed text spelled in the letters a test name may hold, so that a case
// is named by what it holds ("C_Colon_Backslash_Games") and not by its place
// in the table ("/3"). Two rows that spell alike stop the program at start
// with gtest's "Duplicate parameterized test name": give them labels then.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace test {

namespace case_names_detail {

inline bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline const char* WordFor(char c) {
    switch (c) {
    case '/':
        return "Slash";
    case '\\':
        return "Backslash";
    case '.':
        return "Dot";
    case ':':
        return "Colon";
    case ';':
        return "Semicolon";
    case '-':
        return "Minus";
    case '+':
        return "Plus";
    case '*':
        return "Star";
    case '@':
        return "At";
    case '$':
        return "Dollar";
    case '~':
        return "Tilde";
    case '|':
        return "Bar";
    case '`':
        return "Backtick";
    case '=':
        return "Equals";
    case '%':
        return "Percent";
    case '#':
        return "Hash";
    case '&':
        return "Amp";
    case '!':
        return "Bang";
    case '?':
        return "Query";
    case '^':
        return "Caret";
    case '<':
        return "Less";
    case '>':
        return "Greater";
    case '\t':
        return "Tab";
    case '\n':
        return "Newline";
    case '\r':
        return "Return";
    case '\v':
        return "VTab";
    case '\f':
        return "FormFeed";
    default:
        return nullptr; // brackets, commas, apostrophes, underscores: only separate
    }
}

} // namespace case_names_detail

// Letters and digits stay; other characters become words; a blank that only
// separates words (outside quotes, or one between two letters inside them)
// becomes "_"; blanks that are the value itself are spelled ("Blank",
// "Blanks3"), and "" is "Empty".
inline std::string CaseName(std::string_view text) {
    using namespace case_names_detail;
    std::string name;
    const auto token = [&name](std::string_view t) {
        if (!name.empty() && name.back() != '_')
            name += '_';
        name += t;
    };
    const auto separate = [&name] {
        if (!name.empty() && name.back() != '_')
            name += '_';
    };
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsAlnum(c)) {
            std::size_t end = i;
            while (end < text.size() && IsAlnum(text[end]))
                ++end;
            token(text.substr(i, end - i));
            i = end;
        } else if (c == '"') {
            // Only a "" that stands alone is an empty text; one touching
            // letters holds quotes of its own.
            const bool alone = (i == 0 || !IsAlnum(text[i - 1])) && (i + 2 >= text.size() || !IsAlnum(text[i + 2]));
            if (!quoted && alone && i + 1 < text.size() && text[i + 1] == '"') {
                token("Empty");
                i += 2;
                continue;
            }
            quoted = !quoted;
            separate();
            ++i;
        } else if (c == ' ') {
            std::size_t end = i;
            while (end < text.size() && text[end] == ' ')
                ++end;
            const std::size_t run = end - i;
            const bool between = i > 0 && end < text.size() && IsAlnum(text[i - 1]) && IsAlnum(text[end]);
            if (!quoted || (run == 1 && between))
                separate();
            else
                token(run == 1 ? std::string("Blank") : "Blanks" + std::to_string(run));
            i = end;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '>') {
            token("To");
            i += 2;
        } else if (const char* word = WordFor(c)) {
            token(word);
            ++i;
        } else if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
            std::string bytes = "x";
            for (; i < text.size() &&
                   (static_cast<unsigned char>(text[i]) >= 0x80 || static_cast<unsigned char>(text[i]) < 0x20) &&
                   !WordFor(text[i]);
                 ++i) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(text[i]));
                bytes += hex;
            }
            token(bytes);
        } else {
            separate();
            ++i;
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "Empty" : name;
}

// The name generator (INSTANTIATE_TEST_SUITE_P's fourth argument) for a
// table whose cases print as text. A prefix says what a bare number is
// (PrintedName{"Status"} names 3 "Status_3"), so that no name is digits only.
struct PrintedName {
    const char* prefix = nullptr;

    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        const std::string name = CaseName(::testing::PrintToString(info.param));
        return prefix ? prefix + ("_" + name) : name;
    }
};

} // namespace test

/*
 * Checks the conversion between UTF-8 and UTF-16 with two tables. The first holds pairs that must
 * convert into each other in both directions, including lone surrogates, which strict UTF-8 has no
 * form for. The second holds bytes that are not UTF-8 and goes one way only, since the replacement
 * characters no longer tell which bytes they came from.
 */
#include "base/utf16.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Both texts are string objects, not pointers, so that a NUL inside them counts as part of the
// text.
struct Case {
    const char* label;
    std::string utf8;
    std::u16string units;
};

// Prints the label rather than the text, which may hold a NUL or half a surrogate pair.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class Utf16Text : public ::testing::TestWithParam<Case> {};

// Each text and its units, both ways: what a wide call gives comes back as
// it went, a lone surrogate included.
TEST_P(Utf16Text, GoesBothWaysUnchanged) {
    const Case& c = GetParam();
    EXPECT_EQ(text::Utf16FromUtf8(c.utf8), c.units);
    EXPECT_EQ(text::Utf8FromUtf16(c.units), c.utf8);
}

// U+1F3AE lies past U+FFFF and becomes the two units D83C DFAE. The lone D800 has the three-byte
// form ED A0 80. InnerNul passes its length, 3, because the constructor without one would stop at
// the NUL.
INSTANTIATE_TEST_SUITE_P(Texts, Utf16Text,
                         ::testing::Values(Case{"Empty", "", u""}, Case{"Ascii", "C:\\wads\\x.wad", u"C:\\wads\\x.wad"},
                                           Case{"TwoBytes", "caf\xc3\xa9", u"caf\u00e9"},
                                           Case{"ThreeBytes", "\xe6\x97\xa5\xe6\x9c\xac", u"\u65e5\u672c"},
                                           Case{"FourBytes", "\xf0\x9f\x8e\xae", u"\U0001F3AE"},
                                           Case{"LoneHighSurrogate", "a\xed\xa0\x80z",
                                                std::u16string{u'a', char16_t(0xD800), u'z'}},
                                           Case{"LoneLowSurrogate", "\xed\xb0\x80", std::u16string{char16_t(0xDC00)}},
                                           Case{"InnerNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
                         [](const auto& info) { return std::string(info.param.label); });

struct Bad {
    const char* label;
    std::string bytes;
    std::u16string units;
};

void PrintTo(const Bad& c, std::ostream* os) { *os << c.label; }

class Utf16BadText : public ::testing::TestWithParam<Bad> {};

// Bytes that are not UTF-8 become U+FFFD each, and the text after them
// stays.
TEST_P(Utf16BadText, GivesAReplacementForEachBadByte) {
    EXPECT_EQ(text::Utf16FromUtf8(GetParam().bytes), GetParam().units);
}

// The count goes by bytes, not by sequences: the two bytes of CutSequence give two replacements.
// PastTheLastPoint would decode to 0x110000, one past the last code point, so all four of its
// bytes are replaced.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf16BadText,
                         ::testing::Values(Bad{"Cp1252E", "caf\xe9!", u"caf\uFFFD!"},
                                           Bad{"CutSequence", "\xe6\x97", u"\uFFFD\uFFFD"},
                                           Bad{"Overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
                                           Bad{"OverlongThree", "\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"},
                                           Bad{"PastTheLastPoint", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           Bad{"LoneContinuation", "\x80x", u"\uFFFDx"}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace

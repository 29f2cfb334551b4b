/*
 * Pins down two ways of reading a number from text, each as a table of cases run through one
 * parameterised test. TextToInt is the lenient one: it takes the number at the front, gives 0 when
 * there is none and stops at the ends of int. ParseWholeNumber is the strict one: it refuses
 * anything but a single whole number within the bounds it is passed, and reports acceptance apart
 * from the value. The same text can therefore pass one and fail the other, as "12a" would.
 */
#include "base/number.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/case_names.h"

namespace {

struct TextCase {
    const char* text;
    int expected;
};

// Prints the text in quotes, so that blank and empty cases can be told apart in a failure.
void PrintTo(const TextCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class TextToIntTest : public ::testing::TestWithParam<TextCase> {};

// atoi leaves a value outside int undefined, so the out-of-range cases fix a behaviour of this
// function's own: the nearest end of int.
TEST_P(TextToIntTest, ReadsLikeAtoiAndSaturates) {
    const TextCase& c = GetParam();
    EXPECT_EQ(TextToInt(c.text), c.expected) << "text \"" << c.text << "\"";
}

// Reading stops at the first character that does not fit: "0x1A" stops at the x and gives 0, "1e5"
// stops at the e and gives 1. One sign at most is taken, so "+-4" has no digit where one is due.
// The 32-digit texts exceed 64 bits as well, so a wider accumulator alone would not pass them.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToIntTest,
    ::testing::Values(
        // What the option pages mostly see.
        TextCase{"4", 4}, TextCase{"0", 0}, TextCase{"-2", -2}, TextCase{"+7", 7}, TextCase{"-0", 0},
        // Leading white space of every kind is skipped; trailing text ends the number.
        TextCase{" 4", 4}, TextCase{"\t\t 4", 4}, TextCase{"\n\v\f\r 5", 5}, TextCase{"4x", 4}, TextCase{"12 34", 12},
        TextCase{"3.9", 3}, TextCase{"1e5", 1}, TextCase{"0x1A", 0},
        // No digit where one is due gives 0.
        TextCase{"", 0}, TextCase{"   ", 0}, TextCase{"abc", 0}, TextCase{"x4", 0}, TextCase{"-", 0},
        TextCase{"- 4", 0}, TextCase{"+-4", 0}, TextCase{"--4", 0},
        // The edges of int and beyond them.
        TextCase{"2147483647", INT_MAX}, TextCase{"2147483648", INT_MAX}, TextCase{"-2147483648", INT_MIN},
        TextCase{"-2147483649", INT_MIN}, TextCase{"-99999999999", INT_MIN},
        TextCase{"99999999999999999999999999999999", INT_MAX}, TextCase{"-99999999999999999999999999999999", INT_MIN},
        // Long texts saturate by value, not by their number of digits.
        TextCase{"0000000000000000000000000042", 42}, TextCase{"-000000000000000000000002147483648", INT_MIN},
        TextCase{"00000000000000000000000002147483648", INT_MAX}),
    test::PrintedName{"Text"});

// The bounds are inclusive: INT_MAX is accepted with max at INT_MAX.
struct WholeCase {
    const char* text;
    long long min;
    long long max;
    bool accepted;
    long long value; // when accepted
};

// The bounds are printed because they decide the result as much as the text does: "5" is refused
// for [0, 4] but would fit the range of int.
void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\" in [" << c.min << ", " << c.max << "]";
}

class ParseWholeNumberTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ParseWholeNumberTest, AcceptsOnlyAWholeNumberInRange) {
    const WholeCase& c = GetParam();
    // A start value that no accepted case expects, so a call that returns true without storing its
    // result fails the comparison below.
    long long value = 12345;
    const bool accepted = ParseWholeNumber(c.text, c.min, c.max, value);
    EXPECT_EQ(accepted, c.accepted) << "text \"" << c.text << "\"";
    // A refused text promises nothing about the value, so it is compared only when both sides say
    // accepted. A mismatch of the two flags has been reported already.
    if (accepted && c.accepted) {
        EXPECT_EQ(value, c.value) << "text \"" << c.text << "\"";
    }
}

// Blanks are allowed around the number but not inside it: " -7 " passes, "1 2" does not.
// "2147483648" fits a long long and is refused by the bound, while "99999999999999999999" does not
// even fit that type.
INSTANTIATE_TEST_SUITE_P(
    IntRange, ParseWholeNumberTest,
    ::testing::Values(WholeCase{"12", INT_MIN, INT_MAX, true, 12}, WholeCase{" -7 ", INT_MIN, INT_MAX, true, -7},
                      WholeCase{"+3", INT_MIN, INT_MAX, true, 3},
                      WholeCase{"2147483647", INT_MIN, INT_MAX, true, INT_MAX},
                      WholeCase{"-2147483648", INT_MIN, INT_MAX, true, INT_MIN},
                      WholeCase{"12a", INT_MIN, INT_MAX, false, 0}, WholeCase{"a12", INT_MIN, INT_MAX, false, 0},
                      WholeCase{"1 2", INT_MIN, INT_MAX, false, 0}, WholeCase{"1.0", INT_MIN, INT_MAX, false, 0},
                      WholeCase{"", INT_MIN, INT_MAX, false, 0}, WholeCase{"   ", INT_MIN, INT_MAX, false, 0},
                      WholeCase{"-", INT_MIN, INT_MAX, false, 0}, WholeCase{"+", INT_MIN, INT_MAX, false, 0},
                      WholeCase{"--1", INT_MIN, INT_MAX, false, 0}, WholeCase{"2147483648", INT_MIN, INT_MAX, false, 0},
                      WholeCase{"-2147483649", INT_MIN, INT_MAX, false, 0},
                      WholeCase{"99999999999999999999", INT_MIN, INT_MAX, false, 0}, WholeCase{"5", 0, 4, false, 0},
                      WholeCase{"-1", 0, 4, false, 0}),
    test::PrintedName());

// The data exchange of a long uses the whole 64-bit range on Linux: texts just
// past its ends must be refused, not wrapped round into it.
INSTANTIATE_TEST_SUITE_P(
    LongRange, ParseWholeNumberTest,
    ::testing::Values(WholeCase{"9223372036854775807", LLONG_MIN, LLONG_MAX, true, LLONG_MAX},
                      WholeCase{"-9223372036854775807", LLONG_MIN, LLONG_MAX, true, -LLONG_MAX},
                      WholeCase{"-9223372036854775808", LLONG_MIN, LLONG_MAX, true, LLONG_MIN},
                      WholeCase{"9223372036854775808", LLONG_MIN, LLONG_MAX, false, 0},
                      WholeCase{"9223372036854775809", LLONG_MIN, LLONG_MAX, false, 0},
                      WholeCase{"-9223372036854775809", LLONG_MIN, LLONG_MAX, false, 0},
                      WholeCase{"18446744073709551615", LLONG_MIN, LLONG_MAX, false, 0},
                      WholeCase{"0000000000000000000009223372036854775807", LLONG_MIN, LLONG_MAX, true, LLONG_MAX},
                      WholeCase{"-0000000000000000000009223372036854775808", LLONG_MIN, LLONG_MAX, true, LLONG_MIN},
                      WholeCase{"99999999999999999999999", LLONG_MIN, LLONG_MAX, false, 0}),
    test::PrintedName());

} // namespace

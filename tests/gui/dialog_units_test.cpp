// Dialog units to pixels: the rounding of MulDiv and the base units.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "gui/dialog_units.h"
#include "support/case_names.h"

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

void PrintTo(const MulDivCase& c, std::ostream* os) { *os << c.number << "*" << c.numerator << "/" << c.denominator; }

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalfAwayFromZero) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(gui::MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
                         ::testing::Values(
                             // exact, below half, half, above half
                             MulDivCase{8, 6, 4, 12}, MulDivCase{1, 5, 4, 1}, MulDivCase{1, 6, 4, 2},
                             MulDivCase{1, 7, 4, 2}, MulDivCase{3, 5, 8, 2}, MulDivCase{1, 1, 3, 0},
                             MulDivCase{2, 1, 3, 1}, MulDivCase{0, 7, 4, 0},
                             // a negative product rounds away from zero too, not towards +infinity
                             MulDivCase{-1, 6, 4, -2}, MulDivCase{-1, 5, 4, -1}, MulDivCase{1, -6, 4, -2},
                             MulDivCase{-1, -6, 4, 2},
                             // so does a negative denominator
                             MulDivCase{5, 1, -2, -3}, MulDivCase{-5, 1, -2, 3}, MulDivCase{4, 1, -3, -1},
                             // as the platform answers a zero denominator
                             MulDivCase{7, 3, 0, -1},
                             // the product is taken in 64 bits
                             MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, MulDivCase{100000, 100000, 1000000, 10000},
                             MulDivCase{INT_MIN, 2, 4, INT_MIN / 2}),
                         test::PrintedName());

// The average width of A-Z a-z in the platform's rounding: (advance / 26 + 1) / 2.
struct AverageCase {
    int advance, expected;
};

void PrintTo(const AverageCase& c, std::ostream* os) { *os << c.advance; }

class AverageCharWidthTest : public ::testing::TestWithParam<AverageCase> {};

TEST_P(AverageCharWidthTest, RoundsAsThePlatform) {
    EXPECT_EQ(gui::AverageCharWidth(GetParam().advance), GetParam().expected) << GetParam().advance;
}

INSTANTIATE_TEST_SUITE_P(Cases, AverageCharWidthTest,
                         ::testing::Values(AverageCase{312, 6}, AverageCase{286, 6}, AverageCase{285, 5},
                                           AverageCase{337, 6}, AverageCase{338, 7}, AverageCase{0, 0},
                                           AverageCase{25, 0}, AverageCase{26, 1}),
                         test::PrintedName{"Advance"});

TEST(DluToPixels, QuarterOfTheWidthAndEighthOfTheHeight) {
    const gui::BaseUnits units{6, 13};
    EXPECT_EQ(gui::DluToPixelsX(4, units), 6);
    EXPECT_EQ(gui::DluToPixelsX(2, units), 3);
    EXPECT_EQ(gui::DluToPixelsX(1, units), 2); // 1.5 rounds up
    EXPECT_EQ(gui::DluToPixelsX(371, units), 557);
    EXPECT_EQ(gui::DluToPixelsY(8, units), 13);
    EXPECT_EQ(gui::DluToPixelsY(4, units), 7); // 6.5 rounds up
    EXPECT_EQ(gui::DluToPixelsY(3, units), 5);
    EXPECT_EQ(gui::DluToPixelsY(281, units), 457);
    EXPECT_EQ(gui::DluToPixelsX(0, units), 0);
    EXPECT_EQ(gui::DluToPixelsY(0, units), 0);
}

} // namespace

#include "base/cstring.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Positions from the callers are ints that may be -1 (ReverseFind's "none")
// or past the end; std::string would throw for those, so the clamp must hold.
struct SliceCase {
    const char* label;
    std::function<CString(const CString&)> slice;
    const char* expected;
};

void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.label; }

class CStringSliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(CStringSliceTest, OutOfRangePositionsAreClamped) {
    const CString text("C:\\Games\\engine.exe");
    EXPECT_EQ(GetParam().slice(text).str(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CStringSliceTest,
    ::testing::Values(
        SliceCase{"LeftNegative", [](const CString& s) { return s.Left(-1); }, ""},
        SliceCase{"LeftPastEnd", [](const CString& s) { return s.Left(100); }, "C:\\Games\\engine.exe"},
        SliceCase{"LeftOfMissingSeparator", [](const CString& s) { return s.Left(s.ReverseFind('/')); }, ""},
        SliceCase{"MidNegative", [](const CString& s) { return s.Mid(-3); }, "C:\\Games\\engine.exe"},
        SliceCase{"MidAtEnd", [](const CString& s) { return s.Mid(s.GetLength()); }, ""},
        SliceCase{"MidPastEnd", [](const CString& s) { return s.Mid(100); }, ""},
        SliceCase{"MidCountPastEnd", [](const CString& s) { return s.Mid(9, 100); }, "engine.exe"},
        SliceCase{"MidNegativeCount", [](const CString& s) { return s.Mid(2, -1); }, ""},
        SliceCase{"MidFirstPastEndWithCount", [](const CString& s) { return s.Mid(100, 5); }, ""},
        SliceCase{"AfterLastBackslash", [](const CString& s) { return s.Mid(s.ReverseFind('\\') + 1); }, "engine.exe"}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.label); });

TEST(CStringTest, FindGivesMinusOneWhenAbsent) {
    EXPECT_EQ(CString("").ReverseFind('\\'), -1);
    EXPECT_EQ(CString("").Find('\\'), -1);
    EXPECT_EQ(CString("a\\b\\c").ReverseFind('\\'), 3);
    EXPECT_EQ(CString("a\\b\\c").Find('\\'), 1);
}

TEST(CStringTest, NullTextIsEmpty) {
    const char* none = nullptr;
    CString made(none);
    EXPECT_TRUE(made.IsEmpty());
    CString assigned("x");
    assigned = none;
    EXPECT_TRUE(assigned.IsEmpty());
    assigned += none;
    EXPECT_EQ((assigned + none).str(), "");
}

} // namespace

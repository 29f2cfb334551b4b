/*
 * Checks that a null const char* acts as empty text when a CString is built, assigned, appended to
 * or added.
 */
#include "base/cstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

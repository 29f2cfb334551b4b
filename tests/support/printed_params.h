// Every test program checks its own tables of cases: a case that prints as
// the bytes of its object ("16-byte object <04-D0 ...>") in a test's name
// line and in a failure says nothing, so a table without a PrintTo fails; so
// does one whose cases are named by their place ("Cases/MulDivTest.Rounds/3")
// for want of a name generator (support/case_names.h).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace test {

class PrintedParamsTest : public ::testing::Test {
    static std::string LastPart(const std::string& name) { return name.substr(name.find_last_of('/') + 1); }

    static bool IsIndex(const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    }

public:
    void TestBody() override {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const ::testing::TestInfo& info = *suite.GetTestInfo(j);
                const char* value = info.value_param();
                EXPECT_FALSE(value && std::string(value).find("-byte object <") != std::string::npos)
                    << suite.name() << "." << info.name() << " prints its case as bytes: give its type a PrintTo";
                // A value's case is named after the test's '/', a type's after the suite's.
                if (value) {
                    EXPECT_FALSE(IsIndex(LastPart(info.name())))
                        << suite.name() << "." << info.name()
                        << " is named by its place in the table: give INSTANTIATE_TEST_SUITE_P a name generator";
                }
                if (info.type_param()) {
                    EXPECT_FALSE(IsIndex(LastPart(suite.name())))
                        << suite.name() << "." << info.name()
                        << " is named by its place in the list: give TYPED_TEST_SUITE a name generator";
                }
            }
        }
    }
};

// After InitGoogleTest, which has made the list of tests. The test is named
// after the program (PrintedParams.EveryCaseOf_test_app), one per program.
inline void CheckPrintedParams(const char* program) {
    std::string name = program;
    name = name.substr(name.find_last_of("/\\") + 1); // npos + 1 is 0
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.resize(name.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    static const std::string testName = "EveryCaseOf_" + name;
    ::testing::RegisterTest("PrintedParams", testName.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new PrintedParamsTest; });
}

} // namespace test

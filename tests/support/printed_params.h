// Every test program checks its own tables of cases: a case that prints as
// the bytes of its object ("16-byte object <04-D0 ...>") in a test's name
// line and in a failure says nothing, so a table without a PrintTo fails.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace test {

class PrintedParamsTest : public ::testing::Test {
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

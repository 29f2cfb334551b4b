#include "os/process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace {

struct CommandLineCase {
    const char* program;
    std::vector<std::string> arguments;
    const char* text;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << "\"" << c.program << "\""; }

class CommandLineTextTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTextTest, ProgramThenArgumentsJoinedBySingleBlanks) {
    EXPECT_EQ(os::CommandLineText(GetParam().program, GetParam().arguments), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTextTest,
    ::testing::Values(
        // A response file whose short form came back empty leaves the line ending in " @".
        CommandLineCase{"C:\\My Games\\engine.exe", {"@"}, "C:\\My Games\\engine.exe @"},
        CommandLineCase{
            "C:\\Games\\engine.exe", {"@C:\\MYRESP~1\\OPTS.RSP"}, "C:\\Games\\engine.exe @C:\\MYRESP~1\\OPTS.RSP"},
        CommandLineCase{"/usr/games/engine", {}, "/usr/games/engine"},
        // Several pieces, one of them holding blanks, are neither quoted nor split.
        CommandLineCase{"/opt/slige/slige",
                        {"/opt/slige/cvslige.wad", "-doom2", "-macho", "2", "-config", "my slige.cfg"},
                        "/opt/slige/slige /opt/slige/cvslige.wad -doom2 -macho 2 -config my slige.cfg"}),
    test::PrintedName());

// The engine's own path, quoted when it holds a blank (or a tab) so that its
// argv[0] arrives whole; every other piece as before.
struct QuotedCase {
    const char* program;
    std::vector<std::string> arguments;
    const char* text;
};

void PrintTo(const QuotedCase& c, std::ostream* os) { *os << "\"" << c.program << "\""; }

class QuotedProgramTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedProgramTest, OnlyTheProgramWithABlankIsQuoted) {
    const QuotedCase& c = GetParam();
    EXPECT_EQ(os::CommandLineText(c.program, c.arguments, os::ProgramPath::QuotedWhenBlank), c.text);
    EXPECT_EQ(os::CommandLineText(c.program, c.arguments, os::ProgramPath::AsIs),
              os::CommandLineText(c.program, c.arguments));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QuotedProgramTest,
    ::testing::Values(QuotedCase{"C:\\Program Files\\My Engine\\engine.exe",
                                 {"@C:\\PROGRA~1\\MYENGI~1\\temp.rsp"},
                                 "\"C:\\Program Files\\My Engine\\engine.exe\" @C:\\PROGRA~1\\MYENGI~1\\temp.rsp"},
                      QuotedCase{"C:\\Games\\engine.exe", {"@C:\\nope.rsp"}, "C:\\Games\\engine.exe @C:\\nope.rsp"},
                      QuotedCase{"C:\\Tab\tDir\\engine.exe", {}, "\"C:\\Tab\tDir\\engine.exe\""},
                      QuotedCase{" ", {"@.\\temp.rsp"}, "\" \" @.\\temp.rsp"},
                      // An argument with a blank stays unquoted: the 8.3 path is what keeps it whole.
                      QuotedCase{"engine.exe", {"@C:\\My Games\\temp.rsp"}, "engine.exe @C:\\My Games\\temp.rsp"}),
    test::PrintedName());

} // namespace

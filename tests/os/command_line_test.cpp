#include "os/process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
                        "/opt/slige/slige /opt/slige/cvslige.wad -doom2 -macho 2 -config my slige.cfg"}));

} // namespace

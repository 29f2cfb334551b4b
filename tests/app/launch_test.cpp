/*
 * Checks the launch rules as plain text, without starting a process. An engine path and a
 * separator give the working directory, the directory gives the response file's path, and that
 * path gives the engine's one argument and the whole command line. The separator is passed in
 * rather than taken from the platform, so backslash and slash paths are both tested on any system.
 * A second, smaller test covers the argument alone.
 */
#include "app/launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/path.h"
#include "os/process.h"
#include "support/case_names.h"

namespace {

struct LaunchCase {
    const char* exePath;
    char separator;
    const char* directory;
    const char* responsePath;
    const char* commandLine; // with the generated path as its own short form
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LaunchCase.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << "\"" << c.exePath << "\" with '" << c.separator << "'"; }

class LaunchPathsTest : public ::testing::TestWithParam<LaunchCase> {};

// Each step feeds its actual result, not the expected one, to the next, and EXPECT_EQ does not
// stop the test. A wrong directory can therefore fail the later checks too; read the first failure
// first.
TEST_P(LaunchPathsTest, DirectoryResponseFileAndCommandLine) {
    const LaunchCase& c = GetParam();
    const std::string directory = launch::WorkingDirectory(c.exePath, c.separator);
    EXPECT_EQ(directory, c.directory);
    const std::string responsePath = launch::GeneratedResponsePath(directory, c.separator);
    EXPECT_EQ(responsePath, c.responsePath);
    EXPECT_EQ(os::CommandLineText(c.exePath, launch::EngineArguments(responsePath)), c.commandLine);
}

// The directory is the text before the last separator, so "C:\\engine.exe" gives "C:" with no
// backslash. With no separator, or only a leading one, it is ".".
INSTANTIATE_TEST_SUITE_P(
    Backslash, LaunchPathsTest,
    ::testing::Values(LaunchCase{"C:\\Games\\engine.exe", '\\', "C:\\Games", "C:\\Games\\temp.rsp",
                                 "C:\\Games\\engine.exe @C:\\Games\\temp.rsp"},
                      LaunchCase{"engine.exe", '\\', ".", ".\\temp.rsp", "engine.exe @.\\temp.rsp"},
                      LaunchCase{"\\engine.exe", '\\', ".", ".\\temp.rsp", "\\engine.exe @.\\temp.rsp"},
                      LaunchCase{"C:\\engine.exe", '\\', "C:", "C:\\temp.rsp", "C:\\engine.exe @C:\\temp.rsp"},
                      LaunchCase{"C:/Games/engine.exe", '\\', ".", ".\\temp.rsp", "C:/Games/engine.exe @.\\temp.rsp"},
                      // Blanks are not quoted at the head of the line.
                      LaunchCase{"C:\\My Games\\engine.exe", '\\', "C:\\My Games", "C:\\My Games\\temp.rsp",
                                 "C:\\My Games\\engine.exe @C:\\My Games\\temp.rsp"},
                      // Any text counts as a name, blanks alone too.
                      LaunchCase{" ", '\\', ".", ".\\temp.rsp", "  @.\\temp.rsp"}),
    test::PrintedName());

// Only the given separator splits a path: with '/', "C:\\Games\\engine.exe" is a bare name and its
// directory is ".".
INSTANTIATE_TEST_SUITE_P(
    Slash, LaunchPathsTest,
    ::testing::Values(LaunchCase{"/usr/games/engine", '/', "/usr/games", "/usr/games/temp.rsp",
                                 "/usr/games/engine @/usr/games/temp.rsp"},
                      LaunchCase{"engine", '/', ".", "./temp.rsp", "engine @./temp.rsp"},
                      LaunchCase{"/engine", '/', ".", "./temp.rsp", "/engine @./temp.rsp"},
                      LaunchCase{"bin/engine", '/', "bin", "bin/temp.rsp", "bin/engine @bin/temp.rsp"},
                      LaunchCase{"C:\\Games\\engine.exe", '/', ".", "./temp.rsp", "C:\\Games\\engine.exe @./temp.rsp"},
                      LaunchCase{"/opt/my games/engine", '/', "/opt/my games", "/opt/my games/temp.rsp",
                                 "/opt/my games/engine @/opt/my games/temp.rsp"}),
    test::PrintedName());

struct ArgumentsCase {
    const char* responsePath;
    const char* argument;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << "\"" << c.responsePath << "\""; }

class EngineArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(EngineArgumentsTest, OneArgumentAtSignAndPath) {
    EXPECT_EQ(launch::EngineArguments(GetParam().responsePath), std::vector<std::string>{GetParam().argument});
}

// The path follows the at sign unchanged: blanks add no quotes, quotes already there stay, and an
// empty path still yields one argument, "@".
INSTANTIATE_TEST_SUITE_P(Paths, EngineArgumentsTest,
                         ::testing::Values(ArgumentsCase{"/usr/games/temp.rsp", "@/usr/games/temp.rsp"},
                                           ArgumentsCase{"/opt/my games/my opts.rsp", "@/opt/my games/my opts.rsp"},
                                           ArgumentsCase{"\"quoted.rsp\"", "@\"quoted.rsp\""}, ArgumentsCase{"", "@"}),
                         test::PrintedName());

} // namespace

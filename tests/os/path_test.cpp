/*
 * Runs one check over two tables of paths, one for each separator, and compares what
 * os::DirectoryOf gives with the folder the table names. The rule under test cuts the path at its
 * last separator; where there is none, or it is the first character, the answer is "." instead.
 */
#include "os/path.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct DirectoryCase {
    const char* path;
    char separator;
    const char* expected;
};

// googletest finds this by the argument's namespace and prints failing cases with it; without it a
// case would show as raw bytes.
void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << "\"" << c.path << "\" with '" << c.separator << "'"; }

class DirectoryOfTest : public ::testing::TestWithParam<DirectoryCase> {};

// In //engine the last separator is at index 1, so the cut leaves "/"; in /engine it is at index
// 0, which leaves nothing, and "." stands in.
TEST_P(DirectoryOfTest, TextBeforeLastSeparatorPastTheFirstCharacter) {
    const DirectoryCase& c = GetParam();
    EXPECT_EQ(os::DirectoryOf(c.path, c.separator), c.expected) << "path \"" << c.path << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Backslash, DirectoryOfTest,
    ::testing::Values(DirectoryCase{"C:\\Games\\engine.exe", '\\', "C:\\Games"}, DirectoryCase{"engine.exe", '\\', "."},
                      DirectoryCase{"\\engine.exe", '\\', "."}, DirectoryCase{"C:\\engine.exe", '\\', "C:"},
                      // Forward slashes are no separator here, even mixed in.
                      DirectoryCase{"C:/Games/engine.exe", '\\', "."},
                      DirectoryCase{"C:\\Games\\sub/engine.exe", '\\', "C:\\Games"},
                      DirectoryCase{"C:\\My Games\\engine.exe", '\\', "C:\\My Games"},
                      DirectoryCase{"\\\\server\\share\\engine.exe", '\\', "\\\\server\\share"},
                      DirectoryCase{"a\\\\b", '\\', "a\\"}, DirectoryCase{"C:\\Games\\", '\\', "C:\\Games"},
                      DirectoryCase{"\\", '\\', "."}, DirectoryCase{"", '\\', "."}));

// The same rule with '/': backslashes are ordinary characters here, so a drive path holds no
// separator and gives ".".
INSTANTIATE_TEST_SUITE_P(Slash, DirectoryOfTest,
                         ::testing::Values(DirectoryCase{"/usr/games/engine", '/', "/usr/games"},
                                           DirectoryCase{"/engine", '/', "."}, DirectoryCase{"engine", '/', "."},
                                           DirectoryCase{"a/b/c", '/', "a/b"}, DirectoryCase{"dir/", '/', "dir"},
                                           DirectoryCase{"./engine", '/', "."},
                                           DirectoryCase{"../bin/engine", '/', "../bin"},
                                           DirectoryCase{"//engine", '/', "/"},
                                           DirectoryCase{"/opt/my games/engine", '/', "/opt/my games"},
                                           DirectoryCase{"C:\\Games\\engine.exe", '/', "."},
                                           DirectoryCase{"/", '/', "."}, DirectoryCase{"", '/', "."}));

} // namespace

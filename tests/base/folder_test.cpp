// The folder rule of the launch and the level generator, and the file
// system's own, each on both platforms' forms.
#include "base/folder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_names.h"

namespace {

// One path, the separator that picks the platform's form, and the folder expected. Both rules
// below take this same triple, so their answers can be set side by side: "C:\\engine.exe" gives
// "C:" under the first rule and "C:\\" under the second.
struct FolderCase {
    const char* path;
    char separator;
    const char* expected;
};

// googletest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct. The separator is printed too, since the same path occurs under both
// separators with different answers.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << "\"" << c.path << "\" with '" << c.separator << "'"; }

// Empty on purpose: a suite of values is bound to a fixture by name, so this rule and FolderOf
// need a fixture each although their parameter type is the same.
class BeforeLastSeparatorOrDot : public ::testing::TestWithParam<FolderCase> {};

// The last separator counts only from index 1 on, and the cut drops it. "a/b/c" has it at index 3
// and gives "a/b"; "/engine" has it at index 0 and gives ".", as does a path with no separator or
// an empty one.
TEST_P(BeforeLastSeparatorOrDot, TextBeforeLastSeparatorPastTheFirstCharacter) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(TextBeforeLastSeparatorOrDot(c.path, c.separator), c.expected) << "path \"" << c.path << "\"";
}

// A doubled backslash is cut at its second one, so the first stays at the end of the answer. A
// path that ends in a backslash loses just that one.
INSTANTIATE_TEST_SUITE_P(Backslash, BeforeLastSeparatorOrDot,
                         ::testing::Values(FolderCase{"C:\\Games\\engine.exe", '\\', "C:\\Games"},
                                           FolderCase{"engine.exe", '\\', "."}, FolderCase{"\\engine.exe", '\\', "."},
                                           FolderCase{"C:\\engine.exe", '\\', "C:"},
                                           // Forward slashes are no separator here, even mixed in.
                                           FolderCase{"C:/Games/engine.exe", '\\', "."},
                                           FolderCase{"C:\\Games\\sub/engine.exe", '\\', "C:\\Games"},
                                           FolderCase{"C:\\My Games\\engine.exe", '\\', "C:\\My Games"},
                                           FolderCase{"\\\\server\\share\\engine.exe", '\\', "\\\\server\\share"},
                                           FolderCase{"a\\\\b", '\\', "a\\"},
                                           FolderCase{"C:\\Games\\", '\\', "C:\\Games"}, FolderCase{"\\", '\\', "."},
                                           FolderCase{"", '\\', "."}),
                         test::PrintedName());

// Two cases look alike but differ: "./engine" gives "." because that is the text before index 1,
// while "engine" gives it as the fallback. "//engine" has its last slash at index 1, so "/" is
// left.
INSTANTIATE_TEST_SUITE_P(Slash, BeforeLastSeparatorOrDot,
                         ::testing::Values(FolderCase{"/usr/games/engine", '/', "/usr/games"},
                                           FolderCase{"/engine", '/', "."}, FolderCase{"engine", '/', "."},
                                           FolderCase{"a/b/c", '/', "a/b"}, FolderCase{"dir/", '/', "dir"},
                                           FolderCase{"./engine", '/', "."}, FolderCase{"../bin/engine", '/', "../bin"},
                                           FolderCase{"//engine", '/', "/"},
                                           FolderCase{"/opt/my games/engine", '/', "/opt/my games"},
                                           FolderCase{"C:\\Games\\engine.exe", '/', "."}, FolderCase{"/", '/', "."},
                                           FolderCase{"", '/', "."}),
                         test::PrintedName());

class FolderOfPath : public ::testing::TestWithParam<FolderCase> {};

// Unlike the rule above, a path without any folder part gives an empty text, not ".", and a
// separator that stands for a root stays in the answer.
TEST_P(FolderOfPath, IsTheTextBeforeTheLastSeparatorWithARootKeptWhole) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(FolderOf(c.path, c.separator), c.expected);
}

// A drive is a folder part even without a slash, so "C:engine.exe" gives "C:". In "C:\\engine.exe"
// the backslash right after the colon is the root and stays; in "C:\\Games\\engine.exe" the last
// one is dropped.
INSTANTIATE_TEST_SUITE_P(Windows, FolderOfPath,
                         ::testing::Values(FolderCase{"C:\\Games\\engine.exe", '\\', "C:\\Games"},
                                           FolderCase{"C:\\engine.exe", '\\', "C:\\"},
                                           FolderCase{"\\engine.exe", '\\', "\\"},
                                           FolderCase{"C:engine.exe", '\\', "C:"}, FolderCase{"C:", '\\', "C:"},
                                           FolderCase{"engine.exe", '\\', ""},
                                           // Either slash separates, mixed too.
                                           FolderCase{"C:/Games/engine.exe", '\\', "C:/Games"},
                                           FolderCase{"C:/engine.exe", '\\', "C:/"},
                                           FolderCase{"C:\\Games/sub\\engine.exe", '\\', "C:\\Games/sub"},
                                           FolderCase{"\\\\server\\share\\engine.exe", '\\', "\\\\server\\share"},
                                           FolderCase{"C:\\Games\\", '\\', "C:\\Games"}, FolderCase{"", '\\', ""}),
                         test::PrintedName());

// Only the slash separates here, so "C:\\Games\\engine.exe" is one long file name with an empty
// folder. "/engine" and "/" both keep the root.
INSTANTIATE_TEST_SUITE_P(
    Posix, FolderOfPath,
    ::testing::Values(FolderCase{"/usr/games/engine", '/', "/usr/games"}, FolderCase{"/engine", '/', "/"},
                      FolderCase{"engine", '/', ""}, FolderCase{"a/b/c", '/', "a/b"}, FolderCase{"dir/", '/', "dir"},
                      FolderCase{"//engine", '/', "/"}, FolderCase{"/opt/my games/engine", '/', "/opt/my games"},
                      // A backslash and a colon are letters of a POSIX name.
                      FolderCase{"C:\\Games\\engine.exe", '/', ""}, FolderCase{"C:engine", '/', ""},
                      FolderCase{"/", '/', "/"}, FolderCase{"", '/', ""}),
    test::PrintedName());

} // namespace

// Where an Open dialog ends: the folder of the chosen file, by each
// platform's spelling of paths.
#include <gtest/gtest.h>

#include <ostream>

#include "gui/filedialog.h"

namespace {

// The style is part of each case, so the rules of both platforms are checked on whichever one runs
// the tests.
struct FolderCase {
    const char* name;
    PathStyle style;
    const char* path;
    const char* folder;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name and
// path.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name << " \"" << c.path << "\""; }

class FolderOfPathTest : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfPathTest, IsTheTextBeforeTheLastSeparator) {
    EXPECT_EQ(FolderOfPath(CString(GetParam().path), GetParam().style).str(), GetParam().folder);
}

// The roots are the edge cases. Cutting "/engine" before its slash would leave the empty result of
// a bare name, so the slash stays. On Windows "C:\doom.exe" must give "C:\", because "C:" alone
// means the current folder of that drive, which is the right answer only for "C:doom.exe". The
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, FolderOfPathTest,
    testing::Values(FolderCase{"PosixFile", PathStyle::Posix, "/usr/games/engine", "/usr/games"},
                    FolderCase{"PosixRootKeepsItsSlash", PathStyle::Posix, "/engine", "/"},
                    FolderCase{"PosixBareName", PathStyle::Posix, "engine", ""},
                    FolderCase{"PosixBackslashIsALetter", PathStyle::Posix, "a\\b", ""},
                    FolderCase{"PosixDriveIsANameToo", PathStyle::Posix, "C:doom.wad", ""},
                    FolderCase{"WindowsFile", PathStyle::Windows, "C:\\Games\\doom.exe", "C:\\Games"},
                    FolderCase{"WindowsForwardSlash", PathStyle::Windows, "C:/Games/doom.exe", "C:/Games"},
                    FolderCase{"WindowsMixedTakesTheLast", PathStyle::Windows, "C:\\a/b\\doom.wad", "C:\\a/b"},
                    FolderCase{"WindowsDriveRootKeepsItsSlash", PathStyle::Windows, "C:\\doom.exe", "C:\\"},
                    FolderCase{"WindowsRootOfTheDrive", PathStyle::Windows, "\\doom.exe", "\\"},
                    FolderCase{"WindowsDriveRelative", PathStyle::Windows, "C:doom.exe", "C:"},
                    FolderCase{"WindowsBareName", PathStyle::Windows, "doom.exe", ""},
                    FolderCase{"WindowsShare", PathStyle::Windows, "\\\\server\\wads\\a.wad", "\\\\server\\wads"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

} // namespace

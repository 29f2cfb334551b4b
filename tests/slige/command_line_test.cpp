// The tools' arguments and the output paths, as tables: the options' order,
// every bound of their ranges, and the directory rule for both tools.
#include "slige/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/folder.h"
#include "os/path.h"
#include "slige/slige_dlg.h"
#include "support/case_names.h"
#include "support/slige_example.h"

namespace {

using Args = std::vector<std::string>;

// Stands for the generated file's path. SligeArguments gets it ready made, so these tests look at
// no folder rule; they need it only as the first argument of each expected list.
constexpr char kShort[] = "C:\\Tools\\Slige\\cvslige.wad";

// One row of the option tables: set changes fields of a newly made dialog, and after lists what
// must follow the path. An empty after therefore means that the path is the whole list, not that
// nothing is checked.
struct OptionCase {
    const char* name;
    // A plain function pointer, which only a lambda without captures converts to, so each row has
    // to spell out its values inside the lambda.
    void (*set)(CSligeDlg&);
    Args after; // what follows the output path
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OptionCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class SligeOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SligeOptionTest, FollowsTheOutputPath) {
    const OptionCase& c = GetParam();
    // Made anew for each row, so a row shows the effect of its own fields against the
    // constructor's defaults. Those defaults must yield no option, or AllDefaults and the rows
    // that expect {} fail.
    CSligeDlg options; // no window: the fields alone
    c.set(options);
    // The path goes first and the row's options are appended: Macho1 expects the path, "-macho"
    // and "1". The whole lists are compared, so an argument too many, a missing one or a changed
    // order fails as well.
    Args expected{kShort};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(slige::SligeArguments(options, kShort), expected);
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique
// within an instantiation, hence "SeedMinus1" and not "Seed-1".
std::string CaseName(const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; }

// Only game mode 1 adds an argument. Mode 0 and the -1 of no choice both give the path alone, so
// the tool is left to its own default.
INSTANTIATE_TEST_SUITE_P(Defaults, SligeOptionTest,
                         ::testing::Values(OptionCase{"AllDefaults", [](CSligeDlg&) {}, {}},
                                           OptionCase{"Doom", [](CSligeDlg& o) { o.m_nGameMode = 0; }, {}},
                                           OptionCase{"DoomII", [](CSligeDlg& o) { o.m_nGameMode = 1; }, {"-doom2"}},
                                           OptionCase{
                                               "NoGameModeChosen", [](CSligeDlg& o) { o.m_nGameMode = -1; }, {}}),
                         CaseName);

// Each switch is a single argument without a value. The two monster switches don't exclude each
// other: with both set, both are passed, "-bimo" first.
INSTANTIATE_TEST_SUITE_P(
    Switches, SligeOptionTest,
    ::testing::Values(OptionCase{"Arena", [](CSligeDlg& o) { o.m_bArena = 1; }, {"-arena"}},
                      OptionCase{"BigMonsters", [](CSligeDlg& o) { o.m_bBigMonsters = 1; }, {"-bimo"}},
                      OptionCase{"BiggestMonsters", [](CSligeDlg& o) { o.m_bBiggestMonsters = 1; }, {"-bimo!"}},
                      OptionCase{"BothBigMonsters",
                                 [](CSligeDlg& o) { o.m_bBigMonsters = o.m_bBiggestMonsters = 1; },
                                 {"-bimo", "-bimo!"}},
                      OptionCase{"BigWeapons", [](CSligeDlg& o) { o.m_bBigWeapons = 1; }, {"-biwe"}},
                      OptionCase{"NoCustomGraphics", [](CSligeDlg& o) { o.m_bNoCustomGraphics = 1; }, {"-nocustom"}},
                      OptionCase{"NoSecretMonsters", [](CSligeDlg& o) { o.m_bNoSecretMonsters = 1; }, {"-nosemo"}}),
    CaseName);

// Both ends of a range count as inside: macho 1 to 100, light 100 to 220, levels 2 to 30. Rooms
// start at 1 with no upper limit, and for the seed 0 means unset while negative numbers are passed
// on. A value out of range drops the option with its number and is not clamped: macho 101 gives no
// "-macho" at all, not "-macho 100".
INSTANTIATE_TEST_SUITE_P(
    Bounds, SligeOptionTest,
    ::testing::Values(OptionCase{"Macho1", [](CSligeDlg& o) { o.m_nMachoLevel = 1; }, {"-macho", "1"}},
                      OptionCase{"Macho100", [](CSligeDlg& o) { o.m_nMachoLevel = 100; }, {"-macho", "100"}},
                      OptionCase{"Macho0", [](CSligeDlg& o) { o.m_nMachoLevel = 0; }, {}},
                      OptionCase{"Macho101", [](CSligeDlg& o) { o.m_nMachoLevel = 101; }, {}},
                      OptionCase{"Macho500", [](CSligeDlg& o) { o.m_nMachoLevel = 500; }, {}},
                      OptionCase{"Light100", [](CSligeDlg& o) { o.m_nMinLight = 100; }, {"-minlight", "100"}},
                      OptionCase{"Light220", [](CSligeDlg& o) { o.m_nMinLight = 220; }, {"-minlight", "220"}},
                      OptionCase{"Light99", [](CSligeDlg& o) { o.m_nMinLight = 99; }, {}},
                      OptionCase{"Light221", [](CSligeDlg& o) { o.m_nMinLight = 221; }, {}},
                      OptionCase{"Levels2", [](CSligeDlg& o) { o.m_nLevels = 2; }, {"-levels", "2"}},
                      OptionCase{"Levels30", [](CSligeDlg& o) { o.m_nLevels = 30; }, {"-levels", "30"}},
                      OptionCase{"Levels1", [](CSligeDlg& o) { o.m_nLevels = 1; }, {}},
                      OptionCase{"Levels31", [](CSligeDlg& o) { o.m_nLevels = 31; }, {}},
                      OptionCase{"Rooms1", [](CSligeDlg& o) { o.m_nRooms = 1; }, {"-rooms", "1"}},
                      OptionCase{"RoomsIntMax", [](CSligeDlg& o) { o.m_nRooms = INT_MAX; }, {"-rooms", "2147483647"}},
                      OptionCase{"Rooms0", [](CSligeDlg& o) { o.m_nRooms = 0; }, {}},
                      OptionCase{"RoomsMinus1", [](CSligeDlg& o) { o.m_nRooms = -1; }, {}},
                      OptionCase{"RoomsIntMin", [](CSligeDlg& o) { o.m_nRooms = INT_MIN; }, {}},
                      OptionCase{"SeedMinus1", [](CSligeDlg& o) { o.m_lSeed = -1; }, {"-seed", "-1"}},
                      OptionCase{"Seed0", [](CSligeDlg& o) { o.m_lSeed = 0; }, {}},
                      OptionCase{"Seed777", [](CSligeDlg& o) { o.m_lSeed = 777; }, {"-seed", "777"}},
                      OptionCase{"SeedInt32Min", [](CSligeDlg& o) { o.m_lSeed = INT_MIN; }, {"-seed", "-2147483648"}}),
    CaseName);

// The configuration text is one argument exactly as typed; on a command-line
// text a blank inside would split it, as argv it arrives whole.
INSTANTIATE_TEST_SUITE_P(
    Config, SligeOptionTest,
    ::testing::Values(
        OptionCase{"Config", [](CSligeDlg& o) { o.m_strAltConfig = "myconf.cfg"; }, {"-config", "myconf.cfg"}},
        OptionCase{
            "ConfigWithBlank", [](CSligeDlg& o) { o.m_strAltConfig = "my conf.cfg"; }, {"-config", "my conf.cfg"}},
        OptionCase{"ConfigOfBlanks", [](CSligeDlg& o) { o.m_strAltConfig = "  "; }, {"-config", "  "}},
        OptionCase{"ConfigEmpty", [](CSligeDlg& o) { o.m_strAltConfig = ""; }, {}}),
    CaseName);

// Every option set at once: the order of the table, nothing after the last.
TEST(SligeArguments, AllOptionsInTheirFixedOrder) {
    CSligeDlg o;
    // The numbers and the configuration name expected below come from this helper, so a change
    // there has to be made here too. Each number must lie within its option's range, or the option
    // would vanish from the list.
    test::SetEveryOption(o);
    // The switches come first, then the options with a value, each as two separate arguments. The
    // parentheses around Args keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(slige::SligeArguments(o, kShort),
              (Args{kShort,    "-doom2", "-arena", "-bimo",     "-bimo!",  "-biwe",     "-nocustom",
                    "-nosemo", "-macho", "50",     "-minlight", "150",     "-levels",   "10",
                    "-rooms",  "20",     "-seed",  "777",       "-config", "myconf.cfg"}));
}

TEST(BspArguments, TheSameFileAsInputAndOutput) {
    EXPECT_EQ(slige::BspArguments(kShort), (Args{kShort, kShort}));
    // The blank stays inside each argument and no quotes are added, since the list is not a
    // command-line text.
    EXPECT_EQ(slige::BspArguments("/my tools/cvslige.wad"), (Args{"/my tools/cvslige.wad", "/my tools/cvslige.wad"}));
}

// Where each tool starts and where the generated file lies, for both forms
// of path. The folder each tool starts in is its directory as it stands; the
// generated file's path is made absolute, so BSP and the engine find it.
struct FolderCase {
    const char* sligeExe;
    const char* bspExe;
    // Matters only when the SLIGE program's folder is relative: "tools\\slige.exe" in "D:\\Front"
    // gives "D:\\Front\\tools\\cvslige.wad", while "C:\\Tools\\Slige\\slige.exe" ignores it.
    const char* currentDir;
    // Passed to the functions instead of taken from the platform, so both path forms are tested on
    // every system.
    char separator;
    const char* sligeDir;
    const char* wadPath;
    const char* bspDir;
};

// The rows have no label, so the inputs identify them. The current directory is needed here: two
// Backslash rows have the same programs and differ only in "D:\\Front" and "D:\\".
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << "\"" << c.sligeExe << "\" and \"" << c.bspExe << "\" in \"" << c.currentDir << "\"";
}

class ToolFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ToolFolderTest, WorkingFoldersAndOutputPath) {
    const FolderCase& c = GetParam();
    // With nothing before the last separator, or no separator at all, the result is ".": both
    // "slige.exe" and "\\slige.exe" give it.
    EXPECT_EQ(TextBeforeLastSeparatorOrDot(c.sligeExe, c.separator), c.sligeDir);
    EXPECT_EQ(TextBeforeLastSeparatorOrDot(c.bspExe, c.separator), c.bspDir);
    // OutputFolder makes the folder absolute and OutputPath adds the separator and the file name.
    // Only the joined result is checked, which must hold a single separator even when the current
    // directory ends in one: "D:\\" gives "D:\\cvslige.wad".
    EXPECT_EQ(slige::OutputPath(slige::OutputFolder(c.sligeExe, c.currentDir, c.separator), c.separator), c.wadPath);
}

// A drive or a server name at the front makes a folder absolute, so the current directory is not
// put before "C:" or "\\\\server\\tools".
INSTANTIATE_TEST_SUITE_P(
    Backslash, ToolFolderTest,
    ::testing::Values(FolderCase{"C:\\Tools\\Slige\\slige.exe", "C:\\Tools\\Bsp\\bsp.exe", "D:\\Front", '\\',
                                 "C:\\Tools\\Slige", "C:\\Tools\\Slige\\cvslige.wad", "C:\\Tools\\Bsp"},
                      FolderCase{"slige.exe", "bsp.exe", "D:\\Front", '\\', ".", "D:\\Front\\cvslige.wad", "."},
                      FolderCase{"\\slige.exe", "\\bsp.exe", "D:\\Front", '\\', ".", "D:\\Front\\cvslige.wad", "."},
                      FolderCase{"tools\\slige.exe", "bin\\bsp.exe", "D:\\Front", '\\', "tools",
                                 "D:\\Front\\tools\\cvslige.wad", "bin"},
                      FolderCase{"C:\\slige.exe", "C:\\bsp.exe", "D:\\Front", '\\', "C:", "C:\\cvslige.wad", "C:"},
                      FolderCase{"\\\\server\\tools\\slige.exe", "bsp.exe", "D:\\", '\\', "\\\\server\\tools",
                                 "\\\\server\\tools\\cvslige.wad", "."},
                      FolderCase{"slige.exe", "bsp.exe", "D:\\", '\\', ".", "D:\\cvslige.wad", "."},
                      // A forward slash is no separator here.
                      FolderCase{"C:/Tools/slige.exe", "C:/Tools/bsp.exe", "D:\\Front", '\\', ".",
                                 "D:\\Front\\cvslige.wad", "."}),
    test::PrintedName());

// The same rules with the other separator. Here a leading slash makes the folder absolute, and the
// root as current directory gives "/cvslige.wad", not two slashes.
INSTANTIATE_TEST_SUITE_P(
    Slash, ToolFolderTest,
    ::testing::Values(FolderCase{"/opt/slige/slige", "/usr/bin/bsp", "/home/u", '/', "/opt/slige",
                                 "/opt/slige/cvslige.wad", "/usr/bin"},
                      FolderCase{"slige", "bsp", "/home/u", '/', ".", "/home/u/cvslige.wad", "."},
                      FolderCase{"/slige", "/bsp", "/home/u", '/', ".", "/home/u/cvslige.wad", "."},
                      FolderCase{"tools/slige", "bin/bsp", "/home/u", '/', "tools", "/home/u/tools/cvslige.wad", "bin"},
                      FolderCase{"slige", "bsp", "/", '/', ".", "/cvslige.wad", "."},
                      FolderCase{"/my tools/slige", "/my tools/bsp", "/home/u", '/', "/my tools",
                                 "/my tools/cvslige.wad", "/my tools"},
                      // A backslash is part of a name on POSIX.
                      FolderCase{"C:\\Tools\\slige.exe", "bsp", "/home/u", '/', ".", "/home/u/cvslige.wad", "."}),
    test::PrintedName());

// A short form that could not be made leaves an empty folder: the path then
// starts at the root, as on the platform the tools were made for.
TEST(OutputPath, AnEmptyFolderGivesThePathFromTheRoot) {
    // The separator is added even to an empty folder, so the result is not a bare file name that
    // would be looked up in the current directory.
    EXPECT_EQ(slige::OutputPath("", '\\'), "\\cvslige.wad");
    EXPECT_EQ(slige::OutputPath("", '/'), "/cvslige.wad");
}

} // namespace

// Where Browse starts for what a field holds: the folder of its path, or of
// the last path of a quoted list.
#include <gtest/gtest.h>

#include <string>

#include "pages/browse.h"

namespace {

struct StartFolderCase {
    const char* name;
    const char* field;
    const char* folder;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print the bytes of the struct.
void PrintTo(const StartFolderCase& c, std::ostream* os) { *os << c.name; }

class StartFolderOf : public testing::TestWithParam<StartFolderCase> {};

TEST_P(StartFolderOf, IsTheFolderOfTheLastPath) { EXPECT_EQ(StartFolder(GetParam().field).str(), GetParam().folder); }

// In the list case the second path decides, so "/b c" is expected and not "/a". An unclosed quote
// still begins a path: from "/b/tw the folder is "/b". A file at the root keeps "/", which differs
// from the empty text of a name without a folder.
INSTANTIATE_TEST_SUITE_P(
    Fields, StartFolderOf,
    testing::Values(StartFolderCase{"BarePath", "/usr/games/chocolate-doom", "/usr/games"},
                    StartFolderCase{"QuotedWithBlanks", "\"/home/me/my wads/doom2.wad\"", "/home/me/my wads"},
                    StartFolderCase{"LastOfAList", "\"/a/one.wad\" \"/b c/two.wad\"", "/b c"},
                    StartFolderCase{"ListWithTrailingBlank", "\"/a/one.wad\" \"/b/two.wad\" ", "/b"},
                    StartFolderCase{"UnmatchedQuoteOpensTheLast", "\"/a/one.wad\" \"/b/tw", "/b"},
                    StartFolderCase{"FileAtTheRoot", "/engine", "/"},
                    StartFolderCase{"BareNameHasNone", "doom2.wad", ""},
                    StartFolderCase{"EmptyQuotesHaveNone", "\"\"", ""}, StartFolderCase{"EmptyField", "", ""}),
    [](const testing::TestParamInfo<StartFolderCase>& info) { return info.param.name; });

} // namespace

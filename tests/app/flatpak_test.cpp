// Engines from Flatpak as texts: which paths are an app's, what its exported
// launcher says, what the sandbox is shown and what `flatpak run` is given.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/flatpak.h"

namespace {

using launch::FlatpakApp;
using launch::FolderGrant;

// Roots without a trailing separator, one of them with a blank in its name. An expected app names
// its installation in exactly this spelling, even where the path under test is written with
// doubled separators.
const std::vector<std::string> kInstallations = {"/var/lib/flatpak", "/home/ann/.local/share/flatpak",
                                                 "/srv/my flatpak"};

struct PathCase {
    const char* name;
    const char* path;
    // Empty when the path belongs to no app; otherwise all five fields are compared, so an empty
    // arch or branch here means that it must come back empty.
    std::optional<FlatpakApp> app;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// struct. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class FlatpakPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(FlatpakPath, IsAnAppsOnlyInsideAnInstallation) {
    const PathCase& c = GetParam();
    const std::optional<FlatpakApp> app = launch::FlatpakAppOfPath(c.path, kInstallations);
    // Has to be an ASSERT: once both sides agree on having a value, the check of `app` alone also
    // covers reading `c.app` below.
    ASSERT_EQ(app.has_value(), c.app.has_value()) << c.path;
    if (app) {
        EXPECT_EQ(app->installation, c.app->installation);
        EXPECT_EQ(app->id, c.app->id);
        EXPECT_EQ(app->arch, c.app->arch);
        EXPECT_EQ(app->branch, c.app->branch);
        EXPECT_EQ(app->exportedLauncher, c.app->exportedLauncher);
    }
}

FlatpakApp Launcher(const char* installation, const char* id) { return {installation, id, "", "", true}; }
FlatpakApp Inside(const char* installation, const char* id, const char* arch, const char* branch) {
    // The struct holds the branch before the arch, while this helper takes them in the order of
    // the folders on disk, arch first. Both are strings, so a mix-up would compile.
    return {installation, id, branch, arch, false};
}

// Below `exports/bin` exactly one more part is accepted, and it must look like an app id:
// `engine`, `..` and `sub/com.example.Engine` all give nothing. Below `app/<id>` the next two
// folders are arch and branch, so `x86_64/stable/active/...` yields both, while
// `current/active/...` goes through the link and leaves both empty. An installation has to match
// in whole path parts, which is why `/var/lib/flatpakx` is not taken for `/var/lib/flatpak`.
const PathCase kPathCases[] = {
    {"SystemLauncher", "/var/lib/flatpak/exports/bin/org.chocolate_doom.ChocolateDoom",
     Launcher("/var/lib/flatpak", "org.chocolate_doom.ChocolateDoom")},
    {"UsersLauncher", "/home/ann/.local/share/flatpak/exports/bin/com.example.Engine",
     Launcher("/home/ann/.local/share/flatpak", "com.example.Engine")},
    {"LauncherOfAnInstallationWithABlank", "/srv/my flatpak/exports/bin/com.example.Engine",
     Launcher("/srv/my flatpak", "com.example.Engine")},
    {"DoubledSeparatorsAndDots", "/var//lib/./flatpak/exports/bin//com.example.Engine",
     Launcher("/var/lib/flatpak", "com.example.Engine")},
    {"FileInsideAnApp", "/var/lib/flatpak/app/com.example.Engine/x86_64/stable/active/files/bin/engine",
     Inside("/var/lib/flatpak", "com.example.Engine", "x86_64", "stable")},
    {"FileThroughTheCurrentLink", "/var/lib/flatpak/app/com.example.Engine/current/active/files/bin/engine",
     Inside("/var/lib/flatpak", "com.example.Engine", "", "")},
    {"AppFolderItself", "/var/lib/flatpak/app/com.example.Engine", std::nullopt},
    {"EngineOfTheSystem", "/usr/games/chocolate-doom", std::nullopt},
    {"LookalikeOutsideAnInstallation", "/home/ann/app/com.example.Engine/x86_64/stable/engine", std::nullopt},
    {"InstallationNameAsPrefixOnly", "/var/lib/flatpakx/exports/bin/com.example.Engine", std::nullopt},
    {"ExportsFolderItself", "/var/lib/flatpak/exports/bin", std::nullopt},
    {"DeeperInExports", "/var/lib/flatpak/exports/bin/sub/com.example.Engine", std::nullopt},
    {"OtherExports", "/var/lib/flatpak/exports/share/com.example.Engine", std::nullopt},
    {"NoAppId", "/var/lib/flatpak/exports/bin/engine", std::nullopt},
    {"ParentAsId", "/var/lib/flatpak/exports/bin/..", std::nullopt},
    {"Relative", "var/lib/flatpak/exports/bin/com.example.Engine", std::nullopt},
    {"Empty", "", std::nullopt},
};

// The case's name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, FlatpakPath, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The instantiated suite above is registered as `Paths/FlatpakPath`, so this plain test can use
// the bare name without a clash of fixtures.
TEST(FlatpakPath, NoInstallationsNoApp) {
    EXPECT_FALSE(launch::FlatpakAppOfPath("/var/lib/flatpak/exports/bin/com.example.Engine", {}));
}

struct LauncherCase {
    const char* name;
    const char* text;
    // What the app holds after the call, not what the text says: "old" means that the branch set
    // beforehand was kept.
    const char* branch;
    const char* arch;
};

void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.name; }

class FlatpakLauncher : public ::testing::TestWithParam<LauncherCase> {};

TEST_P(FlatpakLauncher, NamesTheBranchAndArch) {
    const LauncherCase& c = GetParam();
    FlatpakApp app = Launcher("/var/lib/flatpak", "com.example.Engine");
    // A branch known beforehand shows whether a text without `--branch=` leaves the field alone or
    // clears it. The arch starts out empty, so the cases without `--arch=` expect "".
    app.branch = "old";
    launch::TakeBranchAndArchFrom(c.text, app);
    EXPECT_EQ(app.branch, c.branch);
    EXPECT_EQ(app.arch, c.arch);
}

// An option counts only at the start of a word, so `x--branch=beta` changes nothing. In the last
// case the literal is split after `\x7f` because a hex escape takes in every hex digit that
// follows, and the `E` of `ELF` would be one.
const LauncherCase kLauncherCases[] = {
    {"Exported", "#!/bin/sh\nexec /usr/bin/flatpak run --branch=stable --arch=x86_64 com.example.Engine \"$@\"\n",
     "stable", "x86_64"},
    {"ArchOnly", "#!/bin/sh\nexec /usr/bin/flatpak run --arch=aarch64 com.example.Engine \"$@\"\n", "old", "aarch64"},
    {"NeitherNamed", "#!/bin/sh\nexec /usr/bin/flatpak run com.example.Engine \"$@\"\n", "old", ""},
    {"PartOfAnotherWord", "exec flatpak run x--branch=beta com.example.Engine\n", "old", ""},
    {"NotAScript",
     "\x7f"
     "ELF\x02\x01",
     "old", ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, FlatpakLauncher, ::testing::ValuesIn(kLauncherCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlatpakAppFolder, HasTheArchAndBranchWhenKnown) {
    EXPECT_EQ(launch::FlatpakAppFolder(Inside("/var/lib/flatpak", "com.example.Engine", "x86_64", "stable")),
              "/var/lib/flatpak/app/com.example.Engine/x86_64/stable");
    // With arch and branch both empty the path ends at the id, with no empty parts or trailing
    // separator.
    EXPECT_EQ(launch::FlatpakAppFolder(Launcher("/srv/my flatpak", "com.example.Engine")),
              "/srv/my flatpak/app/com.example.Engine");
}

struct TokenCase {
    const char* name;
    const char* text;
    std::vector<std::string> tokens;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class ResponseTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ResponseTokens, AreCutAsTheEngineReadsThem) {
    EXPECT_EQ(launch::ResponseFileTokens(GetParam().text), GetParam().tokens);
}

// Blanks, `\n` and `\r` separate tokens outside quotes, and the quotes themselves are dropped. An
// unclosed quote takes in everything up to the end of the text, the newline included. Empty quotes
// still make a token: `-warp "" 3` gives three, so the arguments after it keep their positions.
const TokenCase kTokenCases[] = {
    {"Empty", "", {}},
    {"Lines", "-iwad /w/doom2.wad\n-skill 4\n", {"-iwad", "/w/doom2.wad", "-skill", "4"}},
    {"QuotedWithBlanks", "-file \"/my wads/a.wad\" \"/b.wad\"\n", {"-file", "/my wads/a.wad", "/b.wad"}},
    {"WindowsLineEnds", "-nosound\r\n-iwad x.wad\r\n", {"-nosound", "-iwad", "x.wad"}},
    {"UnclosedQuoteRunsToTheEnd", "-iwad \"/my wads/x.wad\n", {"-iwad", "/my wads/x.wad\n"}},
    {"EmptyQuotes", "-warp \"\" 3", {"-warp", "", "3"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ResponseTokens, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Links as a test's file system has them.
std::string Resolve(const std::string& path) {
    // Looked up by the exact string. The case that saves to `/home/ann/saves/` therefore finds
    // `/data/saves` only if the path is passed here without its trailing separator.
    static const std::map<std::string, std::string> links = {
        {"/home/ann/wads/link.wad", "/data/doom/real.wad"},
        {"/home/ann/saves", "/data/saves"},
    };
    const auto it = links.find(path);
    // A path that is no link resolves to itself, and such cases expect no second entry for a
    // target.
    return it == links.end() ? path : it->second;
}

struct GrantCase {
    const char* name;
    const char* text; // the response file /run/user/1000/cvfrontend/temp.rsp
    // The grants beyond the response file's own folder, in the order expected; true means
    // writable.
    std::vector<FolderGrant> grants;
};

void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class FlatpakGrant : public ::testing::TestWithParam<GrantCase> {};

TEST_P(FlatpakGrant, ShowsTheSandboxWhatItReadsAndWritesAndNoMore) {
    const GrantCase& c = GetParam();
    const std::vector<FolderGrant> grants = launch::FlatpakGrants(
        "/run/user/1000/cvfrontend/temp.rsp", launch::ResponseFileTokens(c.text), "/home/ann", &Resolve);
    // The folder of the response file comes first in every result and is read-only, as the engine
    // has to read its arguments there. The cases list only what follows it, so an empty list means
    // this one grant.
    std::vector<FolderGrant> expected = {{"/run/user/1000/cvfrontend", false}};
    expected.insert(expected.end(), c.grants.begin(), c.grants.end());
    EXPECT_EQ(grants, expected);
}

// A file normally grants its folder, once: with `-record /home/ann/demos/run1` that is
// `/home/ann/demos`, whereas `-save` grants the named folder itself. Folders that are read and
// later written share one entry, which turns writable. A link adds its target's folder after its
// own. A file lying directly in the home folder or in `/` is granted alone, so that the wide
// folder around it stays hidden; where such a folder, or `/home`, would have to be writable, there
// is no grant at all. Relative names grant nothing.
const GrantCase kGrantCases[] = {
    {"NothingNamed", "-skill 4\n-nosound\n", {}},
    {"IwadAndPwadsEachFolderOnce",
     "-iwad \"/home/ann/my wads/doom2.wad\"\n-file \"/home/ann/my wads/a.wad\" \"/mods/b.wad\"\n",
     {{"/home/ann/my wads", false}, {"/mods", false}}},
    {"PatchesConfigAndTheRest",
     "-config /home/ann/cfg/my.cfg\n-deh \"/p/a.deh\" \"/q/b.bex\"\n-okl /o/root.okl\n-gfs /g/set.gfs\n",
     {{"/home/ann/cfg", true}, {"/p", false}, {"/q", false}, {"/o", false}, {"/g", false}}},
    {"SaveFolderItselfWritable", "-save /home/ann/saves/\n", {{"/home/ann/saves", true}, {"/data/saves", true}}},
    {"SaveFolderNotItsParent", "-save /games/saves\n-loadgame 2\n", {{"/games/saves", true}}},
    {"RecordedDemosFolderWritable", "-record /home/ann/demos/run1\n", {{"/home/ann/demos", true}}},
    {"RecordFromSlotTakesTheFileAfterTheSlot", "-recordfrom 2 /home/ann/demos/run2\n", {{"/home/ann/demos", true}}},
    {"PlayedDemoOnlyRead", "-playdemo /home/ann/demos/run1.lmp\n", {{"/home/ann/demos", false}}},
    {"DehackedLogWritable", "-dehout /home/ann/logs/deh.txt\n", {{"/home/ann/logs", true}}},
    {"DehackedLogAsASwitchNamesNothing", "-dehout\n-debugfile\n", {}},
    {"ReadThenWrittenIsWritable", "-playdemo /d/old.lmp\n-record /d/new\n", {{"/d", true}}},
    {"LinkAndItsTarget", "-iwad /home/ann/wads/link.wad\n", {{"/home/ann/wads", false}, {"/data/doom", false}}},
    {"NestedResponseFile", "@/home/ann/rsp/more.rsp\n", {{"/home/ann/rsp", false}}},
    {"UnknownOptionsFiles", "-merge /home/ann/wads/x.wad\n", {{"/home/ann/wads", false}}},
    {"FileInHomeGrantedByItself",
     "-iwad /home/ann/doom2.wad\n-file /h.wad\n",
     {{"/home/ann/doom2.wad", false}, {"/h.wad", false}}},
    {"WideFoldersNeverWritable", "-save /home/ann\n-record /home/run\n-save /\n", {}},
    {"RelativeNamesLeftToTheSandbox", "-iwad doom2.wad\n-timedemo demo1\n-file ../x.wad\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Options, FlatpakGrant, ::testing::ValuesIn(kGrantCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlatpakRun, GrantsComeBeforeTheAppAndTheOneArgumentAfter) {
    const FlatpakApp app = Inside("/var/lib/flatpak", "com.example.Engine", "x86_64", "stable");
    const std::vector<FolderGrant> grants = {{"/run/user/1000/cvfrontend", false}, {"/home/ann/my saves", true}};
    // `flatpak run` takes the options before the app id as its own and passes what follows to the
    // app, so the order matters. A read-only grant ends in `:ro`, a writable one has no suffix.
    // Each element is one argument, which is why the blank in `my saves` needs no quotes.
    EXPECT_EQ(launch::FlatpakRunArguments(app, grants, "/run/user/1000/cvfrontend/temp.rsp"),
              (std::vector<std::string>{"run", "--branch=stable", "--arch=x86_64",
                                        "--filesystem=/run/user/1000/cvfrontend:ro", "--filesystem=/home/ann/my saves",
                                        "com.example.Engine", "@/run/user/1000/cvfrontend/temp.rsp"}));
}

// A colon sets off the suffix of a `--filesystem` value, so one inside a folder's name needs a
// backslash, and a backslash needs another. The literals double them once more: `/w/doom:2` is
// passed as `/w/doom\:2:ro`.
TEST(FlatpakRun, ColonsAndBackslashesInAFolderStandEscaped) {
    const std::vector<FolderGrant> grants = {{"/w/doom:2", false}, {"/w/back\\slash", true}};
    EXPECT_EQ(launch::FlatpakRunArguments(Launcher("/var/lib/flatpak", "com.example.Engine"), grants, "/t/temp.rsp"),
              (std::vector<std::string>{"run", "--filesystem=/w/doom\\:2:ro", "--filesystem=/w/back\\\\slash",
                                        "com.example.Engine", "@/t/temp.rsp"}));
}

// An empty branch or arch drops its option altogether instead of passing one with an empty value,
// and no grants means no `--filesystem`, which leaves three arguments.
TEST(FlatpakRun, WithoutBranchAndArchLeavesTheChoiceToFlatpak) {
    EXPECT_EQ(launch::FlatpakRunArguments(Launcher("/var/lib/flatpak", "com.example.Engine"), {}, "/t/temp.rsp"),
              (std::vector<std::string>{"run", "com.example.Engine", "@/t/temp.rsp"}));
}

} // namespace

// Every control of the five option pages through the real main dialog: one
// thing done to the control (tick, type, pick a radio button, pick a file),
// one launch with the stand-in engine, and the exact lines the engine was
// given. A binding that reaches the wrong field, a misspelt option or a line
// out of place shows as a row that fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "res/ids.h"
#include "res/templates.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

enum class Act {
    Tick,   // click a check box
    Type,   // type the text into an edit box
    Pick,   // click a radio button
    Browse, // click a Browse button and pick the file named by the text
};

struct Step {
    int id;
    Act act;
    const char* text = "";
};

// What the engine is handed besides the generated file's lines.
enum class Rsp {
    Removed, // temp.rsp beside the engine, removed after the run
    Kept,    // temp.rsp beside the engine, still there after the run
    Own,     // the user's own file, passed in place of temp.rsp
};

// In texts: %D is the test's folder, %E the installed engine.
struct ControlCase {
    const char* name;
    int page;                // template of the page the control is on
    Step control;            // what is done to the control under test
    std::vector<Step> first; // what the control needs done before it, on the same page
    const char* lines;       // the response file the engine reads
    Rsp rsp = Rsp::Removed;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

constexpr int kFile = res::IDD_FILE_PAGE, kGameplay = res::IDD_GAMEPLAY_PAGE, kDm = res::IDD_DEATHMATCH_PAGE,
              kDemo = res::IDD_DEMO_PAGE, kSystem = res::IDD_SYSTEM_PAGE;
constexpr Act Tick = Act::Tick, Type = Act::Type, Pick = Act::Pick, Browse = Act::Browse;

// The user's own response file (1019, 1020) and what it holds.
constexpr const char* kOwnRsp = "%D/own.rsp";
constexpr const char* kOwnLines = "-warp 1 5\n";

const ControlCase kCases[] = {
    // File Options (129)
    {"File1003Executable", kFile, {1003, Type, "%E"}, {}, ""},
    {"File1004Iwad", kFile, {1004, Type, "\"/wads/doom2.wad\""}, {}, "-iwad \"/wads/doom2.wad\"\n"},
    {"File1005Pwads", kFile, {1005, Type, "a.wad b.wad"}, {}, "-file a.wad b.wad\n"},
    {"File1006Patches", kFile, {1006, Type, "fix.deh"}, {}, "-deh fix.deh\n"},
    {"File1015Config", kFile, {1015, Type, "my.cfg"}, {}, "-config my.cfg\n"},
    {"File1021Cdrom", kFile, {1021, Tick}, {}, "-cdrom\n"},
    {"File1013NoConsoleScripts", kFile, {1013, Tick}, {}, "-nocscload\n"},
    {"File1008NoLoad", kFile, {1008, Tick}, {}, "-noload\n"},
    {"File1017Gfs", kFile, {1017, Type, "game.gfs"}, {}, "-gfs game.gfs\n"},
    {"File1007Okl", kFile, {1007, Type, "root.okl"}, {}, "-okl root.okl\n"},
    {"File1019OwnResponseFile", kFile, {1019, Type, kOwnRsp}, {{1021, Tick}}, kOwnLines, Rsp::Own},
    {"File1034SaveGeneratedFile", kFile, {1034, Tick}, {{1017, Type, "kept.gfs"}}, "-gfs kept.gfs\n", Rsp::Kept},
    {"File1009BrowseExecutable", kFile, {1009, Browse, "%E"}, {}, ""},
    {"File1010BrowseIwad", kFile, {1010, Browse, "%D/iwads/doom2.wad"}, {}, "-iwad \"%D/iwads/doom2.wad\"\n"},
    {"File1011BrowsePwad", kFile, {1011, Browse, "%D/my wads/a.wad"}, {}, "-file \"%D/my wads/a.wad\"\n"},
    {"File1012BrowsePatch", kFile, {1012, Browse, "%D/patches/fix.bex"}, {}, "-deh \"%D/patches/fix.bex\"\n"},
    {"File1016BrowseConfig", kFile, {1016, Browse, "%D/cfg/my.cfg"}, {}, "-config \"%D/cfg/my.cfg\"\n"},
    {"File1014BrowseOkl", kFile, {1014, Browse, "%D/okl/root.okl"}, {}, "-okl \"%D/okl/root.okl\"\n"},
    {"File1018BrowseGfs", kFile, {1018, Browse, "%D/gfs/game.gfs"}, {}, "-gfs \"%D/gfs/game.gfs\"\n"},
    {"File1020BrowseResponseFile", kFile, {1020, Browse, kOwnRsp}, {{1008, Tick}}, kOwnLines, Rsp::Own},

    // Gameplay Options (131)
    {"Gameplay1022NoMonsters", kGameplay, {1022, Tick}, {}, "-nomonsters\n"},
    {"Gameplay1008Respawn", kGameplay, {1008, Tick}, {}, "-respawn\n"},
    {"Gameplay1009Fast", kGameplay, {1009, Tick}, {}, "-fast\n"},
    {"Gameplay1043OklEnables", kGameplay, {1043, Tick}, {}, "-oklenables\n"},
    {"Gameplay1027Avg", kGameplay, {1027, Tick}, {}, "-avg\n"},
    {"Gameplay1026Timer", kGameplay, {1026, Type, "15"}, {}, "-timer 15\n"},
    {"Gameplay1010Dogs", kGameplay, {1010, Type, "3"}, {}, "-dogs 3\n"},
    {"Gameplay1023Turbo", kGameplay, {1023, Type, "250"}, {}, "-turbo 250\n"},
    {"Gameplay1024Warp", kGameplay, {1024, Type, "1 5"}, {}, "-warp 1 5\n"},
    {"Gameplay1025Episode", kGameplay, {1025, Type, "2"}, {}, "-episode 2\n"},
    {"Gameplay1014SkillDefault", kGameplay, {1014, Pick}, {{1019, Pick}}, ""},
    {"Gameplay1015SkillTooYoung", kGameplay, {1015, Pick}, {}, "-skill 1\n"},
    {"Gameplay1016SkillNotTooRough", kGameplay, {1016, Pick}, {}, "-skill 2\n"},
    {"Gameplay1017SkillHurtMePlenty", kGameplay, {1017, Pick}, {}, "-skill 3\n"},
    {"Gameplay1018SkillUltraViolence", kGameplay, {1018, Pick}, {}, "-skill 4\n"},
    {"Gameplay1019SkillNightmare", kGameplay, {1019, Pick}, {}, "-skill 5\n"},

    // DM Options (132): the radio index follows the page, not the identifiers.
    {"Dm1014SingleCoop", kDm, {1014, Pick}, {{1015, Pick}}, ""},
    {"Dm1015Deathmatch", kDm, {1015, Pick}, {}, "-deathmatch\n"},
    {"Dm1017Altdeath", kDm, {1017, Pick}, {}, "-altdeath\n"},
    {"Dm1016Trideath", kDm, {1016, Pick}, {}, "-trideath\n"},
    {"Dm1035ItemsRespawn", kDm, {1035, Tick}, {}, "-dmflags 1\n"},
    {"Dm1036WeaponsStay", kDm, {1036, Tick}, {}, "-dmflags 2\n"},
    {"Dm1037BarrelsRespawn", kDm, {1037, Tick}, {}, "-dmflags 4\n"},
    {"Dm1038DropBackpacks", kDm, {1038, Tick}, {}, "-dmflags 8\n"},
    {"Dm1039SuperItemsRespawn", kDm, {1039, Tick}, {}, "-dmflags 16\n"},
    {"Dm1003FragLimit", kDm, {1003, Type, "20"}, {}, "-frags 20\n"},

    // Demo/Savegame Options (133)
    {"Demo1003SaveDir", kDemo, {1003, Type, "/saves/my saves"}, {}, "-save /saves/my saves\n"},
    {"Demo1004LoadSlot", kDemo, {1004, Type, "3"}, {}, "-loadgame 2\n"},
    {"Demo1005DemoName", kDemo, {1005, Type, "demo1"}, {{1016, Pick}}, "-playdemo demo1\n"},
    {"Demo1036BrowseDemo",
     kDemo,
     {1036, Browse, "%D/demos/my demo.lmp"},
     {{1016, Pick}},
     "-playdemo \"%D/demos/my demo.lmp\"\n"},
    {"Demo1014Record", kDemo, {1014, Pick}, {{1005, Type, "rec1"}}, "-record rec1\n"},
    {"Demo1015RecordFromSlot",
     kDemo,
     {1015, Pick},
     {{1004, Type, "3"}, {1005, Type, "demo1"}},
     "-recordfrom 2 demo1\n"},
    {"Demo1016Play", kDemo, {1016, Pick}, {{1005, Type, "demo2"}}, "-playdemo demo2\n"},
    {"Demo1017TimeDemo", kDemo, {1017, Pick}, {{1005, Type, "demo3"}}, "-timedemo demo3\n"},
    {"Demo1018FastDemo", kDemo, {1018, Pick}, {{1005, Type, "demo4"}}, "-fastdemo demo4\n"},
    {"Demo1020None", kDemo, {1020, Pick}, {{1005, Type, "demo5"}, {1016, Pick}}, ""},

    // System/Debug Options (130)
    {"System1007Devparm", kSystem, {1007, Tick}, {}, "-devparm\n"},
    {"System1009NoSound", kSystem, {1009, Tick}, {}, "-nosound\n"},
    {"System1010NoSfx", kSystem, {1010, Tick}, {}, "-nosfx\n"},
    {"System1011NoMusic", kSystem, {1011, Tick}, {}, "-nomusic\n"},
    {"System1012NoDraw", kSystem, {1012, Tick}, {}, "-nodraw\n"},
    {"System1013NoBlit", kSystem, {1013, Tick}, {}, "-noblit\n"},
    {"System1016Blockmap", kSystem, {1016, Tick}, {}, "-blockmap\n"},
    {"System1032VerboseOkl", kSystem, {1032, Tick}, {}, "-oklout\n"},
    {"System1018VerboseDeh", kSystem, {1018, Tick}, {}, "-dehout\n"},
    {"System1028DehOutFile", kSystem, {1028, Type, "deh log.txt"}, {{1018, Tick}}, "-dehout deh log.txt\n"},
    {"System1029Particles", kSystem, {1029, Type, "3000"}, {}, "-numparticles 3000\n"},
    {"System1030HeapSize", kSystem, {1030, Type, "64"}, {}, "-heapsize 64\n"},
    {"System1031Speed", kSystem, {1031, Type, "80"}, {}, "-speed 80\n"},
    {"System1014LogToFile", kSystem, {1014, Pick}, {}, "-debugfile\n"},
    {"System1015LogToStderr", kSystem, {1015, Pick}, {}, "-debugstd\n"},
    {"System1017NoLogging", kSystem, {1017, Pick}, {{1014, Pick}}, ""},
};

// The tab that shows each page.
const std::map<int, int> kTabOfPage = {{kFile, 0}, {kGameplay, 1}, {kDm, 2}, {kDemo, 3}, {kSystem, 4}};

std::string Expand(std::string text, const std::string& dir, const std::string& engine) {
    for (const auto& [mark, with] : {std::pair<std::string, std::string>{"%D", dir}, {"%E", engine}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
            text.replace(at, mark.size(), with);
    return text;
}

class EveryControl : public test::EngineFixture, public ::testing::WithParamInterface<ControlCase> {
protected:
    // Does a step through the widgets, as a person would.
    void Do(QWidget* page, const Step& step) {
        const std::string text = Expand(step.text, dir.path(), m_engine);
        switch (step.act) {
        case Act::Tick:
        case Act::Pick:
            test::Click(test::Control(page, step.id));
            break;
        case Act::Type:
            test::Type(test::ControlAs<QLineEdit>(page, step.id), QString::fromStdString(text));
            break;
        case Act::Browse:
            if (!fs::exists(text)) {
                fs::create_directories(fs::path(text).parent_path());
                test::WriteFile(text, "picked");
            }
            test::AnswerNextOpenDialog(text);
            test::Click(test::Control(page, step.id));
            break;
        }
    }

    std::string m_engine;
};

TEST_P(EveryControl, AddsExactlyItsLinesToTheLaunch) {
    const ControlCase& c = GetParam();
    m_engine = InstallEngine(dir / "games");
    const std::string own = Expand(kOwnRsp, dir.path(), m_engine);
    test::WriteFile(own, kOwnLines);
    const bool namesEngine = c.page == kFile && (c.control.id == 1003 || c.control.id == 1009);

    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        if (!namesEngine)
            test::Type(test::ControlAs<QLineEdit>(test::Control(window, kFile), 1003),
                       QString::fromStdString(m_engine));
        auto* tabs = window->findChild<QTabWidget*>("1002");
        const QRect tab = tabs->tabBar()->tabRect(kTabOfPage.at(c.page));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tab.center());
        QWidget* page = test::Control(window, c.page);
        EXPECT_TRUE(page->isVisible());
        for (const Step& step : c.first)
            Do(page, step);
        Do(page, c.control);
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });

    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const std::string generated = dir / "games/temp.rsp";
    const std::string rsp = c.rsp == Rsp::Own ? own : generated;
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{m_engine, "@" + rsp}));
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), Expand(c.lines, dir.path(), m_engine));
    EXPECT_EQ(fs::exists(generated), c.rsp == Rsp::Kept);
    EXPECT_EQ(test::ReadFile(own), kOwnLines) << "the user's own file is never written";
}

INSTANTIATE_TEST_SUITE_P(Controls, EveryControl, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table holds each identified control of the five pages exactly once.
TEST(EveryControlTable, HoldsEachControlOfEveryPageOnce) {
    std::map<int, std::multiset<int>> inTable;
    for (const ControlCase& c : kCases)
        inTable[c.page].insert(c.control.id);
    for (const auto& [page, tab] : kTabOfPage) {
        const res::DialogTemplate* tpl = res::FindDialog(page);
        ASSERT_NE(tpl, nullptr) << page;
        std::multiset<int> onPage;
        for (const res::ControlTemplate& control : tpl->controls)
            if (control.id != res::IDC_STATIC)
                onPage.insert(control.id);
        EXPECT_EQ(inTable[page], onPage) << "page " << page;
    }
}

} // namespace

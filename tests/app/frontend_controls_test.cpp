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
#include "res/deathmatch_page.h"
#include "res/demo_page.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/ids.h"
#include "res/system_page.h"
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
    // Rows that click leave this out. The default is an empty string and not null because Do()
    // builds a std::string from it for every step, clicks included.
    const char* text = "";
};

// What the engine is handed besides the generated file's lines.
enum class Rsp {
    // The default for a row; only FileSaveGeneratedFile, FileOwnResponseFile and
    // FileBrowseResponseFile state another value.
    Removed, // temp.rsp beside the engine, removed after the run
    Kept,    // temp.rsp beside the engine, still there after the run
    Own,     // the user's own file, passed in place of temp.rsp
};

// In texts: %D is the test's folder, %E the installed engine.
struct ControlCase {
    const char* name;
    int page;                // template of the page the control is on
    Step control;            // what is done to the control under test
    // Done in order, before the control under test. Where the expected result is a default, these
    // steps move away from it first: DemoNone types a name and picks Play, so that a click on None
    // that did nothing would leave "-playdemo demo5" behind.
    std::vector<Step> first; // what the control needs done before it, on the same page
    // Compared byte for byte, final newline included. An empty text still means one launch with a
    // response file, which must then be empty.
    const char* lines;       // the response file the engine reads
    Rsp rsp = Rsp::Removed;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

constexpr int kFile = res::IDD_FILE_PAGE, kGameplay = res::IDD_GAMEPLAY_PAGE, kDm = res::IDD_DEATHMATCH_PAGE,
              kDemo = res::IDD_DEMO_PAGE, kSystem = res::IDD_SYSTEM_PAGE;

using namespace res::deathmatch_page;
using namespace res::demo_page;
using namespace res::file_page;
using namespace res::gameplay_page;
using namespace res::system_page;

// Enumerators of an enum class need their prefix; these constants let the table rows use the bare
// words.
constexpr Act Tick = Act::Tick, Type = Act::Type, Pick = Act::Pick, Browse = Act::Browse;

// The user's own response file (its field and Browse button) and what it holds.
constexpr const char* kOwnRsp = "%D/own.rsp";
// Differs from what the generated file would hold in the rows that use it. Those rows tick a box
// first, so passing the wrong file would show as "-cdrom" or "-nocscload"-style option lines
// instead of this one.
constexpr const char* kOwnLines = "-warp 1 5\n";

// Values typed into an edit are expected back as typed: FileIwad supplies its own quotes, and
// DemoSaveDir has a space but gets none. The paths picked with a Browse button are expected in
// quotes, except for the executable and the user's response file, which add no option line. Slots
// are handed over one lower than typed, so 3 gives "-loadgame 2" and "-recordfrom 2 demo1". The
// deathmatch check boxes share one option and each row ticks one of them, giving 1, 2, 4, 8 or 16.
const ControlCase kCases[] = {
    // File Options (129)
    {"FileExecutable", kFile, {IDC_EXE_NAME, Type, "%E"}, {}, ""},
    {"FileIwad", kFile, {IDC_IWAD_PATH, Type, "\"/wads/doom2.wad\""}, {}, "-iwad \"/wads/doom2.wad\"\n"},
    {"FilePwads", kFile, {IDC_PWAD_PATH, Type, "a.wad b.wad"}, {}, "-file a.wad b.wad\n"},
    {"FilePatches", kFile, {IDC_DEH_PATH, Type, "fix.deh"}, {}, "-deh fix.deh\n"},
    {"FileConfig", kFile, {IDC_CFG_PATH, Type, "my.cfg"}, {}, "-config my.cfg\n"},
    {"FileCdrom", kFile, {IDC_CDROM, Tick}, {}, "-cdrom\n"},
    {"FileNoConsoleScripts", kFile, {IDC_NO_CONSOLE_SCRIPTS, Tick}, {}, "-nocscload\n"},
    {"FileNoLoad", kFile, {IDC_NO_LOAD, Tick}, {}, "-noload\n"},
    {"FileGfs", kFile, {IDC_GFS_PATH, Type, "game.gfs"}, {}, "-gfs game.gfs\n"},
    {"FileOkl", kFile, {IDC_OKL_PATH, Type, "root.okl"}, {}, "-okl root.okl\n"},
    {"FileOwnResponseFile", kFile, {IDC_RESP_PATH, Type, kOwnRsp}, {{IDC_CDROM, Tick}}, kOwnLines, Rsp::Own},
    {"FileSaveGeneratedFile",
     kFile,
     {IDC_SAVE_RSP, Tick},
     {{IDC_GFS_PATH, Type, "kept.gfs"}},
     "-gfs kept.gfs\n",
     Rsp::Kept},
    {"FileBrowseExecutable", kFile, {IDC_BROWSE_EXE, Browse, "%E"}, {}, ""},
    {"FileBrowseIwad", kFile, {IDC_BROWSE_IWAD, Browse, "%D/iwads/doom2.wad"}, {}, "-iwad \"%D/iwads/doom2.wad\"\n"},
    {"FileBrowsePwad", kFile, {IDC_BROWSE_PWAD, Browse, "%D/my wads/a.wad"}, {}, "-file \"%D/my wads/a.wad\"\n"},
    {"FileBrowsePatch", kFile, {IDC_BROWSE_DEH, Browse, "%D/patches/fix.bex"}, {}, "-deh \"%D/patches/fix.bex\"\n"},
    {"FileBrowseConfig", kFile, {IDC_BROWSE_CFG, Browse, "%D/cfg/my.cfg"}, {}, "-config \"%D/cfg/my.cfg\"\n"},
    {"FileBrowseOkl", kFile, {IDC_BROWSE_OKL, Browse, "%D/okl/root.okl"}, {}, "-okl \"%D/okl/root.okl\"\n"},
    {"FileBrowseGfs", kFile, {IDC_BROWSE_GFS, Browse, "%D/gfs/game.gfs"}, {}, "-gfs \"%D/gfs/game.gfs\"\n"},
    {"FileBrowseResponseFile", kFile, {IDC_BROWSE_RESP, Browse, kOwnRsp}, {{IDC_NO_LOAD, Tick}}, kOwnLines, Rsp::Own},

    // Gameplay Options (131)
    {"GameplayNoMonsters", kGameplay, {IDC_NO_MONSTERS, Tick}, {}, "-nomonsters\n"},
    {"GameplayRespawn", kGameplay, {IDC_RESPAWN_MONSTERS, Tick}, {}, "-respawn\n"},
    {"GameplayFast", kGameplay, {IDC_FAST_MONSTERS, Tick}, {}, "-fast\n"},
    {"GameplayOklEnables", kGameplay, {IDC_OKL_ENABLES, Tick}, {}, "-oklenables\n"},
    {"GameplayAvg", kGameplay, {IDC_AVG, Tick}, {}, "-avg\n"},
    {"GameplayTimer", kGameplay, {IDC_TIMER, Type, "15"}, {}, "-timer 15\n"},
    {"GameplayDogs", kGameplay, {IDC_DOGS, Type, "3"}, {}, "-dogs 3\n"},
    {"GameplayTurbo", kGameplay, {IDC_TURBO, Type, "250"}, {}, "-turbo 250\n"},
    {"GameplayWarp", kGameplay, {IDC_WARP, Type, "1 5"}, {}, "-warp 1 5\n"},
    {"GameplayEpisode", kGameplay, {IDC_EPISODE, Type, "2"}, {}, "-episode 2\n"},
    {"GameplaySkillDefault", kGameplay, {IDC_SKILL_DEFAULT, Pick}, {{IDC_SKILL_5, Pick}}, ""},
    {"GameplaySkillTooYoung", kGameplay, {IDC_SKILL_1, Pick}, {}, "-skill 1\n"},
    {"GameplaySkillNotTooRough", kGameplay, {IDC_SKILL_2, Pick}, {}, "-skill 2\n"},
    {"GameplaySkillHurtMePlenty", kGameplay, {IDC_SKILL_3, Pick}, {}, "-skill 3\n"},
    {"GameplaySkillUltraViolence", kGameplay, {IDC_SKILL_4, Pick}, {}, "-skill 4\n"},
    {"GameplaySkillNightmare", kGameplay, {IDC_SKILL_5, Pick}, {}, "-skill 5\n"},

    // DM Options (132): the radio index follows the page, not the identifiers.
    {"DmSingleCoop", kDm, {IDC_SINGLE_COOP, Pick}, {{IDC_DEATHMATCH, Pick}}, ""},
    {"DmDeathmatch", kDm, {IDC_DEATHMATCH, Pick}, {}, "-deathmatch\n"},
    {"DmAltdeath", kDm, {IDC_ALTDEATH, Pick}, {}, "-altdeath\n"},
    {"DmTrideath", kDm, {IDC_TRIDEATH, Pick}, {}, "-trideath\n"},
    {"DmItemsRespawn", kDm, {IDC_ITEMS_RESPAWN, Tick}, {}, "-dmflags 1\n"},
    {"DmWeaponsStay", kDm, {IDC_WEAPONS_STAY, Tick}, {}, "-dmflags 2\n"},
    {"DmBarrelsRespawn", kDm, {IDC_BARRELS_RESPAWN, Tick}, {}, "-dmflags 4\n"},
    {"DmDropBackpacks", kDm, {IDC_DROP_BACKPACKS, Tick}, {}, "-dmflags 8\n"},
    {"DmSuperItemsRespawn", kDm, {IDC_SUPER_ITEMS_RESPAWN, Tick}, {}, "-dmflags 16\n"},
    {"DmFragLimit", kDm, {IDC_FRAG_LIMIT, Type, "20"}, {}, "-frags 20\n"},

    // Demo/Savegame Options (133)
    {"DemoSaveDir", kDemo, {IDC_SAVE_DIR, Type, "/saves/my saves"}, {}, "-save /saves/my saves\n"},
    {"DemoLoadSlot", kDemo, {IDC_LOAD_SLOT, Type, "3"}, {}, "-loadgame 2\n"},
    {"DemoDemoName", kDemo, {IDC_DEMO_FILE, Type, "demo1"}, {{IDC_PLAY, Pick}}, "-playdemo demo1\n"},
    {"DemoBrowseDemo",
     kDemo,
     {IDC_BROWSE_DEMO, Browse, "%D/demos/my demo.lmp"},
     {{IDC_PLAY, Pick}},
     "-playdemo \"%D/demos/my demo.lmp\"\n"},
    {"DemoRecord", kDemo, {IDC_RECORD, Pick}, {{IDC_DEMO_FILE, Type, "rec1"}}, "-record rec1\n"},
    {"DemoRecordFromSlot",
     kDemo,
     {IDC_RECORD_FROM_SLOT, Pick},
     {{IDC_LOAD_SLOT, Type, "3"}, {IDC_DEMO_FILE, Type, "demo1"}},
     "-recordfrom 2 demo1\n"},
    {"DemoPlay", kDemo, {IDC_PLAY, Pick}, {{IDC_DEMO_FILE, Type, "demo2"}}, "-playdemo demo2\n"},
    {"DemoTimeDemo", kDemo, {IDC_TIME_DEMO, Pick}, {{IDC_DEMO_FILE, Type, "demo3"}}, "-timedemo demo3\n"},
    {"DemoFastDemo", kDemo, {IDC_FAST_DEMO, Pick}, {{IDC_DEMO_FILE, Type, "demo4"}}, "-fastdemo demo4\n"},
    {"DemoNone", kDemo, {IDC_DEMO_NONE, Pick}, {{IDC_DEMO_FILE, Type, "demo5"}, {IDC_PLAY, Pick}}, ""},

    // System/Debug Options (130)
    {"SystemDevparm", kSystem, {IDC_DEVPARM, Tick}, {}, "-devparm\n"},
    {"SystemNoSound", kSystem, {IDC_NO_SOUND, Tick}, {}, "-nosound\n"},
    {"SystemNoSfx", kSystem, {IDC_NO_SFX, Tick}, {}, "-nosfx\n"},
    {"SystemNoMusic", kSystem, {IDC_NO_MUSIC, Tick}, {}, "-nomusic\n"},
    {"SystemNoDraw", kSystem, {IDC_NO_DRAW, Tick}, {}, "-nodraw\n"},
    {"SystemNoBlit", kSystem, {IDC_NO_BLIT, Tick}, {}, "-noblit\n"},
    {"SystemBlockmap", kSystem, {IDC_BLOCKMAP, Tick}, {}, "-blockmap\n"},
    {"SystemVerboseOkl", kSystem, {IDC_VERBOSE_OKL, Tick}, {}, "-oklout\n"},
    {"SystemVerboseDeh", kSystem, {IDC_VERBOSE_DEH, Tick}, {}, "-dehout\n"},
    {"SystemDehOutFile",
     kSystem,
     {IDC_DEH_OUT_FILE, Type, "deh log.txt"},
     {{IDC_VERBOSE_DEH, Tick}},
     "-dehout deh log.txt\n"},
    {"SystemParticles", kSystem, {IDC_NUM_PARTICLES, Type, "3000"}, {}, "-numparticles 3000\n"},
    {"SystemHeapSize", kSystem, {IDC_HEAP_SIZE, Type, "64"}, {}, "-heapsize 64\n"},
    {"SystemSpeed", kSystem, {IDC_SPEED, Type, "80"}, {}, "-speed 80\n"},
    {"SystemLogToFile", kSystem, {IDC_LOG_FILE, Pick}, {}, "-debugfile\n"},
    {"SystemLogToStderr", kSystem, {IDC_LOG_STDERR, Pick}, {}, "-debugstd\n"},
    {"SystemNoLogging", kSystem, {IDC_NO_LOGGING, Pick}, {{IDC_LOG_FILE, Pick}}, ""},
};

// The tab that shows each page.
const std::map<int, int> kTabOfPage = {{kFile, 0}, {kGameplay, 1}, {kDm, 2}, {kDemo, 3}, {kSystem, 4}};

// Works on its own copy of the text. %D is replaced throughout before %E, so a "%D" inside the
// engine's path would not be expanded.
std::string Expand(std::string text, const std::string& dir, const std::string& engine) {
    // The search resumes behind the inserted text, so a replacement that contains its own mark
    // cannot make the loop run forever. With dir "/tmp/t", "%D/own.rsp" becomes "/tmp/t/own.rsp"
    // and the search goes on from position 6.
    for (const auto& [mark, with] : {std::pair<std::string, std::string>{"%D", dir}, {"%E", engine}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
            text.replace(at, mark.size(), with);
    return text;
}

// Takes the parameter through WithParamInterface because EngineFixture already brings in
// testing::Test; TestWithParam would add it a second time.
class EveryControl : public test::EngineFixture, public ::testing::WithParamInterface<ControlCase> {
protected:
    // Does a step through the widgets, as a person would.
    void Do(QWidget* page, const Step& step) {
        // Expanded at run time because the folder and the engine's path are not known when the
        // table is built. m_engine must be set before the first step, or %E turns into nothing.
        const std::string text = Expand(step.text, dir.path(), m_engine);
        switch (step.act) {
        case Act::Tick:
        case Act::Pick:
            // A click toggles a check box, so a Tick row relies on the box being clear when the
            // dialog opens.
            test::Click(test::Control(page, step.id));
            break;
        case Act::Type:
            test::Type(test::ControlAs<QLineEdit>(page, step.id), QString::fromStdString(text));
            break;
        case Act::Browse:
            // Only a missing file is created, along with its folders. The engine and own.rsp are
            // there already and must keep their contents: overwriting the engine with "picked"
            // would leave nothing to launch, and own.rsp is compared with kOwnLines at the end.
            if (!fs::exists(text)) {
                fs::create_directories(fs::path(text).parent_path());
                test::WriteFile(text, "picked");
            }
            // Has to come before the click, since the click opens the dialog that this answers.
            test::AnswerNextOpenDialog(text);
            test::Click(test::Control(page, step.id));
            break;
        }
    }

    // Path of the installed engine. The test body fills it in first, and Do() reads it for every
    // step.
    std::string m_engine;
};

TEST_P(EveryControl, AddsExactlyItsLinesToTheLaunch) {
    const ControlCase& c = GetParam();
    m_engine = InstallEngine(dir / "games");
    const std::string own = Expand(kOwnRsp, dir.path(), m_engine);
    // Written for every row, not just those that pass it to the engine, so the last check of the
    // test can tell whether any control causes it to be changed.
    test::WriteFile(own, kOwnLines);
    // True for the two rows that test the executable field and its Browse button. There the test
    // does not type the path beforehand, because the launch would then succeed even if the control
    // under test did nothing.
    const bool namesEngine = c.page == kFile && (c.control.id == IDC_EXE_NAME || c.control.id == IDC_BROWSE_EXE);

    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        if (!namesEngine)
            test::Type(test::ControlAs<QLineEdit>(test::Control(window, kFile), IDC_EXE_NAME),
                       QString::fromStdString(m_engine));
        auto* tabs = test::ControlAs<QTabWidget>(window, res::IDC_TAB);
        const QRect tab = tabs->tabBar()->tabRect(kTabOfPage.at(c.page));
        // The tab is clicked at the centre of its rectangle, so the page is reached by a mouse
        // event and not by setting the index from code.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tab.center());
        QWidget* page = test::Control(window, c.page);
        // isVisible is true only if the ancestors are shown too. A wrong index in kTabOfPage is
        // caught here, before any step is tried on a hidden page.
        EXPECT_TRUE(page->isVisible());
        for (const Step& step : c.first)
            Do(page, step);
        Do(page, c.control);
        // OK launches the engine and leaves the dialog open; Cancel then ends the modal run.
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });

    const auto runs = Runs();
    // Stops the test here if the count is wrong, since the lines below read runs[0].
    ASSERT_EQ(runs.size(), 1u);
    const std::string generated = dir / "games/temp.rsp";
    const std::string rsp = c.rsp == Rsp::Own ? own : generated;
    // The engine gets a single argument, "@" and the path of the response file. For FileCdrom,
    // "-cdrom" must be in that file and not on the command line.
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{m_engine, "@" + rsp}));
    // The contents come from the record of the run, because the generated file is normally gone by
    // now. Checking the count first keeps at() from throwing.
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), Expand(c.lines, dir.path(), m_engine));
    // This covers the user's own file as well: with Rsp::Own no temp.rsp may be left beside the
    // engine.
    EXPECT_EQ(fs::exists(generated), c.rsp == Rsp::Kept);
    EXPECT_EQ(test::ReadFile(own), kOwnLines) << "the user's own file is never written";
}

INSTANTIATE_TEST_SUITE_P(Controls, EveryControl, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table holds each identified control of the five pages exactly once.
TEST(EveryControlTable, HoldsEachControlOfEveryPageOnce) {
    // A multiset keeps duplicates, so a control with two rows makes the comparison fail; a plain
    // set would hide the second. Controls used only in a row's first steps are not counted.
    std::map<int, std::multiset<int>> inTable;
    for (const ControlCase& c : kCases)
        inTable[c.page].insert(c.control.id);
    for (const auto& [page, tab] : kTabOfPage) {
        const res::DialogTemplate* tpl = res::FindDialog(page);
        ASSERT_NE(tpl, nullptr) << page;
        std::multiset<int> onPage;
        // Items with the shared number IDC_STATIC cannot be told apart by number, so no row can
        // name them and they are left out.
        for (const res::ControlTemplate& control : tpl->controls)
            if (control.id != res::IDC_STATIC)
                onPage.insert(control.id);
        // Indexing the map gives an empty multiset for a page without rows, which then fails the
        // comparison with its controls listed.
        EXPECT_EQ(inTable[page], onPage) << "page " << page;
    }
}

} // namespace

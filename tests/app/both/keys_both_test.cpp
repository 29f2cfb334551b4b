// The keyboard habits of the main dialog, as both builds show them: radio
// groups reached by Tab at their checked button, the page keys, and Browse
// starting in the folder of the path its field holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "os/path.h"
#include "pages/deathmatch_page.h"
#include "pages/demo_page.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"
#include "pages/system_page.h"
#include "res/deathmatch_page.h"
#include "res/demo_page.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/system_page.h"
#include "support/drive.h"
#include "support/main_dialog_test.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

namespace drive = test::drive;
namespace fs = std::filesystem;

class KeysBoth : public drive::MainDialogTest {
protected:
    test::TempDir m_dir{"keys"};
};

// ------------------------------------------------------------ radio groups

struct RadioCase {
    const char* name;
    int tab;
    int before;  // the control before the group in the tab order
    int checked; // the group's button checked at the start
    drive::Key arrow;
    int next; // the button the arrow moves to, not round the group's end
};

void PrintTo(const RadioCase& c, std::ostream* os) { *os << c.name; }

class RadioTab : public KeysBoth, public ::testing::WithParamInterface<RadioCase> {};

// Tab from the edit before a group lands on its checked button; the arrow
// keys then check and move within the group, and the checked one stays the
// group's only stop.
TEST_P(RadioTab, TabReachesTheCheckedButtonAndTheArrowsMoveWithinTheGroup) {
    const RadioCase& c = GetParam();
    int afterTab = -1, afterArrow = -1, afterBackAndForth = -1;
    bool arrowChecked = false, firstCleared = false;
    drive::RunModal(m_dlg, [&] {
        CDialog& page = *Page(c.tab);
        drive::ClickTab(m_dlg.m_tabCtrl, c.tab);
        drive::Focus(page, c.before);
        drive::Press(drive::Key::Tab);
        afterTab = drive::FocusedId(page);
        drive::Press(c.arrow);
        afterArrow = drive::FocusedId(page);
        arrowChecked = page.IsDlgButtonChecked(c.next) != 0;
        firstCleared = page.IsDlgButtonChecked(c.checked) == 0;
        // Back to the edit and Tab again: the group is entered at the button
        // checked now.
        drive::Focus(page, c.before);
        drive::Press(drive::Key::Tab);
        afterBackAndForth = drive::FocusedId(page);
        drive::PressEscape();
    });
    EXPECT_EQ(afterTab, c.checked);
    EXPECT_EQ(afterArrow, c.next);
    EXPECT_TRUE(arrowChecked);
    EXPECT_TRUE(firstCleared);
    EXPECT_EQ(afterBackAndForth, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, RadioTab,
    ::testing::Values(RadioCase{"SkillFromStartOnEpisode", 1, res::gameplay_page::IDC_EPISODE,
                                res::gameplay_page::IDC_SKILL_DEFAULT, drive::Key::Down,
                                res::gameplay_page::IDC_SKILL_1},
                      RadioCase{"DemoFromItsBrowseButton", 3, res::demo_page::IDC_BROWSE_DEMO,
                                res::demo_page::IDC_DEMO_NONE, drive::Key::Up, res::demo_page::IDC_FAST_DEMO},
                      RadioCase{"DebugLoggingFromSpeed", 4, res::system_page::IDC_SPEED,
                                res::system_page::IDC_NO_LOGGING, drive::Key::Up, res::system_page::IDC_LOG_STDERR}),
    [](const ::testing::TestParamInfo<RadioCase>& info) { return info.param.name; });

// --------------------------------------------------------------- page keys

struct PageKeyCase {
    const char* name;
    drive::Key key;
    unsigned modifiers;
    int step;
};

void PrintTo(const PageKeyCase& c, std::ostream* os) { *os << c.name; }

class PageKeys : public KeysBoth, public ::testing::WithParamInterface<PageKeyCase> {};

// An edit of each page, and each page's first tab stop.
constexpr int kPageEdit[] = {res::file_page::IDC_PWAD_PATH, res::gameplay_page::IDC_WARP,
                             res::deathmatch_page::IDC_FRAG_LIMIT, res::demo_page::IDC_LOAD_SLOT,
                             res::system_page::IDC_NUM_PARTICLES};
constexpr int kFirstStop[] = {res::file_page::IDC_EXE_NAME, res::gameplay_page::IDC_NO_MONSTERS,
                              res::deathmatch_page::IDC_SINGLE_COOP, res::demo_page::IDC_SAVE_DIR,
                              res::system_page::IDC_DEVPARM};

// From an edit of every page the key shows the page beside it (round the
// ends) with the focus on that page's first tab stop.
TEST_P(PageKeys, ShowTheNeighbourPageWithTheFocusOnItsFirstTabStop) {
    const PageKeyCase& c = GetParam();
    constexpr int kPages = 5;
    int shown[kPages] = {}, focused[kPages] = {};
    bool visible[kPages] = {};
    drive::RunModal(m_dlg, [&] {
        for (int tab = 0; tab < kPages; ++tab) {
            drive::ClickTab(m_dlg.m_tabCtrl, tab);
            drive::Focus(*Page(tab), kPageEdit[tab]);
            drive::Press(c.key, c.modifiers);
            shown[tab] = m_dlg.m_tabCtrl.GetCurSel();
            const int next = (tab + c.step + kPages) % kPages;
            visible[tab] = Page(next)->IsWindowVisible() && !Page(tab)->IsWindowVisible();
            focused[tab] = drive::FocusedId(*Page(next));
        }
        drive::PressEscape();
    });
    for (int tab = 0; tab < kPages; ++tab) {
        const int next = (tab + c.step + kPages) % kPages;
        EXPECT_EQ(shown[tab], next) << "from page " << tab;
        EXPECT_TRUE(visible[tab]) << "from page " << tab;
        EXPECT_EQ(focused[tab], kFirstStop[next]) << "from page " << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKeys,
                         ::testing::Values(PageKeyCase{"CtrlTab", drive::Key::Tab, drive::kCtrl, 1},
                                           PageKeyCase{"CtrlPageDown", drive::Key::PageDown, drive::kCtrl, 1},
                                           PageKeyCase{"CtrlShiftTab", drive::Key::Tab, drive::kCtrl | drive::kShift,
                                                       -1},
                                           PageKeyCase{"CtrlPageUp", drive::Key::PageUp, drive::kCtrl, -1}),
                         [](const ::testing::TestParamInfo<PageKeyCase>& info) { return info.param.name; });

// Without Ctrl, Tab stays on its page.
TEST_F(KeysBoth, TabAloneKeepsThePage) {
    int shown = -1, focused = -1;
    drive::RunModal(m_dlg, [&] {
        drive::Focus(*m_dlg.FilePage(), res::file_page::IDC_EXE_NAME);
        drive::Press(drive::Key::Tab);
        shown = m_dlg.m_tabCtrl.GetCurSel();
        focused = drive::FocusedId(*m_dlg.FilePage());
        drive::PressEscape();
    });
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(focused, res::file_page::IDC_BROWSE_EXE); // the engine's Browse button
}

// ------------------------------------------------------------------ Browse

struct StartCase {
    const char* name;
    int edit;
    int button;
    const char* field; // "@" stands for the folder
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class BrowseStart : public KeysBoth, public ::testing::WithParamInterface<StartCase> {};

// Browse opens where the field's path lies: the bare engine path, a quoted
// IWAD, and the last of a PWAD list.
TEST_P(BrowseStart, OpensInTheFolderOfTheFieldsPath) {
    const StartCase& c = GetParam();
    const std::string sep(1, os::PathSeparator());
    const std::string folder = m_dir / "start here";
    const std::string other = m_dir / "not here";
    fs::create_directory(folder);
    fs::create_directory(other);
    std::string text;
    for (const char ch : std::string(c.field)) {
        if (ch == '@')
            text += folder;
        else if (ch == '%')
            text += other;
        else if (ch == '/')
            text += sep;
        else
            text += ch;
    }
    drive::OpenSeen seen;
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, c.edit, text);
        drive::CancelNextOpenDialog(m_dlg, seen);
        drive::Click(page, c.button);
        test::WaitUntil([&] { return seen.seen; });
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(seen.seen);
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(seen.folder, folder, ec)) << seen.folder << " is not " << folder;
}

INSTANTIATE_TEST_SUITE_P(Fields, BrowseStart,
                         ::testing::Values(StartCase{"BareEngine", res::file_page::IDC_EXE_NAME,
                                                     res::file_page::IDC_BROWSE_EXE, "@/engine"},
                                           StartCase{"QuotedIwad", res::file_page::IDC_IWAD_PATH,
                                                     res::file_page::IDC_BROWSE_IWAD, "\"@/doom2.wad\""},
                                           StartCase{"LastOfAPwadList", res::file_page::IDC_PWAD_PATH,
                                                     res::file_page::IDC_BROWSE_PWAD, "\"%/one.wad\" \"@/two.wad\""}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// A field without a folder opens where the last Browse ended. That one picks
// a file: the platform's memory of the folder (kept across runs on Windows)
// holds what the user chose, whatever Browse an earlier test ended.
TEST_F(KeysBoth, BrowseWithoutAFolderOpensWhereTheLastOneEnded) {
    const std::string folder = m_dir / "last";
    fs::create_directory(folder);
    const std::string picked = folder + os::PathSeparator() + "x.wad";
    test::WriteFile(picked, "IWAD");
    drive::OpenSeen first, second;
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, res::file_page::IDC_IWAD_PATH, "\"" + picked + "\"");
        drive::AnswerNextOpenDialog(m_dlg, picked, first);
        drive::Click(page, res::file_page::IDC_BROWSE_IWAD);
        test::WaitUntil([&] { return first.seen; });
        drive::Type(page, res::file_page::IDC_DEH_PATH, "patch.deh");
        drive::CancelNextOpenDialog(m_dlg, second);
        drive::Click(page, res::file_page::IDC_BROWSE_DEH);
        test::WaitUntil([&] { return second.seen; });
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(first.seen && second.seen);
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(first.folder, folder, ec)) << first.folder;
    EXPECT_TRUE(fs::equivalent(second.folder, folder, ec)) << second.folder << " is not " << folder;
}

// The process's current folder for the length of a test.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& to) : m_before(fs::current_path()) { fs::current_path(to); }
    ~CurrentFolder() {
        std::error_code ec;
        fs::current_path(m_before, ec);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path m_before;
};

// A pick ends in the picked file's folder, not in the one the dialog showed,
// and that is where a field whose folder is gone opens next. Neither Browse
// moves the current folder, from which a relative engine path is found.
TEST_F(KeysBoth, APickMovesWhereTheNextBrowseStartsButNotTheCurrentFolder) {
    using namespace res::file_page;
    const std::string sep(1, os::PathSeparator());
    const std::string here = m_dir / "here", shown = m_dir / "shown", picked = m_dir / "picked";
    for (const std::string& folder : {here, shown, picked})
        fs::create_directory(folder);
    const std::string pick = picked + sep + "map.wad";
    test::WriteFile(pick, "PWAD");
    CurrentFolder current(here);
    drive::OpenSeen first, second;
    std::string field, afterPick, afterCancel;
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, IDC_IWAD_PATH, "\"" + shown + sep + "doom2.wad\"");
        drive::PickInNextOpenDialog(m_dlg, pick, first);
        drive::Click(page, IDC_BROWSE_IWAD);
        test::WaitUntil([&] { return page.GetDlgItemText(IDC_IWAD_PATH).str() == "\"" + pick + "\""; });
        field = page.m_strIwadPath.str();
        afterPick = fs::current_path().string();
        drive::Type(page, IDC_DEH_PATH, "\"" + (m_dir / "gone") + sep + "patch.deh\"");
        drive::CancelNextOpenDialog(m_dlg, second);
        drive::Click(page, IDC_BROWSE_DEH);
        test::WaitUntil([&] { return second.seen; });
        afterCancel = fs::current_path().string();
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(first.seen && second.seen);
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(first.folder, shown, ec)) << first.folder << " is not " << shown;
    EXPECT_EQ(field, "\"" + pick + "\"");
    EXPECT_TRUE(fs::equivalent(second.folder, picked, ec)) << second.folder << " is not " << picked;
    EXPECT_TRUE(fs::equivalent(afterPick, here, ec)) << "after the pick the current folder is " << afterPick;
    EXPECT_TRUE(fs::equivalent(afterCancel, here, ec)) << "after Cancel the current folder is " << afterCancel;
}

} // namespace

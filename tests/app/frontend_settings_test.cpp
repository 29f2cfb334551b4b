// The fifteen paths through the real main dialog: read at start, written when
// the window goes, whichever way it goes, and faults that stay silent.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "os/file_state.h"
#include "os/posix/hive.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

// The File page's edits and the values they are stored under.
struct PathEdit {
    // Control id within the File page, not within the main window, so it has to be looked up
    // through Edit.
    int id;
    const char* value;
};
// Eight of the fifteen stored values have an edit on the File page. The other seven live in
// members of the dialog, so tests that loop over this table do not touch them.
constexpr PathEdit kPathEdits[] = {
    {IDC_EXE_NAME, "ExeName"}, {IDC_IWAD_PATH, "IWADPath"}, {IDC_PWAD_PATH, "PWADPath"}, {IDC_DEH_PATH, "DEHPath"},
    {IDC_CFG_PATH, "CfgPath"}, {IDC_GFS_PATH, "GFSPath"},   {IDC_OKL_PATH, "OKLPath"},   {IDC_RESP_PATH, "RespPath"},
};

class FrontendSettings : public test::EngineFixture {
protected:
    std::string HiveFile() const { return config / "cvfrontend/registry.reg"; }
    // Takes the main dialog's window and searches in two steps: the File page is itself a control
    // of that window, found by its template id, and the edit is then found inside the page.
    static QLineEdit* Edit(QWidget* window, int id) {
        return test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), id);
    }
};

// Runs two dialogs one after the other. The first saves typed and directly set values, the file's
// text is then checked, and a second dialog object must show the same values, which it can have
// only from the file.
TEST_F(FrontendSettings, FirstRunStoresAllFifteenAndTheNextStartShowsThem) {
    // The empty fields expected below mean a first run only if no settings file exists yet, so the
    // test stops here otherwise.
    ASSERT_FALSE(fs::exists(HiveFile()));
    {
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            for (const PathEdit& edit : kPathEdits)
                EXPECT_EQ(Edit(window, edit.id)->text(), "") << "a first run shows empty fields";
            test::Type(Edit(window, IDC_EXE_NAME), "/usr/games/corvane");
            // Two quoted paths, one with a blank in it, make the stored text need escapes for its
            // inner quotes.
            test::Type(Edit(window, IDC_PWAD_PATH), "\"/wads/a b.wad\" \"/wads/c.wad\"");
            // Values without an edit on the File page are set straight in the dialog's members,
            // and the save takes them from there.
            dlg.m_strDoom2Iwad = "/iwads/doom2.wad";
            dlg.m_strBspExe = "C:\\tools\\bsp.exe";
            test::Click(test::Control(window, IDCANCEL));
        });
    }
    const std::string text = test::ReadFile(HiveFile());
    // With a start position of 0, rfind can match only at the very beginning, so the header must
    // be the first thing in the file.
    EXPECT_EQ(text.rfind("REGEDIT4", 0), 0u);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]"), std::string::npos);
    // The quotes and the equals sign belong to the search: DoomIWAD alone would also be found
    // inside FDoomIWAD1, but with its quotes it matches just its own entry.
    for (const char* name : {"ExeName", "IWADPath", "PWADPath", "DEHPath", "CfgPath", "GFSPath", "OKLPath", "RespPath",
                             "DoomIWAD", "Doom2IWAD", "FDoomIWAD1", "FDoomIWAD2", "CustomIWAD", "SLIGEExe", "BSPExe"})
        EXPECT_NE(text.find(std::string("\"") + name + "\"="), std::string::npos) << name;
    EXPECT_NE(text.find("\"DEHPath\"=\"\""), std::string::npos) << "empty values stored as empty strings";
    // In the file each quote inside the value has a backslash before it, while the outer pair that
    // delimits the value has none. The blank in the first path stays as it is.
    EXPECT_NE(text.find("\"PWADPath\"=\"\\\"/wads/a b.wad\\\" \\\"/wads/c.wad\\\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"BSPExe\"=\"C:\\\\tools\\\\bsp.exe\""), std::string::npos) << text;

    CFrontendDlg next;
    test::RunModal(next, [&](QWidget* window) {
        EXPECT_EQ(Edit(window, IDC_EXE_NAME)->text(), "/usr/games/corvane");
        EXPECT_EQ(Edit(window, IDC_PWAD_PATH)->text(), "\"/wads/a b.wad\" \"/wads/c.wad\"");
        EXPECT_EQ(Edit(window, IDC_IWAD_PATH)->text(), "");
        test::Click(test::Control(window, IDCANCEL));
    });
    // The members can still be read after the window has gone, because the dialog object outlives
    // its modal run.
    EXPECT_EQ(next.m_strDoom2Iwad, "/iwads/doom2.wad");
    EXPECT_EQ(next.m_strBspExe, "C:\\tools\\bsp.exe");
    EXPECT_EQ(next.m_strDoomIwad, "");
}

// Each text contains the name of its own value, so a path that comes back in the wrong edit is
// noticed. The ü at the end checks that text outside ASCII survives both the save and the load.
TEST_F(FrontendSettings, EveryFilePagePathRoundTrips) {
    {
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            for (const PathEdit& edit : kPathEdits)
                test::Type(Edit(window, edit.id), QString("path of ") + edit.value + " ü");
            test::Click(test::Control(window, IDCANCEL));
        });
    }
    CFrontendDlg next;
    test::RunModal(next, [&](QWidget* window) {
        for (const PathEdit& edit : kPathEdits)
            EXPECT_EQ(Edit(window, edit.id)->text(), QString("path of ") + edit.value + " ü") << edit.value;
        test::Click(test::Control(window, IDCANCEL));
    });
}

// However the dialog ends, what the edit shows is saved, launched or not.
struct Ending {
    // Also becomes the last part of the test's name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything and get the
    // main window as their argument.
    void (*end)(QWidget* window);
};

// GoogleTest finds this overload through the parameter's namespace and prints the name in its
// reports instead of the raw bytes of the struct.
void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from GoogleTest's Test class, so the parameter comes from
// WithParamInterface. TestWithParam would bring in Test a second time.
class SavedWhicheverWayItEnds : public FrontendSettings, public ::testing::WithParamInterface<Ending> {};

TEST_P(SavedWhicheverWayItEnds, TypedTextIsSaved) {
    {
        CFrontendDlg dlg;
        const long result = test::RunModal(dlg, [&](QWidget* window) {
            test::Type(Edit(window, IDC_IWAD_PATH), "typed but never launched");
            GetParam().end(window);
        });
        // The close box, Escape and File, Exit must all give the same result as the Cancel button.
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"IWADPath\"=\"typed but never launched\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SavedWhicheverWayItEnds,
    ::testing::Values(Ending{"Cancel", [](QWidget* w) { test::Click(test::Control(w, IDCANCEL)); }},
                      Ending{"Escape",
                             [](QWidget* w) {
                                 // A real key press goes to the widget with the focus, so Escape
                                 // is sent there and has to find its own way to the dialog. The
                                 // window itself is the target only when nothing has the focus.
                                 QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                                 Qt::Key_Escape);
                             }},
                      Ending{"CloseBox", [](QWidget* w) { w->close(); }},
                      Ending{"FileExit",
                             [](QWidget* w) {
                                 // Through the menu as a person opens it: File, then Exit.
                                 auto* bar = w->findChild<QMenuBar*>();
                                 // Relies on File being the first entry of the menu bar.
                                 QAction* file = bar->actions().at(0);
                                 // Entries of a menu bar are actions and not widgets, so the click
                                 // is aimed at the middle of the rectangle the bar gives for the
                                 // entry.
                                 QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
                                 QMenu* menu = file->menu();
                                 ASSERT_TRUE(test::WaitUntil([&] { return menu->isVisible(); }));
                                 // The menu's actions carry their command id, written as a decimal
                                 // number, as their object name.
                                 QAction* exit = menu->findChild<QAction*>(QString::number(res::ID_FILE_EXIT));
                                 ASSERT_NE(exit, nullptr);
                                 QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
                                 // The command is posted: the dialog ends once it runs.
                                 EXPECT_TRUE(test::WaitUntil([w] { return !w->isVisible(); }));
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendSettings, ABrokenFileIsKeptAsideAndANewOneWritten) {
    fs::create_directories(config / "cvfrontend");
    // The second line looks like a proper entry, so a reader that skipped the bad first line and
    // went on would show /lost in the edit.
    const std::string broken = "this is not a settings file\n\"ExeName\"=\"/lost\"\n";
    test::WriteFile(HiveFile(), broken);
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(Edit(window, IDC_EXE_NAME)->text(), "") << "nothing is read from a broken file";
        test::Type(Edit(window, IDC_EXE_NAME), "/usr/games/fresh");
        test::Click(test::Control(window, IDCANCEL));
    });
    // The dialog object still exists here, so the checks below also require the save to be done by
    // the time the modal run returns, not in the destructor.
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(config / "cvfrontend")) {
        // What follows the prefix in the name is left open, so the file set aside is recognised by
        // its beginning alone.
        if (entry.path().filename().string().rfind("registry.reg.corrupt-", 0) == 0) {
            ++asides;
            EXPECT_EQ(test::ReadFile(entry.path().string()), broken);
        }
    }
    // The file is met once at the start and once at the save, yet it may be set aside only once.
    EXPECT_EQ(asides, 1);
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"ExeName\"=\"/usr/games/fresh\""), std::string::npos);
}

// Broken while the program runs (another tool wrote half a file): the broken
// file is set aside at exit and the session's values go to a new one, so the
// next start is no first run.
TEST_F(FrontendSettings, AFileBrokenWhileTheProgramRunsIsSetAsideAndTheSessionSavedInANewOne) {
    fs::create_directories(config / "cvfrontend");
    test::WriteFile(HiveFile(), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                                "\"ExeName\"=\"/usr/games/engine\"\n\"DoomIWAD\"=\"/wads/doom.wad\"\n");
    // The header is intact and the text breaks off inside the key's name, so a correct first line
    // must not be enough for the file to count as whole.
    const std::string broken = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Team Corv";
    {
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            EXPECT_EQ(Edit(window, IDC_EXE_NAME)->text(), "/usr/games/engine");
            // Written after the dialog has read its values, which the check above confirms, so it
            // is the save that meets the broken file.
            test::WriteFile(HiveFile(), broken);
            test::Type(Edit(window, IDC_IWAD_PATH), "typed.wad");
            test::Click(test::Control(window, IDCANCEL));
        });
    }
    std::vector<std::string> asides;
    for (const auto& entry : fs::directory_iterator(config / "cvfrontend"))
        if (entry.path().filename().string().rfind("registry.reg.corrupt-", 0) == 0)
            asides.push_back(test::ReadFile(entry.path().string()));
    // Comparing the whole list checks two things at once: exactly one file was set aside, and its
    // bytes are unchanged.
    EXPECT_EQ(asides, std::vector<std::string>{broken});
    ASSERT_TRUE(fs::exists(HiveFile())) << "the session was lost";

    CFrontendDlg next;
    test::RunModal(next, [&](QWidget* window) {
        // Nobody typed this value during the session. It survives because the save writes the
        // values held in memory, not just the edited ones, and the DoomIWAD check below rests on
        // the same rule.
        EXPECT_EQ(Edit(window, IDC_EXE_NAME)->text(), "/usr/games/engine");
        EXPECT_EQ(Edit(window, IDC_IWAD_PATH)->text(), "typed.wad");
        EXPECT_EQ(next.m_strDoomIwad, "/wads/doom.wad");
        test::Click(test::Control(window, IDCANCEL));
    });
}

TEST_F(FrontendSettings, AnUnwritableSettingsFolderMeansNothingReadOrSavedAndNoMessage) {
    // A path through a regular file: no folder can be made there, even as root.
    test::WriteFile(config / "plain", "x");
    ::setenv("XDG_CONFIG_HOME", (config / "plain").c_str(), 1);
    CFrontendDlg dlg;
    bool sawModal = false;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), "/usr/games/corvane");
        test::Click(test::Control(window, IDCANCEL));
        // The main dialog is modal too, so it is excluded and only some other modal window counts
        // as a message.
        sawModal = QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != window;
    });
    EXPECT_FALSE(sawModal);
    EXPECT_EQ(test::ReadFile(config / "plain"), "x");
    EXPECT_FALSE(fs::exists(config / "cvfrontend"));
}

TEST_F(FrontendSettings, AValueEditedOrDeletedByHandIsTakenAtTheNextStart) {
    fs::create_directories(config / "cvfrontend");
    // The digits of a dword are hexadecimal: 00000010 is one times sixteen, hence the text 16
    // expected in the IWAD edit. PWADPath is left out on purpose, to stand for a deleted value.
    test::WriteFile(HiveFile(), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                                "\"ExeName\"=\"/by/hand\"\n\"IWADPath\"=dword:00000010\n\"CustomIWAD\"=\"/my.wad\"\n");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(Edit(window, IDC_EXE_NAME)->text(), "/by/hand");
        EXPECT_EQ(Edit(window, IDC_PWAD_PATH)->text(), "") << "a missing value leaves only its field empty";
        // A value of another type is taken as text: a dword as its number.
        EXPECT_EQ(Edit(window, IDC_IWAD_PATH)->text(), "16");
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_EQ(dlg.m_strCustomIwad, "/my.wad");
}

// The save runs after the removal of a generated SLIGE WAD, and still saves
// what the controls show. (Where the save stands in the destroy sequence is
// recorded call by call in app/recorded/.)
TEST_F(FrontendSettings, LeavingRemovesAGeneratedWadAndSaves) {
    const std::string wad = dir / "cvslige.wad";
    test::WriteFile(wad, "PWAD");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        dlg.m_strSligeWadPath = wad;
        dlg.m_bSligeWadMade = 1;
        // Taken after the file has been written, so the recorded state describes the file that is
        // really there. Together with the path and the flag it puts the dialog where a finished
        // generation would.
        dlg.m_sligeWadState = os::StateOf(wad);
        test::Type(Edit(window, IDC_EXE_NAME), "/usr/games/kept");
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_FALSE(fs::exists(wad));
    EXPECT_EQ(dlg.m_bSligeWadMade, 0);
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"ExeName\"=\"/usr/games/kept\""), std::string::npos);
}

// Each of the fifteen names and the field it belongs to: read from a file
// written by hand into that field and no other, and saved from that field
// under that name. A round trip alone cannot see two fields swapped on both
// load and save.
struct StoredName {
    const char* name;
    int edit; // the File page's control that shows it, 0 for the dialog's own fields
    // Exactly one of the two member pointers is set in each row. Fields chooses by this one, and
    // the save test chooses by the edit id, so a row needs both an id and a page field, or
    // neither.
    CString CFilePage::*pageField;
    CString CFrontendDlg::*dlgField;
};

void PrintTo(const StoredName& row, std::ostream* os) { *os << row.name; }

// The order of the rows matters: the save test compares the names in the file with this table in
// sequence, so moving a row makes it fail.
const StoredName kStoredNames[] = {
    {"ExeName", IDC_EXE_NAME, &CFilePage::m_strExeName, nullptr},
    {"IWADPath", IDC_IWAD_PATH, &CFilePage::m_strIwadPath, nullptr},
    {"PWADPath", IDC_PWAD_PATH, &CFilePage::m_strPwadPath, nullptr},
    {"DEHPath", IDC_DEH_PATH, &CFilePage::m_strDehPath, nullptr},
    {"CfgPath", IDC_CFG_PATH, &CFilePage::m_strCfgPath, nullptr},
    {"GFSPath", IDC_GFS_PATH, &CFilePage::m_strGfsPath, nullptr},
    {"OKLPath", IDC_OKL_PATH, &CFilePage::m_strOklPath, nullptr},
    {"RespPath", IDC_RESP_PATH, &CFilePage::m_strRespPath, nullptr},
    {"DoomIWAD", 0, nullptr, &CFrontendDlg::m_strDoomIwad},
    {"Doom2IWAD", 0, nullptr, &CFrontendDlg::m_strDoom2Iwad},
    {"FDoomIWAD1", 0, nullptr, &CFrontendDlg::m_strFinalDoomIwad1},
    {"FDoomIWAD2", 0, nullptr, &CFrontendDlg::m_strFinalDoomIwad2},
    {"CustomIWAD", 0, nullptr, &CFrontendDlg::m_strCustomIwad},
    {"SLIGEExe", 0, nullptr, &CFrontendDlg::m_strSligeExe},
    {"BSPExe", 0, nullptr, &CFrontendDlg::m_strBspExe},
};

// Differs for each name, so a value that lands in the wrong field can be recognised.
std::string HandValue(const char* name) { return std::string("/by hand/") + name; }

class FifteenNames : public FrontendSettings, public ::testing::WithParamInterface<StoredName> {
protected:
    // Every field of the table as it stands in an open dialog.
    static std::map<std::string, std::string> Fields(CFrontendDlg& dlg) {
        // Keyed by stored name, so comparing two such maps reports a value missing from its field
        // and one that turned up in another. Page fields are reached through FilePage, so the
        // tests call this while the dialog is open.
        std::map<std::string, std::string> fields;
        for (const StoredName& row : kStoredNames)
            fields[row.name] = (row.pageField ? (*dlg.FilePage()).*row.pageField : dlg.*row.dlgField).str();
        return fields;
    }
};

TEST_P(FifteenNames, AValueWrittenByHandReachesItsFieldAndNoOther) {
    std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";
    text += std::string("\"") + GetParam().name + "\"=\"" + HandValue(GetParam().name) + "\"\n";
    fs::create_directories(config / "cvfrontend");
    test::WriteFile(HiveFile(), text);
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        // For Doom2IWAD, say, the map holds /by hand/Doom2IWAD under that name and empty text
        // under the other fourteen.
        std::map<std::string, std::string> expected;
        for (const StoredName& row : kStoredNames)
            expected[row.name] = std::string(row.name) == GetParam().name ? HandValue(row.name) : "";
        EXPECT_EQ(Fields(dlg), expected);
        if (GetParam().edit) {
            EXPECT_EQ(Edit(window, GetParam().edit)->text().toStdString(), HandValue(GetParam().name));
        }
        test::Click(test::Control(window, IDCANCEL));
    });
}

// Starts without a settings file, so a value other than the one under test can only be saved as
// empty text.
TEST_P(FifteenNames, AFieldIsSavedUnderItsNameAndNoOther) {
    const std::string value = std::string("/set in field/") + GetParam().name;
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        if (GetParam().edit)
            test::Type(Edit(window, GetParam().edit), QString::fromStdString(value)); // the save reads the control
        else
            dlg.*GetParam().dlgField = value;
        test::Click(test::Control(window, IDCANCEL));
    });
    // Parsed instead of searched as text, so the type, the exact data and the order of the values
    // can be checked as well.
    const auto hive = os::hive::Parse(test::ReadFile(HiveFile()));
    ASSERT_TRUE(hive);
    const os::hive::Key* key = hive->FindKey("HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend");
    ASSERT_NE(key, nullptr);
    std::vector<std::string> names;
    for (const os::hive::Value& stored : key->values) {
        names.push_back(stored.name);
        EXPECT_EQ(stored.type, os::REG_SZ) << stored.name;
        // String data includes its closing zero byte: /set in field/ExeName has 21 characters and
        // is stored as 22 bytes, and an empty value is a single zero byte.
        EXPECT_EQ(stored.data, (stored.name == GetParam().name ? value : std::string()) + '\0') << stored.name;
    }
    std::vector<std::string> expected;
    for (const StoredName& row : kStoredNames)
        expected.push_back(row.name);
    EXPECT_EQ(names, expected) << "the fifteen names, spelt so, in this order";
}

// Both tests run once for each row of the table, thirty in all, and are named after the stored
// value.
INSTANTIATE_TEST_SUITE_P(Values, FifteenNames, ::testing::ValuesIn(kStoredNames),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The IWAD catalogue through the real main dialog: "Configure IWADs..." edits
// copies of the five entries, the five select commands put one entry into the
// File page, the File page's context menu does the same, and the catalogue
// survives a restart through the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "res/iwad_dialog.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace {

using namespace res::file_page;
using namespace res::iwad_config;

// One row of the catalogue: its field, its select command and menu text, and
// its edit in "Configure IWADs".
struct CatalogueRow {
    const char* name;
    // A pointer to member lets one loop read or write the same entry on whichever dialog object is
    // at hand, as dlg.*kRows[i].field.
    CString CFrontendDlg::*field;
    int command;
    const char* menuText;
    int edit;
};

// The row order ties the five-value arrays together: index i means the same entry here, in kStored
// and in the result of Catalogue(), and SelectCase::row is an index into this table. A row moved
// here has to move in kStored and in the select cases too.
constexpr std::array<CatalogueRow, 5> kRows = {{
    {"Doom", &CFrontendDlg::m_strDoomIwad, res::ID_IWADS_DOOM, "&DOOM", IDC_DOOM},
    {"Doom2", &CFrontendDlg::m_strDoom2Iwad, res::ID_IWADS_DOOM2, "D&OOM 2", IDC_DOOM2},
    {"FinalDoom1", &CFrontendDlg::m_strFinalDoomIwad1, res::ID_IWADS_FINALDOOM1, "&Final DOOM 1", IDC_FINAL_DOOM1},
    {"FinalDoom2", &CFrontendDlg::m_strFinalDoomIwad2, res::ID_IWADS_FINALDOOM2, "F&inal DOOM 2", IDC_FINAL_DOOM2},
    {"Custom", &CFrontendDlg::m_strCustomIwad, res::ID_IWADS_CUSTOM, "&Custom IWAD", IDC_CUSTOM},
}};

// Distinct entries, so that a row bound to another row's field shows: one
// quoted, one with blanks.
constexpr std::array<const char*, 5> kStored = {
    "/iwads/doom.wad", "\"/iwads/my doom2.wad\"", "/iwads/tnt.wad", "/iwad s/plutonia.wad", "/iwads/custom.wad",
};

class FrontendIwads : public test::EngineFixture {
protected:
    static QWidget* FilePage(QWidget* window) { return test::Control(window, res::IDD_FILE_PAGE); }
    static QLineEdit* Edit(QWidget* window, int id) { return test::ControlAs<QLineEdit>(FilePage(window), id); }
    static QLineEdit* IwadEdit(QWidget* window) { return Edit(window, IDC_IWAD_PATH); }

    // Writes straight into the dialog's fields, without going through the Configure dialog, so a
    // test can start from known entries.
    static void FillCatalogue(CFrontendDlg& dlg, const std::array<const char*, 5>& values) {
        for (std::size_t i = 0; i < kRows.size(); ++i)
            dlg.*kRows[i].field = values[i];
    }
    // Copies the entries out as std::string, so that a whole catalogue is compared in one
    // EXPECT_EQ and a failure prints all five values.
    static std::array<std::string, 5> Catalogue(CFrontendDlg& dlg) {
        std::array<std::string, 5> values;
        for (std::size_t i = 0; i < kRows.size(); ++i)
            values[i] = (dlg.*kRows[i].field).str();
        return values;
    }
    // Comparing arrays of const char* would compare addresses, not text, so the expected values
    // are turned into strings first.
    static std::array<std::string, 5> AsStrings(const std::array<const char*, 5>& values) {
        std::array<std::string, 5> out;
        for (std::size_t i = 0; i < values.size(); ++i)
            out[i] = values[i];
        return out;
    }
    // Runs "Configure IWADs..." from the menu bar; script answers the dialog.
    static void Configure(QWidget* window, const std::function<void(QWidget* dialog)>& script) {
        bool seen = false;
        // The handler has to be in place before the menu command runs, because the dialog is modal
        // and the script is what closes it.
        test::OnNextModal([&](QWidget* dialog) {
            seen = true;
            EXPECT_EQ(dialog->objectName(), QString::number(res::IDD_IWAD_CONFIG));
            script(dialog);
        });
        test::ChooseFromMenuBar(window, {"&IWADs", "&Configure IWADs..."});
        // A command that opens no dialog leaves seen false, so the failure is reported here and
        // not by checks inside a script that never ran.
        EXPECT_TRUE(test::WaitUntil([&] { return seen; })) << "no Configure IWADs dialog";
        // The main dialog is the active modal window again only if the script closed its dialog,
        // so each script must end with OK, Cancel or Escape.
        EXPECT_EQ(QApplication::activeModalWidget(), window) << "the dialog is gone again";
    }
    static QLineEdit* DialogEdit(QWidget* dialog, int id) { return test::ControlAs<QLineEdit>(dialog, id); }
};

TEST_F(FrontendIwads, ConfigureShowsEachEntryInItsOwnEditAndOkStoresAllFiveButNotTheIwadField) {
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        // Filled in while the window is already up, so nothing the dialog loads while starting can
        // replace these values.
        FillCatalogue(dlg, kStored);
        // This text equals none of the entries, so an entry written into the IWAD field by mistake
        // would show.
        test::Type(IwadEdit(window), "\"/current/iwad.wad\"");
        Configure(window, [&](QWidget* dialog) {
            for (std::size_t i = 0; i < kRows.size(); ++i) {
                EXPECT_EQ(DialogEdit(dialog, kRows[i].edit)->text().toStdString(), kStored[i]) << kRows[i].name;
                // Each row gets a text of its own, such as "/new/Doom2.wad" for Doom2, so two
                // edits stored into each other's fields would fail the comparison below.
                test::Type(DialogEdit(dialog, kRows[i].edit), QString("/new/%1.wad").arg(kRows[i].name));
            }
            // Replaces the "/new/FinalDoom1.wad" typed in the loop, which is why the third
            // expected value is empty.
            test::Type(DialogEdit(dialog, IDC_FINAL_DOOM1), ""); // an empty entry is accepted as it is
            test::Click(test::Control(dialog, IDOK));
        });
        EXPECT_EQ(Catalogue(dlg), (std::array<std::string, 5>{"/new/Doom.wad", "/new/Doom2.wad", "",
                                                              "/new/FinalDoom2.wad", "/new/Custom.wad"}));
        EXPECT_EQ(IwadEdit(window)->text(), "\"/current/iwad.wad\"") << "the IWAD field is not touched";
        // The page's field is still empty although its edit shows text: configuring does not even
        // take the File page's controls into their fields.
        EXPECT_EQ(dlg.FilePage()->m_strIwadPath, "");
        test::Click(test::Control(window, IDCANCEL));
    });
}

// Cancel and Escape leave the catalogue as it was, whatever was typed.
class FrontendIwadsLeave : public FrontendIwads, public testing::WithParamInterface<bool> {};

TEST_P(FrontendIwadsLeave, ConfigureLeftWithoutOkChangesNothing) {
    const bool escape = GetParam();
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        FillCatalogue(dlg, kStored);
        Configure(window, [&](QWidget* dialog) {
            // All five edits are changed, so a single entry written back on the way out would
            // show.
            for (const CatalogueRow& row : kRows)
                test::Type(DialogEdit(dialog, row.edit), "/typed.wad");
            // The key goes to the widget that has the focus inside the dialog, as a real key press
            // would, and has to work from there.
            if (escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                test::Click(test::Control(dialog, IDCANCEL));
        });
        EXPECT_EQ(Catalogue(dlg), AsStrings(kStored));
        test::Click(test::Control(window, IDCANCEL));
    });
}

// testing::Bool() gives false and then true, which makes one test named Cancel and one named
// Escape.
INSTANTIATE_TEST_SUITE_P(Ways, FrontendIwadsLeave, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Escape" : "Cancel"; });

// Each select command, from the menu bar: exactly its own entry, as stored,
// replaces the IWAD field, and the next launch passes it on.
struct SelectCase {
    const char* name;
    // Index into kRows, and so into the stored entries as well.
    std::size_t row;
    bool emptyEntry; // the row's entry is empty
};

// Without this, GoogleTest would describe the parameter by its raw bytes.
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }

class FrontendIwadsSelect : public FrontendIwads, public testing::WithParamInterface<SelectCase> {};

TEST_P(FrontendIwadsSelect, PutsItsOwnEntryIntoTheIwadFieldAndTheNextLaunchWritesIt) {
    const SelectCase& c = GetParam();
    const CatalogueRow& row = kRows[c.row];
    const std::string engine = InstallEngine(dir / "games");
    // A copy, so that one entry can be blanked for this case while kStored stays as it is.
    std::array<const char*, 5> stored = kStored;
    if (c.emptyEntry)
        stored[c.row] = "";
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        FillCatalogue(dlg, stored);
        dlg.FilePage()->m_strExeName = engine.c_str();
        // Carries the engine path from the field to its edit. Without it the edit would stay
        // empty, and the next transfer from controls to fields would wipe the path again.
        dlg.FilePage()->UpdateData(FALSE);
        test::Type(IwadEdit(window), "\"/whatever/was/here.wad\"");
        ASSERT_TRUE(test::ChooseFromMenuBar(window, {"&IWADs", "&Select an IWAD", row.menuText}));
        // Both the edit and the field behind it are checked, since a command that set only one of
        // them would leave the two out of step.
        EXPECT_EQ(IwadEdit(window)->text().toStdString(), stored[c.row]);
        EXPECT_EQ(dlg.FilePage()->m_strIwadPath, stored[c.row]);
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_EQ(Catalogue(dlg), AsStrings(stored)) << "selecting changes no entry";
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const std::string rsp = dir / "games/temp.rsp";
    // Stops the test here if the engine did not get this file, because at() below would throw.
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    // An entry goes out exactly as stored: row 1 keeps its quotes, and row 3 gives "-iwad /iwad
    // s/plutonia.wad" with none added around the blank. An empty entry gives no -iwad line at all,
    // so the file is empty.
    EXPECT_EQ(runs[0].responseFiles.at(rsp),
              c.emptyEntry ? std::string() : "-iwad " + std::string(stored[c.row]) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, FrontendIwadsSelect,
                         testing::Values(SelectCase{"Doom", 0, false}, SelectCase{"Doom2Quoted", 1, false},
                                         SelectCase{"FinalDoom1", 2, false},
                                         SelectCase{"FinalDoom2WithBlank", 3, false}, SelectCase{"Custom", 4, false},
                                         SelectCase{"EmptyDoomEntry", 0, true},
                                         SelectCase{"EmptyCustomEntry", 4, true}),
                         [](const testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

// What was typed into any control of the page since its fields were last
// taken stays, and reaches the fields: only the IWAD field changes.
TEST_F(FrontendIwads, SelectingKeepsWhatWasTypedInEveryFilePageControl) {
    constexpr int kEdits[] = {IDC_EXE_NAME, IDC_PWAD_PATH, IDC_DEH_PATH, IDC_CFG_PATH,
                              IDC_GFS_PATH, IDC_OKL_PATH,  IDC_RESP_PATH};
    constexpr int kChecks[] = {IDC_CDROM, IDC_NO_CONSOLE_SCRIPTS, IDC_NO_LOAD, IDC_SAVE_RSP};
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        FillCatalogue(dlg, kStored);
        CFilePage& page = *dlg.FilePage();
        // Gives two controls a known earlier state that differs from what is entered next. If the
        // command wrote the fields back without first taking the controls in, "older.wad" and the
        // tick would return.
        page.m_strPwadPath = "older.wad";
        page.m_bNoLoad = 1;
        page.UpdateData(FALSE);
        for (int id : kEdits)
            test::Type(Edit(window, id), "typed");
        // A click toggles: the box for IDC_NO_LOAD was set above and goes off, the other three go
        // on. That is why the check further down expects id != IDC_NO_LOAD.
        for (int id : kChecks)
            test::Click(test::Control(FilePage(window), id));
        test::Type(IwadEdit(window), "typed.iwad");
        ASSERT_TRUE(test::ChooseFromMenuBar(window, {"&IWADs", "&Select an IWAD", "D&OOM 2"}));
        for (int id : kEdits)
            EXPECT_EQ(Edit(window, id)->text(), "typed") << id;
        for (int id : kChecks)
            EXPECT_EQ(test::ControlAs<QCheckBox>(FilePage(window), id)->isChecked(), id != IDC_NO_LOAD) << id;
        EXPECT_EQ(IwadEdit(window)->text().toStdString(), kStored[1]);
        EXPECT_EQ(page.m_strPwadPath, "typed") << "taken into the field";
        EXPECT_EQ(page.m_bNoLoad, 0);
        EXPECT_EQ(page.m_strIwadPath, kStored[1]);
        test::Click(test::Control(window, IDCANCEL));
    });
}

// The File page's context menu is the IWADs popup, and its commands do what
// the menu bar's do.
TEST_F(FrontendIwads, ContextMenuCommandsActAsTheMenuBars) {
    CFrontendDlg dlg;
    // As the application does: the page finds the menu through the main window.
    AfxGetThread()->m_pMainWnd = &dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        FillCatalogue(dlg, kStored);
        // The event is sent to a label because a QLineEdit would answer it with a context menu of
        // its own.
        QWidget* label = FilePage(window)->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        const auto openContextMenu = [&](const QStringList& items) {
            bool chosen = false;
            // Registered before the event is sent, since the popup is answered while sendEvent is
            // still running; chosen is checked as soon as that returns.
            test::OnNextPopup([&](QWidget*) { chosen = test::ChooseFromPopup(items); });
            QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                                    label->mapToGlobal(label->rect().center()));
            QApplication::sendEvent(label, &event);
            EXPECT_TRUE(chosen);
        };
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            openContextMenu({"&Select an IWAD", kRows[i].menuText});
            // The field is not reset between rounds. The entries differ, so text left from the
            // round before would fail here.
            EXPECT_EQ(IwadEdit(window)->text().toStdString(), kStored[i]) << kRows[i].name;
        }
        bool configured = false;
        // Set up before the popup opens, because the command chosen there brings up the modal
        // dialog at once.
        test::OnNextModal([&](QWidget* dialog) {
            configured = dialog->objectName() == QString::number(res::IDD_IWAD_CONFIG);
            test::Type(DialogEdit(dialog, IDC_CUSTOM), "/from/the/context/menu.wad");
            test::Click(test::Control(dialog, IDOK));
        });
        openContextMenu({"&Configure IWADs..."});
        EXPECT_TRUE(configured);
        EXPECT_EQ(dlg.m_strCustomIwad, "/from/the/context/menu.wad");
        // The last round of the loop left "/iwads/custom.wad" in the field. The Custom entry has
        // changed since, and the field must not follow it.
        EXPECT_EQ(IwadEdit(window)->text().toStdString(), kStored[4]) << "configuring leaves the IWAD field";
        test::Click(test::Control(window, IDCANCEL));
    });
    // The dialog is a local of this test, so the global pointer to it must be cleared before it is
    // destroyed.
    AfxGetThread()->m_pMainWnd = nullptr;
}

TEST_F(FrontendIwads, CatalogueSurvivesARestartThroughTheSettingsFile) {
    {
        // The inner block destroys this dialog before the next one is built, so the entries can
        // reach the second only through what was saved.
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            Configure(window, [&](QWidget* dialog) {
                for (std::size_t i = 0; i < kRows.size(); ++i)
                    test::Type(DialogEdit(dialog, kRows[i].edit), QString::fromUtf8(kStored[i]));
                test::Click(test::Control(dialog, IDOK));
            });
            // The main dialog is left with Cancel, and the entries are still expected in the
            // settings file.
            test::Click(test::Control(window, IDCANCEL));
        });
    }
    const std::string hive = test::ReadFile(config / "cvfrontend/registry.reg");
    // The entry has quotes of its own, which the file escapes inside the quotes around the value:
    // "/iwads/my doom2.wad" with its quotes is written as \"/iwads/my doom2.wad\".
    EXPECT_NE(hive.find("\"Doom2IWAD\"=\"\\\"/iwads/my doom2.wad\\\"\""), std::string::npos) << hive;

    CFrontendDlg next;
    test::RunModal(next, [&](QWidget* window) {
        // Checked before anything is done in the window: the entries must be loaded by the time it
        // is up.
        EXPECT_EQ(Catalogue(next), AsStrings(kStored));
        Configure(window, [&](QWidget* dialog) {
            for (std::size_t i = 0; i < kRows.size(); ++i)
                EXPECT_EQ(DialogEdit(dialog, kRows[i].edit)->text().toStdString(), kStored[i]) << kRows[i].name;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // The loaded entry must also work in a command, not only show in the dialog. Row 3 has a
        // blank in its path.
        ASSERT_TRUE(test::ChooseFromMenuBar(window, {"&IWADs", "&Select an IWAD", "F&inal DOOM 2"}));
        EXPECT_EQ(IwadEdit(window)->text().toStdString(), kStored[3]);
        test::Click(test::Control(window, IDCANCEL));
    });
}

} // namespace

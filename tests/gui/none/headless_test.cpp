// The headless backend runs the portable dialogs on plain records: the data
// exchange, a modal dialog played by a hook, and one with nobody to play it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "gui/dialog.h"
#include "gui/none/headless.h"
#include "res/slige_dialogs.h"
#include "slige/slige_dlg.h"

namespace {

using namespace res::slige_dialog;

// The message log and the modal hook belong to the backend, not to a dialog, so they outlive a
// test and are reset around each one.
class HeadlessModal : public testing::Test {
protected:
    void SetUp() override { gui::none::MessageLog().clear(); }
    // The hooks capture locals of the test body by reference; one left in place would reach dead
    // variables in the next test.
    void TearDown() override { gui::none::SetModalHook(nullptr); }
};

// No hook is set, so DoModal has to come back by itself. The 7 survives because a cancelled dialog
// does not read its controls back into the fields.
TEST_F(HeadlessModal, WithNobodyToAnswerEndsCancelledAndKeepsTheFields) {
    CSligeDlg dlg;
    dlg.m_nLevels = 7;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nLevels, 7);
    EXPECT_FALSE(dlg.IsWindow());
}

// The hook runs inside DoModal, after the fields have gone to the controls and before they are
// read back.
TEST_F(HeadlessModal, TakesWhatTheHookTypedOnOk) {
    std::vector<std::string> shown;
    gui::none::SetModalHook([&](CDialog& dlg) {
        shown = {dlg.GetDlgItemText(IDC_LEVELS).str(), dlg.GetWindowText().str()};
        dlg.SetDlgItemText(IDC_LEVELS, "12");
        dlg.SetDlgItemText(IDC_SEED, "-5");
        dlg.SetDlgItemText(IDC_ALT_CONFIG, "my config");
        dlg.CheckDlgButton(IDC_ARENA, 1);
        dlg.CheckDlgButton(IDC_GAME_DOOM, 0);
        dlg.CheckDlgButton(IDC_GAME_DOOM2, 1);
        dlg.OnCommand(IDOK);
    });
    CSligeDlg dlg;
    dlg.m_nLevels = 3;
    // The fields below are only worth comparing if the dialog was accepted, hence ASSERT.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "Create SLIGE WAD"})); // the fields were shown first
    EXPECT_EQ(dlg.m_nLevels, 12);
    EXPECT_EQ(dlg.m_lSeed, -5);
    EXPECT_EQ(dlg.m_strAltConfig.str(), "my config");
    EXPECT_EQ(dlg.m_bArena, 1);
    EXPECT_EQ(dlg.m_nGameMode, 1);
    EXPECT_TRUE(gui::none::MessageLog().empty());
}

TEST_F(HeadlessModal, ARefusedNumberKeepsTheDialogOpenUntilCancelled) {
    bool stayedOpen = false;
    gui::none::SetModalHook([&](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_LEVELS, "twelve");
        dlg.OnCommand(IDOK);
        // Read inside the hook, since the window is gone after DoModal whether or not the number
        // was refused.
        stayedOpen = dlg.IsWindow();
    });
    CSligeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dlg.m_nLevels, 0);
    EXPECT_EQ(gui::none::MessageLog(), std::vector<std::string>{"Please enter an integer."});
}

// Counts the calls and passes them on, so the dialog still ends as usual.
struct CountingCancels : CSligeDlg {
    void OnCancel() override {
        ++cancels;
        CSligeDlg::OnCancel();
    }
    int cancels = 0;
};

TEST_F(HeadlessModal, TheCloseBoxCancelsAsEscapeDoes) {
    // Starts at -1, so a hook that never ran cannot be mistaken for one that saw no cancel.
    int cancelsInTheHook = -1;
    CountingCancels dlg;
    gui::none::SetModalHook([&](CDialog&) {
        dlg.SetDlgItemText(IDC_LEVELS, "12");
        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        cancelsInTheHook = dlg.cancels;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // SendMessage has called OnCancel before it returns; the count still being 1 afterwards shows
    // that the end of the modal run does not cancel a second time.
    EXPECT_EQ(cancelsInTheHook, 1);
    EXPECT_EQ(dlg.cancels, 1);
    EXPECT_EQ(dlg.m_nLevels, 0);
}

// The main dialog's whole life with nobody at it: the settings reach the File
// page's controls at start and come back from them at the close, so what the
// store read is what it saves.
TEST_F(HeadlessModal, TheMainDialogSavesWhatItLoadedThroughThePageControls) {
    // The variable must be set and should name a scratch folder: a path cannot be built from a
    // null pointer, and the registry file below it is overwritten.
    const std::filesystem::path folder = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "cvfrontend";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> values{"\"ExeName\"=\"/opt/games/engine\"", "\"IWADPath\"=\"/wads/doom2.wad\"",
                                          "\"SLIGEExe\"=\"/opt/slige/slige\""};
    {
        // The block closes the stream, so the text is in the file before the dialog reads it.
        std::ofstream hive(folder / "registry.reg");
        hive << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";
        for (const std::string& value : values)
            hive << value << "\n";
    }
    {
        CFrontendDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    std::ifstream hive(folder / "registry.reg");
    const std::string saved{std::istreambuf_iterator<char>(hive), std::istreambuf_iterator<char>()};
    // The line break is part of the search, so a value with something appended does not pass. The
    // order of the values and other lines in the file do not matter.
    for (const std::string& value : values)
        EXPECT_NE(saved.find(value + "\n"), std::string::npos) << value << " in\n" << saved;
    EXPECT_TRUE(gui::none::MessageLog().empty());
}

} // namespace

// What a screen reader hears of every edit of every page and dialog: the
// text of its label, read through Qt's accessibility interface.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "iwad/iwad_config_dlg.h"
#include "res/deathmatch_page.h"
#include "res/demo_page.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/ids.h"
#include "res/iwad_dialog.h"
#include "res/slige_dialogs.h"
#include "res/system_page.h"
#include "slige/slige_config_dlg.h"
#include "slige/slige_dlg.h"
#include "support/window_helpers.h"

namespace {

// Each window's edits by number, and the name each must have.
using Names = std::map<int, std::string>;

// One row of the table. Five of the eight rows build the same CFrontendDlg and differ in window
// and names, because each option page is looked up inside the main dialog.
struct AccessCase {
    const char* name;
    // Holding a factory puts off construction: the table is filled before main runs, while the
    // dialog is built only when the test body calls this.
    std::function<std::unique_ptr<CDialog>()> make;
    int window; // the template number of the top-level window or of a page
    Names names;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing row would be shown as a dump of bytes.
void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

// A widget with no interface gives a marker that matches no expected name, so the map comparison
// fails with readable text instead of a null pointer being followed.
std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).toStdString() : std::string("<no interface>");
}

// Dialog must be default-constructible and derive from CDialog: std::function converts the
// unique_ptr<Dialog> to the base type, and the dialog is later destroyed through it.
template <class Dialog> std::function<std::unique_ptr<CDialog>()> Make() {
    return [] { return std::make_unique<Dialog>(); };
}

// clang-format off
const AccessCase kAccessCases[] = {
    {"FilePage", Make<CFrontendDlg>(), res::IDD_FILE_PAGE,
     {{res::file_page::IDC_EXE_NAME, "Location of Corvane Executable"},
      {res::file_page::IDC_IWAD_PATH, "Location of IWAD"},
      {res::file_page::IDC_PWAD_PATH, "PWADs to Play"},
      {res::file_page::IDC_DEH_PATH, "DeHackEd/BEX Patches"},
      {res::file_page::IDC_CFG_PATH, "Use Custom Configuration File"},
      {res::file_page::IDC_GFS_PATH, "Use GFS File"},
      {res::file_page::IDC_OKL_PATH, "Use Root OKL File"},
      {res::file_page::IDC_RESP_PATH, "Use existing response file (overrides options)"}}},
    {"GameplayPage", Make<CFrontendDlg>(), res::IDD_GAMEPLAY_PAGE,
     {{res::gameplay_page::IDC_TIMER, "Exit levels after"},
      {res::gameplay_page::IDC_DOGS, "Number of MBF dogs:"},
      {res::gameplay_page::IDC_TURBO, "Turbo:"},
      {res::gameplay_page::IDC_WARP, "Warp to level:"},
      {res::gameplay_page::IDC_EPISODE, "Start on Episode:"}}},
    {"DeathmatchPage", Make<CFrontendDlg>(), res::IDD_DEATHMATCH_PAGE,
     {{res::deathmatch_page::IDC_FRAG_LIMIT, "Frag limit:"}}},
    {"DemoPage", Make<CFrontendDlg>(), res::IDD_DEMO_PAGE,
     {{res::demo_page::IDC_SAVE_DIR, "Save Game Directory:"},
      {res::demo_page::IDC_LOAD_SLOT, "Load game from slot (1-8):"},
      {res::demo_page::IDC_DEMO_FILE, "Demo filename:"}}},
    {"SystemPage", Make<CFrontendDlg>(), res::IDD_SYSTEM_PAGE,
     {{res::system_page::IDC_DEH_OUT_FILE, "Output to file:"},
      {res::system_page::IDC_NUM_PARTICLES, "Max number of active particles"},
      {res::system_page::IDC_HEAP_SIZE, "Zone heap size (default = 16 MB)"},
      {res::system_page::IDC_SPEED, "Percentage of real speed to run"}}},
    // Labels that come after their edits in the template, on the same row.
    {"IwadCatalogue", Make<CIwadConfigDlg>(), res::IDD_IWAD_CONFIG,
     {{res::iwad_config::IDC_DOOM, "DOOM IWAD:"},
      {res::iwad_config::IDC_DOOM2, "DOOM II IWAD:"},
      {res::iwad_config::IDC_FINAL_DOOM1, "Final DOOM IWAD 1:"},
      {res::iwad_config::IDC_FINAL_DOOM2, "Final DOOM IWAD 2:"},
      {res::iwad_config::IDC_CUSTOM, "Custom IWAD:"}}},
    {"CreateSligeWad", Make<CSligeDlg>(), res::IDD_SLIGE_DIALOG,
     {{res::slige_dialog::IDC_MACHO_LEVEL, "Macho Level:"},
      {res::slige_dialog::IDC_MIN_LIGHT, "Minimum Light Level:"},
      {res::slige_dialog::IDC_ROOMS, "Requested Number of Rooms:"},
      {res::slige_dialog::IDC_LEVELS, "Number of Levels:"},
      {res::slige_dialog::IDC_SEED, "Use Seed:"},
      {res::slige_dialog::IDC_ALT_CONFIG, "Use Alternate Config File:"}}},
    {"SligeConfiguration", Make<CSligeConfigDlg>(), res::IDD_SLIGE_CONFIG,
     {{res::slige_config::IDC_SLIGE_PATH, "SLIGE Executable:"},
      {res::slige_config::IDC_BSP_PATH, "BSP Executable:"}}},
};
// clang-format on

class EditNames : public testing::TestWithParam<AccessCase> {};

// Every edit of the window is listed, and each is named by its label.
TEST_P(EditNames, EachEditIsNamedByItsLabel) {
    const AccessCase& c = GetParam();
    std::unique_ptr<CDialog> dlg = c.make();
    // Set for the length of the run and cleared after RunModal, before dlg goes out of scope. Left
    // in place, the pointer would outlive the dialog.
    AfxGetThread()->m_pMainWnd = dlg.get();
    Names seen;
    // A set keeps one entry per distinct answer. A single edit with another role adds "other", and
    // no interfaces at all leave it empty; both differ from the expected {"edit"}.
    std::set<std::string> roles;
    test::RunModal(*dlg, [&](QWidget* top) {
        // Object names hold template numbers in decimal. findChild looks only below the widget it
        // is called on, so the top-level window has to be compared by itself first.
        QWidget* window =
            top->objectName() == QString::number(c.window) ? top : top->findChild<QWidget*>(QString::number(c.window));
        ASSERT_NE(window, nullptr);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            // findChildren goes down through all levels. An edit counts when its parent is the
            // window or a widget named "client"; one nested in some other widget is left out.
            if (edit->parentWidget() != window && edit->parentWidget()->objectName() != "client")
                continue; // another page's
            // toInt gives 0 for a name that is no number, so an unnumbered edit turns up under key
            // 0 instead of vanishing.
            seen[edit->objectName().toInt()] = AccessibleName(edit);
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit))
                roles.insert(face->role() == QAccessible::EditableText ? "edit" : "other");
        }
        test::Click(test::Control(top, IDCANCEL));
    });
    AfxGetThread()->m_pMainWnd = nullptr;
    // Comparing whole maps catches an edit added without a table entry and one removed from the
    // template, as well as a changed label.
    EXPECT_EQ(seen, c.names);
    EXPECT_EQ(roles, std::set<std::string>{"edit"});
}

// Row names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, EditNames, testing::ValuesIn(kAccessCases),
                         [](const testing::TestParamInfo<AccessCase>& info) { return info.param.name; });

} // namespace

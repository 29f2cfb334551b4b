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
#include "slige/slige_config_dlg.h"
#include "slige/slige_dlg.h"
#include "support/window_helpers.h"

namespace {

// Each window's edits by number, and the name each must have.
using Names = std::map<int, std::string>;

struct AccessCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
    int window; // the template number of the top-level window or of a page
    Names names;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).toStdString() : std::string("<no interface>");
}

template <class Dialog> std::function<std::unique_ptr<CDialog>()> Make() {
    return [] { return std::make_unique<Dialog>(); };
}

// clang-format off
const AccessCase kAccessCases[] = {
    {"FilePage", Make<CFrontendDlg>(), 129,
     {{1003, "Location of Corvane Executable"}, {1004, "Location of IWAD"}, {1005, "PWADs to Play"},
      {1006, "DeHackEd/BEX Patches"}, {1015, "Use Custom Configuration File"}, {1017, "Use GFS File"},
      {1007, "Use Root OKL File"}, {1019, "Use existing response file (overrides options)"}}},
    {"GameplayPage", Make<CFrontendDlg>(), 131,
     {{1026, "Exit levels after"}, {1010, "Number of MBF dogs:"}, {1023, "Turbo:"}, {1024, "Warp to level:"},
      {1025, "Start on Episode:"}}},
    {"DeathmatchPage", Make<CFrontendDlg>(), 132, {{1003, "Frag limit:"}}},
    {"DemoPage", Make<CFrontendDlg>(), 133,
     {{1003, "Save Game Directory:"}, {1004, "Load game from slot (1-8):"}, {1005, "Demo filename:"}}},
    {"SystemPage", Make<CFrontendDlg>(), 130,
     {{1028, "Output to file:"}, {1029, "Max number of active particles"}, {1030, "Zone heap size (default = 16 MB)"},
      {1031, "Percentage of real speed to run"}}},
    // Labels that come after their edits in the template, on the same row.
    {"IwadCatalogue", Make<CIwadConfigDlg>(), 135,
     {{1038, "DOOM IWAD:"}, {1039, "DOOM II IWAD:"}, {1040, "Final DOOM IWAD 1:"}, {1041, "Final DOOM IWAD 2:"},
      {1042, "Custom IWAD:"}}},
    {"CreateSligeWad", Make<CSligeDlg>(), 136,
     {{1052, "Macho Level:"}, {1053, "Minimum Light Level:"}, {1054, "Requested Number of Rooms:"},
      {1055, "Number of Levels:"}, {1056, "Use Seed:"}, {1057, "Use Alternate Config File:"}}},
    {"SligeConfiguration", Make<CSligeConfigDlg>(), 137, {{1053, "SLIGE Executable:"}, {1054, "BSP Executable:"}}},
};
// clang-format on

class EditNames : public testing::TestWithParam<AccessCase> {};

// Every edit of the window is listed, and each is named by its label.
TEST_P(EditNames, EachEditIsNamedByItsLabel) {
    const AccessCase& c = GetParam();
    std::unique_ptr<CDialog> dlg = c.make();
    AfxGetThread()->m_pMainWnd = dlg.get();
    Names seen;
    std::set<std::string> roles;
    test::RunModal(*dlg, [&](QWidget* top) {
        QWidget* window =
            top->objectName() == QString::number(c.window) ? top : top->findChild<QWidget*>(QString::number(c.window));
        ASSERT_NE(window, nullptr);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            if (edit->parentWidget() != window && edit->parentWidget()->objectName() != "client")
                continue; // another page's
            seen[edit->objectName().toInt()] = AccessibleName(edit);
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit))
                roles.insert(face->role() == QAccessible::EditableText ? "edit" : "other");
        }
        test::Click(test::Control(top, IDCANCEL));
    });
    AfxGetThread()->m_pMainWnd = nullptr;
    EXPECT_EQ(seen, c.names);
    EXPECT_EQ(roles, std::set<std::string>{"edit"});
}

INSTANTIATE_TEST_SUITE_P(Windows, EditNames, testing::ValuesIn(kAccessCases),
                         [](const testing::TestParamInfo<AccessCase>& info) { return info.param.name; });

} // namespace

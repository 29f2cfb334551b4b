// The main dialog as assistive tools see it in this process (Qt's
// accessibility interfaces, which the desktop's accessibility bus reads):
// radio buttons and their groups, the pages, the Browse buttons, and a menu
// command chosen through an accessibility action.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "res/deathmatch_page.h"
#include "res/demo_page.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/ids.h"
#include "res/system_page.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace {

class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        AfxGetThread()->m_pMainWnd = &dlg;
    }
    void TearDown() override { AfxGetThread()->m_pMainWnd = nullptr; }

    static QWidget* Page(QWidget* window, int id) { return window->findChild<QWidget*>(QString::number(id)); }
    static QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    static std::string Description(QWidget* control) {
        return Accessible(control)->text(QAccessible::Description).toStdString();
    }
    static std::string Name(QWidget* control) { return Accessible(control)->text(QAccessible::Name).toStdString(); }

    test::TempDir config{"screen-reader-config"};
    CFrontendDlg dlg;
};

// Every radio button of the pages is one to an assistive tool, checkable,
// with its checked state; the groups still decide which exclude each other.
TEST_F(ScreenReader, RadioButtonsAreRadioButtons) {
    test::RunModal(dlg, [&](QWidget* window) {
        const auto radios = window->findChildren<QRadioButton*>();
        EXPECT_EQ(radios.size(), 19) << "the pages' radio buttons";
        for (QRadioButton* radio : radios) {
            QAccessibleInterface* iface = Accessible(radio);
            EXPECT_EQ(iface->role(), QAccessible::RadioButton) << radio->text().toStdString();
            EXPECT_TRUE(iface->state().checkable);
            EXPECT_EQ(iface->state().checked, radio->isChecked()) << radio->text().toStdString();
        }
        // Each group keeps its own checked button: the Skill group and the
        // logging group are both checked at once.
        auto* skill =
            test::ControlAs<QRadioButton>(Page(window, res::IDD_GAMEPLAY_PAGE), res::gameplay_page::IDC_SKILL_3);
        auto* log = test::ControlAs<QRadioButton>(Page(window, res::IDD_SYSTEM_PAGE), res::system_page::IDC_LOG_FILE);
        skill->click();
        log->click();
        EXPECT_TRUE(skill->isChecked());
        EXPECT_TRUE(log->isChecked());
        test::Click(test::Control(window, IDCANCEL));
    });
}

struct GroupCase {
    int page;
    int control;
    const char* group; // "" for a control in no group
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.page << "/" << c.control; }

class GroupNames : public ScreenReader, public ::testing::WithParamInterface<GroupCase> {};

// The members of a group are described by its title; the buttons stay flat
// siblings of the page, in template order.
TEST_P(GroupNames, AreTheDescriptionOfTheirMembers) {
    const GroupCase& c = GetParam();
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* control = test::Control(Page(window, c.page), c.control);
        EXPECT_EQ(Description(control), c.group);
        EXPECT_EQ(control->parentWidget(), Page(window, c.page)) << "the template's layout changed";
        test::Click(test::Control(window, IDCANCEL));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GroupNames,
    ::testing::Values(GroupCase{res::IDD_GAMEPLAY_PAGE, res::gameplay_page::IDC_SKILL_DEFAULT, "Skill Level"},
                      GroupCase{res::IDD_GAMEPLAY_PAGE, res::gameplay_page::IDC_SKILL_5, "Skill Level"},
                      GroupCase{res::IDD_GAMEPLAY_PAGE, res::gameplay_page::IDC_FAST_MONSTERS, ""},
                      GroupCase{res::IDD_FILE_PAGE, res::file_page::IDC_CDROM, "Special Options"},
                      GroupCase{res::IDD_FILE_PAGE, res::file_page::IDC_SAVE_RSP, "Special Options"},
                      GroupCase{res::IDD_DEATHMATCH_PAGE, res::deathmatch_page::IDC_ALTDEATH, "Game Type"},
                      GroupCase{res::IDD_DEATHMATCH_PAGE, res::deathmatch_page::IDC_WEAPONS_STAY, "DM Flags"},
                      GroupCase{res::IDD_DEATHMATCH_PAGE, res::deathmatch_page::IDC_FRAG_LIMIT, ""},
                      GroupCase{res::IDD_DEMO_PAGE, res::demo_page::IDC_PLAY, "Play or Record a Demo"},
                      GroupCase{res::IDD_DEMO_PAGE, res::demo_page::IDC_DEMO_FILE, "Play or Record a Demo"},
                      GroupCase{res::IDD_SYSTEM_PAGE, res::system_page::IDC_NO_LOGGING, "Debug Logging"},
                      GroupCase{res::IDD_SYSTEM_PAGE, res::system_page::IDC_NO_SOUND, ""}),
    [](const auto& info) { return std::to_string(info.param.page) + "_" + std::to_string(info.param.control); });

// The eight "Browse..." buttons of the File page, told apart by the field
// each fills; the Demo page's likewise.
TEST_F(ScreenReader, BrowseButtonsAreDescribedByTheirFields) {
    using namespace res::file_page;
    const std::pair<int, const char*> kButtons[] = {
        {IDC_BROWSE_EXE, "Location of Corvane Executable"},
        {IDC_BROWSE_IWAD, "Location of IWAD"},
        {IDC_BROWSE_PWAD, "PWADs to Play"},
        {IDC_BROWSE_DEH, "DeHackEd/BEX Patches"},
        {IDC_BROWSE_CFG, "Use Custom Configuration File"},
        {IDC_BROWSE_GFS, "Use GFS File"},
        {IDC_BROWSE_OKL, "Use Root OKL File"},
        {IDC_BROWSE_RESP, "Use existing response file (overrides options)"},
    };
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* file = Page(window, res::IDD_FILE_PAGE);
        QSet<QString> seen;
        for (const auto& [id, field] : kButtons) {
            QWidget* button = test::Control(file, id);
            EXPECT_EQ(Name(button), "Browse...");
            EXPECT_EQ(Description(button), field) << id;
            seen.insert(QString::fromStdString(Description(button)));
        }
        EXPECT_EQ(seen.size(), 8) << "two Browse buttons read alike";
        EXPECT_EQ(Description(test::Control(Page(window, res::IDD_DEMO_PAGE), res::demo_page::IDC_BROWSE_DEMO)),
                  "Demo filename:");
        test::Click(test::Control(window, IDCANCEL));
    });
}

// A caption the template breaks over two lines is read as one.
TEST_F(ScreenReader, ATwoLineCheckBoxIsNamedOnOneLine) {
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* box = test::Control(Page(window, res::IDD_FILE_PAGE), res::file_page::IDC_NO_LOAD);
        EXPECT_EQ(Name(box), "Don't load WAD/DEH specified in config file");
        EXPECT_EQ(Accessible(box)->role(), QAccessible::CheckBox);
        test::Click(test::Control(window, IDCANCEL));
    });
}

// The panel around the control that has the focus, and its name.
std::string PanelAroundFocus() {
    QWidget* focus = QApplication::focusWidget();
    for (QAccessibleInterface* iface = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr; iface;
         iface = iface->parent()) {
        if (iface->role() == QAccessible::Pane)
            return iface->text(QAccessible::Name).toStdString();
    }
    return "(none)";
}

// Ctrl+Tab moves to the next page: the focus lands in a panel named after
// the page's tab, so the change of page is announced; round and back.
TEST_F(ScreenReader, APageIsAPanelNamedAfterItsTab) {
    test::RunModal(dlg, [&](QWidget* window) {
        auto* tabs = window->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        test::Control(Page(window, res::IDD_FILE_PAGE), res::file_page::IDC_EXE_NAME)->setFocus();
        EXPECT_EQ(PanelAroundFocus(), "File Options");
        const char* kNames[] = {"Gameplay Options", "DM Options", "Demo/Savegame Options", "System/Debug Options",
                                "File Options"};
        for (const char* name : kNames) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(PanelAroundFocus(), name);
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()).toStdString(), name);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(PanelAroundFocus(), "System/Debug Options");
        test::Click(test::Control(window, IDCANCEL));
    });
}

// "Configure IWADs..." chosen by an assistive tool's action: the action
// returns first, and the dialog comes up after it, not inside it.
TEST_F(ScreenReader, AMenuCommandChosenByAnActionRunsAfterTheActionReturns) {
    test::RunModal(dlg, [&](QWidget* window) {
        QMenu* iwads = nullptr;
        for (QAction* popup : window->findChild<QMenuBar*>()->actions())
            if (popup->text() == "&IWADs")
                iwads = popup->menu();
        ASSERT_NE(iwads, nullptr);
        QAccessibleInterface* item = nullptr;
        QAccessibleInterface* menu = Accessible(iwads);
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->text(QAccessible::Name) == "Configure IWADs...")
                item = menu->child(i);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->actionInterface(), nullptr);

        bool returned = false, seen = false, openedInsideTheCall = false;
        test::OnNextDialog(res::IDD_IWAD_CONFIG, [&](QWidget* config) {
            seen = true;
            openedInsideTheCall = !returned;
            test::Click(test::Control(config, IDCANCEL));
        });
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        returned = true;
        EXPECT_TRUE(test::WaitUntil([&] { return seen; })) << "the command never ran";
        EXPECT_FALSE(openedInsideTheCall) << "the dialog ran inside the accessibility call";
        EXPECT_EQ(QApplication::activeModalWidget(), window);
        test::Click(test::Control(window, IDCANCEL));
    });
}

} // namespace

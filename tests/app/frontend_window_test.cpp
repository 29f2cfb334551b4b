// What the main dialog shows when it comes up.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#include "app/frontend_dlg.h"
#include "res/ids.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace {

class FrontendWindow : public test::EngineFixture {};

// The texts keep their ampersands, so an expected list pins the wording, the order and the
// shortcut letter of each entry at once. An empty menu gives an empty list.
QStringList Titles(const QList<QAction*>& actions) {
    QStringList titles;
    for (QAction* action : actions)
        titles << action->text();
    return titles;
}

TEST_F(FrontendWindow, ComesUpWithItsMenuTabsAndTheFilePage) {
    CFrontendDlg dlg;
    // The checks run inside the callback because the widgets can be examined only while the modal
    // dialog is up; the click on Cancel at the end closes it.
    test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Corvane Frontend v1.2");
        auto* bar = window->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Titles(bar->actions()), (QStringList{"&File", "&IWADs", "&SLIGE", "&Help"}));
        // The menus are reached by position from here on, so these indexes depend on the order
        // checked just above: 0 is File, 1 is IWADs, 2 is SLIGE.
        EXPECT_EQ(Titles(bar->actions()[0]->menu()->actions()), (QStringList{"E&xit"}));
        QMenu* iwads = bar->actions()[1]->menu();
        EXPECT_EQ(Titles(iwads->actions()), (QStringList{"&Select an IWAD", "&Configure IWADs..."}));
        // The first IWADs entry opens a submenu of its own, hence the second step through menu().
        EXPECT_EQ(Titles(iwads->actions()[0]->menu()->actions()),
                  (QStringList{"&DOOM", "D&OOM 2", "&Final DOOM 1", "F&inal DOOM 2", "&Custom IWAD"}));
        EXPECT_EQ(Titles(bar->actions()[2]->menu()->actions()),
                  (QStringList{"&Create SLIGE WAD...", "C&onfigure SLIGE..."}));

        auto* tabs = test::ControlAs<QTabWidget>(window, res::IDC_TAB);
        ASSERT_NE(tabs, nullptr);
        QStringList labels;
        for (int i = 0; i < tabs->count(); ++i)
            labels << tabs->tabText(i);
        EXPECT_EQ(labels, (QStringList{"File Options", "Gameplay Options", "DM Options", "Demo/Savegame Options",
                                       "System/Debug Options"}));
        EXPECT_EQ(tabs->currentIndex(), 0);
        // The dialog keeps its own record of the current tab beside the widget's index, and the
        // two must agree from the start.
        EXPECT_EQ(dlg.m_tabCtrl.m_nCurrentTab, 0);
        // Exactly the File Options page shows; the other four wait hidden.
        for (int page : {res::IDD_FILE_PAGE, res::IDD_GAMEPLAY_PAGE, res::IDD_DEATHMATCH_PAGE, res::IDD_DEMO_PAGE,
                         res::IDD_SYSTEM_PAGE})
            EXPECT_EQ(test::Control(window, page)->isVisible(), page == res::IDD_FILE_PAGE) << page;
        EXPECT_EQ(test::Control(window, IDOK)->property("default").toBool(), true) << "Launch is the default button";
        test::Click(test::Control(window, IDCANCEL));
    });
}

} // namespace

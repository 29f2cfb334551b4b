// The main dialog's tab host, as both builds show it: a click on a tab shows
// its page alone, the tab control's enabled state reaches every page, hidden
// ones included, and a context-menu request on the File page pops up the
// menu bar's IWADs popup at the point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "pages/deathmatch_page.h"
#include "pages/demo_page.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"
#include "pages/system_page.h"
#include "support/drive.h"
#include "support/main_dialog_test.h"

namespace {

namespace drive = test::drive;

class PageHostBoth : public drive::MainDialogTest {};

TEST_F(PageHostBoth, AClickOnATabShowsItsPageAlone) {
    std::vector<std::vector<bool>> shown; // per click, each page's visibility
    drive::RunModal(m_dlg, [&] {
        // Round the tabs and back to the first, so that each page is both
        // shown and hidden again by a click.
        for (int tab : {1, 2, 3, 4, 0, 3}) {
            drive::ClickTab(m_dlg.m_tabCtrl, tab);
            std::vector<bool>& visible = shown.emplace_back();
            for (CWnd* page : Pages())
                visible.push_back(page->IsWindowVisible() != FALSE);
        }
        drive::Click(m_dlg, IDCANCEL);
    });
    const std::vector<int> tabs = {1, 2, 3, 4, 0, 3};
    ASSERT_EQ(shown.size(), tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        std::vector<bool> expected(5, false);
        expected[static_cast<std::size_t>(tabs[i])] = true;
        EXPECT_EQ(shown[i], expected) << "after a click on tab " << tabs[i];
    }
}

TEST_F(PageHostBoth, DisablingTheTabControlDisablesEveryPageAndEnablingItEnablesThemAgain) {
    std::vector<BOOL> disabled, enabled;
    BOOL tabEnabled = TRUE;
    drive::RunModal(m_dlg, [&] {
        m_dlg.m_tabCtrl.EnableWindow(FALSE);
        tabEnabled = m_dlg.m_tabCtrl.IsWindowEnabled();
        for (CWnd* page : Pages())
            disabled.push_back(page->IsWindowEnabled());
        m_dlg.m_tabCtrl.EnableWindow(TRUE);
        for (CWnd* page : Pages())
            enabled.push_back(page->IsWindowEnabled());
        drive::Click(m_dlg, IDCANCEL);
    });
    EXPECT_FALSE(tabEnabled);
    EXPECT_EQ(disabled, std::vector<BOOL>(5, FALSE));
    EXPECT_EQ(enabled, std::vector<BOOL>(5, TRUE));
}

TEST_F(PageHostBoth, AContextMenuRequestOnTheFilePagePopsUpTheIwadsPopupAtThePoint) {
    drive::PopupSeen seen;
    int x = 200, y = 180; // a point of the page, in no control
    drive::RunModal(m_dlg, [&] {
        drive::CloseNextPopup(seen);
        drive::RequestContextMenu(*m_dlg.m_pFilePage, x, y);
        drive::ScreenPoint(*m_dlg.m_pFilePage, x, y);
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(seen.seen) << "no popup";
    EXPECT_EQ(seen.items, (std::vector<std::string>{"&Select an IWAD", "&Configure IWADs..."}));
    EXPECT_EQ(seen.left, x) << "at the pointer";
    EXPECT_EQ(seen.top, y);
}

} // namespace

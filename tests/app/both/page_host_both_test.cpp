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
#include "res/ids.h"
#include "res/templates.h"
#include "support/drive.h"
#include "support/main_dialog_test.h"

namespace {

namespace drive = test::drive;

class PageHostBoth : public drive::MainDialogTest {};

// Each tab, its label and the page it shows, which names its own template;
// the templates are not in tab order.
struct TabRow {
    const char* label;
    int templateId;
};

const TabRow kTabRows[] = {
    {"File Options", res::IDD_FILE_PAGE},           {"Gameplay Options", res::IDD_GAMEPLAY_PAGE},
    {"DM Options", res::IDD_DEATHMATCH_PAGE},       {"Demo/Savegame Options", res::IDD_DEMO_PAGE},
    {"System/Debug Options", res::IDD_SYSTEM_PAGE},
};

TEST_F(PageHostBoth, EveryPageHasItsTabInTheFixedOrder) {
    std::vector<std::string> labels;
    std::vector<int> templates, attached, shown;
    drive::RunModal(m_dlg, [&] {
        const int count = m_dlg.m_tabCtrl.GetItemCount();
        for (int tab = 0; tab < count; ++tab) {
            COptionPage& page = m_dlg.m_pages[static_cast<std::size_t>(tab)];
            labels.push_back(page.TabLabel());
            templates.push_back(page.Template() ? page.Template()->id : 0);
            CWnd* window = m_dlg.m_tabCtrl.FirstWindowOf(tab);
            attached.push_back(window == &page ? tab : -1);
            drive::ClickTab(m_dlg.m_tabCtrl, tab);
            shown.push_back(page.IsWindowVisible() ? tab : -1);
        }
        drive::Click(m_dlg, IDCANCEL);
    });
    std::vector<std::string> expectedLabels;
    std::vector<int> expectedTemplates, tabs;
    for (const TabRow& row : kTabRows) {
        expectedLabels.push_back(row.label);
        expectedTemplates.push_back(row.templateId);
        tabs.push_back(static_cast<int>(tabs.size()));
    }
    EXPECT_EQ(labels, expectedLabels);
    EXPECT_EQ(templates, expectedTemplates);
    EXPECT_EQ(attached, tabs) << "each tab holds the page of its own row";
    EXPECT_EQ(shown, tabs) << "a click on a tab shows its page";
}

TEST_F(PageHostBoth, AClickOnATabShowsItsPageAlone) {
    const std::size_t pages = Pages().size(); // before the close deletes them
    std::vector<std::vector<bool>> shown;     // per click, each page's visibility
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
        std::vector<bool> expected(pages, false);
        expected[static_cast<std::size_t>(tabs[i])] = true;
        EXPECT_EQ(shown[i], expected) << "after a click on tab " << tabs[i];
    }
}

TEST_F(PageHostBoth, DisablingTheTabControlDisablesEveryPageAndEnablingItEnablesThemAgain) {
    const std::size_t pages = Pages().size(); // before the close deletes them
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
    EXPECT_EQ(disabled, std::vector<BOOL>(pages, FALSE));
    EXPECT_EQ(enabled, std::vector<BOOL>(pages, TRUE));
}

TEST_F(PageHostBoth, AContextMenuRequestOnTheFilePagePopsUpTheIwadsPopupAtThePoint) {
    drive::PopupSeen seen;
    int x = 200, y = 180; // a point of the page, in no control
    drive::RunModal(m_dlg, [&] {
        drive::CloseNextPopup(seen);
        drive::RequestContextMenu(*m_dlg.FilePage(), x, y);
        drive::ScreenPoint(*m_dlg.FilePage(), x, y);
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(seen.seen) << "no popup";
    EXPECT_EQ(seen.items, (std::vector<std::string>{"&Select an IWAD", "&Configure IWADs..."}));
    EXPECT_EQ(seen.left, x) << "at the pointer";
    EXPECT_EQ(seen.top, y);
}

} // namespace

// What the window tests of both builds start from: the main dialog as the
// application's main window, over an empty settings key before and after.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "pages/deathmatch_page.h"
#include "pages/demo_page.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"
#include "pages/system_page.h"
#include "support/drive.h"

namespace test::drive {

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        AfxGetThread()->m_pMainWnd = &m_dlg;
    }
    void TearDown() override {
        AfxGetThread()->m_pMainWnd = nullptr;
        ClearSettings();
    }
    // The pages in tab order.
    std::vector<CDialog*> Pages() {
        return {m_dlg.m_pFilePage.get(), m_dlg.m_pGameplayPage.get(), m_dlg.m_pDeathmatchPage.get(),
                m_dlg.m_pDemoPage.get(), m_dlg.m_pSystemPage.get()};
    }
    CDialog* Page(int index) { return Pages()[static_cast<std::size_t>(index)]; }

    CFrontendDlg m_dlg;
};

} // namespace test::drive

// What the window tests of both builds start from: the main dialog as the
// application's main window, over an empty settings key before and after.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "pages/file_page.h"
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
        std::vector<CDialog*> pages;
        for (const auto& page : m_dlg.m_pages)
            pages.push_back(page.get());
        return pages;
    }
    CDialog* Page(int index) { return Pages()[static_cast<std::size_t>(index)]; }

    CFrontendDlg m_dlg;
};

} // namespace test::drive

// How the Windows program's dialogs sit and look on the screen: where they
// open, and the themed pages on the tab body.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace test::win32;

constexpr UINT kAbout = 0x0010;

class WindowLook : public FrontendFixture {};

// Twice the centre, so that odd sizes compare exactly within a pixel.
POINT Centre2(const RECT& r) { return POINT{r.left + r.right, r.top + r.bottom}; }

void ExpectCentredOver(const RECT& window, const RECT& over, const char* what) {
    const POINT a = Centre2(window);
    const POINT b = Centre2(over);
    EXPECT_LE(std::abs(a.x - b.x), 1) << what << ": left " << window.left << ", over " << over.left << ".."
                                      << over.right;
    EXPECT_LE(std::abs(a.y - b.y), 1) << what << ": top " << window.top << ", over " << over.top << ".."
                                      << over.bottom;
}

TEST_F(WindowLook, TheMainWindowOpensCentredInTheWorkArea) {
    RECT window{};
    RunModal(m_dlg, [&](HWND hwnd) {
        GetWindowRect(hwnd, &window);
        m_dlg.EndDialog(IDCANCEL);
    });
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ExpectCentredOver(window, work, "main window");
}

TEST_F(WindowLook, TheAboutBoxOpensCentredOverTheMainWindow) {
    RECT main{}, about{};
    RunModal(m_dlg, [&](HWND hwnd) {
        GetWindowRect(hwnd, &main);
        OnNextOwnedDialog(hwnd, [&](HWND box) {
            GetWindowRect(box, &about);
            Key(VK_RETURN);
        });
        SendMessageA(hwnd, WM_SYSCOMMAND, kAbout, 0);
        m_dlg.EndDialog(IDCANCEL);
    });
    ASSERT_GT(about.right, about.left);
    ExpectCentredOver(about, main, "About box");
}

} // namespace

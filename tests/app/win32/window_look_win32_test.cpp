// How the Windows program's dialogs sit and look on the screen: where they
// open, and the themed pages on the tab body.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <ios>
#include <string>

#include "res/ids.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace test::win32;

constexpr UINT kAbout = res::IDM_ABOUTBOX;

class WindowLook : public FrontendFixture {};

// Twice the centre, so that odd sizes compare exactly within a pixel.
POINT Centre2(const RECT& r) { return POINT{r.left + r.right, r.top + r.bottom}; }

void ExpectCentredOver(const RECT& window, const RECT& over, const char* what) {
    const POINT a = Centre2(window);
    const POINT b = Centre2(over);
    EXPECT_LE(std::abs(a.x - b.x), 1) << what << ": left " << window.left << ", over " << over.left << ".."
                                      << over.right;
    EXPECT_LE(std::abs(a.y - b.y), 1) << what << ": top " << window.top << ", over " << over.top << ".." << over.bottom;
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

namespace {

constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr int kTab = res::IDC_TAB;

COLORREF PixelOf(HWND hwnd, POINT client) {
    HDC dc = GetDC(hwnd);
    const COLORREF colour = GetPixel(dc, client.x, client.y);
    ReleaseDC(hwnd, dc);
    return colour;
}

// The tab control draws its body themed; a page on it shows the same
// background, with no grey box around its controls.
TEST_F(WindowLook, APageHasTheColourOfTheTabBody) {
    COLORREF page = CLR_INVALID, body = CLR_INVALID;
    RunModal(m_dlg, [&](HWND hwnd) {
        HWND pageWindow = Control(hwnd, kFilePage);
        HWND tab = Control(hwnd, kTab);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // A blank spot of the page: its bottom-right corner.
        RECT pageRect{};
        GetClientRect(pageWindow, &pageRect);
        page = PixelOf(pageWindow, POINT{pageRect.right - 2, pageRect.bottom - 2});
        // The body just inside the display area, left of the page.
        RECT display{};
        GetClientRect(tab, &display);
        SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        POINT pageOrigin{0, 0};
        MapWindowPoints(pageWindow, tab, &pageOrigin, 1);
        const POINT inBody{display.left + 1, pageOrigin.y + (pageRect.bottom / 2)};
        ASSERT_LT(inBody.x, pageOrigin.x) << "the page covers the body";
        body = PixelOf(tab, inBody);
        m_dlg.EndDialog(IDCANCEL);
    });
    ASSERT_NE(body, CLR_INVALID);
    EXPECT_EQ(page, body) << std::hex << "page 0x" << page << ", tab body 0x" << body;
}

} // namespace

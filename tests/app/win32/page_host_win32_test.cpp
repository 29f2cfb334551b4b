// The File page's context menu on Windows: a context-menu request on the
// File page tracks the "&IWADs" popup of the menu bar at the point.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace test::win32;

class Win32PageHost : public FrontendFixture {};

// Keeps the first visible window of class "#32768", the class Windows gives its menu windows, and
// returns FALSE to end the enumeration there. When there is none, the caller's HWND stays null.
BOOL CALLBACK FindPopupMenu(HWND hwnd, LPARAM lParam) {
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (IsWindowVisible(hwnd) && std::string(name) == "#32768") {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HMENU g_shown = nullptr;
RECT g_shownAt{};
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = nullptr;
    EnumWindows(FindPopupMenu, reinterpret_cast<LPARAM>(&popup));
    // No menu is up yet: the timer is left running, so the next tick looks again.
    if (!popup)
        return;
    KillTimer(nullptr, timer);
    // The menu handle and the rectangle must be read before EndMenu, which takes the popup window
    // away.
    g_shown = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    GetWindowRect(popup, &g_shownAt);
    EndMenu();
}

TEST_F(Win32PageHost, AContextMenuRequestOnTheFilePageTracksTheIwadsPopupAtThePoint) {
    HMENU iwads = nullptr;
    POINT at{};
    RunModal(m_dlg, [&](HWND hwnd) {
        iwads = GetSubMenu(GetMenu(hwnd), 1);
        HWND page = Control(hwnd, 129);
        RECT rect{};
        GetWindowRect(page, &rect);
        at = POINT{rect.left + 200, rect.top + 180};
        g_shown = nullptr;
        // Started before the request, because the send below does not return while the menu is
        // tracked; the menu's own message loop dispatches the timer.
        SetTimer(nullptr, 0, 50, CloseMenu);
        SendMessageA(page, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page), MAKELPARAM(at.x, at.y));
        m_dlg.EndDialog(IDCANCEL);
    });
    ASSERT_NE(iwads, nullptr);
    EXPECT_EQ(g_shown, iwads);
    EXPECT_EQ(g_shownAt.left, at.x);
    EXPECT_EQ(g_shownAt.top, at.y);
}

} // namespace

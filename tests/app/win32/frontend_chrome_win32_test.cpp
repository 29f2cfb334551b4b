// The main dialog's window chrome and its sub-dialogs on Windows, through the
// real dialog manager: the About entry of the real system menu, system
// commands, the IWAD catalogue reached from the menu bar, and the end of the
// session.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace test::win32;

constexpr int kFilePage = 129;
constexpr UINT kAbout = 0x0010;

std::string MenuText(HMENU menu, int pos) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
    return text;
}

class FrontendChrome : public FrontendFixture {};

TEST_F(FrontendChrome, TheSystemMenuEndsWithASeparatorAndTheAboutEntry) {
    UINT lastId = 0, beforeType = 0;
    std::string lastText;
    RunModal(m_dlg, [&](HWND hwnd) {
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        const int count = GetMenuItemCount(menu);
        lastId = GetMenuItemID(menu, count - 1);
        lastText = MenuText(menu, count - 1);
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoA(menu, static_cast<UINT>(count - 2), TRUE, &info);
        beforeType = info.fType;
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(lastId, kAbout);
    EXPECT_EQ(lastText, "&About Corvane Frontend...");
    EXPECT_TRUE(beforeType & MFT_SEPARATOR);
}

class AboutCommand : public FrontendChrome, public ::testing::WithParamInterface<UINT> {};

TEST_P(AboutCommand, OpensTheAboutBoxWhichOkCloses) {
    std::string caption;
    bool closed = false;
    bool mainStaysOpen = false;
    RunModal(m_dlg, [&](HWND hwnd) {
        OnNextOwnedDialog(hwnd, [&](HWND about) {
            caption = Text(about);
            Key(VK_RETURN); // OK has the focus and is the default button
        });
        SendMessageA(hwnd, WM_SYSCOMMAND, GetParam(), 0);
        closed = FindModal(hwnd) == nullptr;
        mainStaysOpen = IsWindowVisible(hwnd) != FALSE;
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(caption, "About Corvane Frontend");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(mainStaysOpen);
}

// The low four bits of a system command are ignored.
INSTANTIATE_TEST_SUITE_P(LowBitsIgnored, AboutCommand, ::testing::Values(0x0010u, 0x0013u, 0x001Fu),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Command0x%04X", info.param);
                             return std::string(name);
                         });

TEST_F(FrontendChrome, CloseFromTheSystemMenuEndsTheDialogAsCancelDoes) {
    const INT_PTR result = RunModal(m_dlg, [&](HWND hwnd) {
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        test::WaitUntil([&] { return !IsWindowVisible(hwnd); }, 5000);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(FrontendChrome, TheIwadCatalogueFromTheMenuBarFeedsTheSelectCommand) {
    std::string iwad;
    RunModal(m_dlg, [&](HWND hwnd) {
        OnNextOwnedDialog(hwnd, [&](HWND catalogue) {
            Type(Control(catalogue, 1039), "C:\\Games\\doom2.wad");
            Key(VK_RETURN);
        });
        // The menu bar's command, as a click on "&Configure IWADs..." sends it.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(32778, 0), 0);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(32780, 0), 0); // "D&OOM 2"
        iwad = Text(PageControl(hwnd, kFilePage, 1004));
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(iwad, "C:\\Games\\doom2.wad");
    EXPECT_EQ(m_dlg.m_strDoom2Iwad, "C:\\Games\\doom2.wad");
}

TEST_F(FrontendChrome, TheEndOfTheSessionEndsTheDialogAndSavesWhatWasTyped) {
    RunModal(m_dlg, [&](HWND hwnd) {
        Type(PageControl(hwnd, kFilePage, 1003), "C:\\Games\\engine.exe");
        SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0);
        SendMessageA(hwnd, WM_ENDSESSION, TRUE, 0);
    });
    EXPECT_FALSE(m_dlg.IsWindow());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    char value[512] = {};
    DWORD size = sizeof value - 1;
    RegQueryValueExA(key, "ExeName", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    EXPECT_STREQ(value, "C:\\Games\\engine.exe");
}

} // namespace

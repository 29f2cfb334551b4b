// Captures the main dialog with each of its pages, and the boxes a page
// brings up, as BMP files in the folder given as the first argument, for a
// person to look at. The Windows counterpart of tools/render_pages.cpp, run
// under Wine on a virtual display (scripts/screenshots-windows.sh).
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/ids.h"
#include "support/win32/driver.h"

namespace {

using namespace test::win32;

constexpr int kTab = res::IDC_TAB;
constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr UINT kConfigureIwads = res::ID_IWADS_CONFIGURE;
constexpr UINT kAbout = res::IDM_ABOUTBOX;
constexpr UINT kCreateSlige = res::ID_SLIGE_CREATE;
constexpr UINT kConfigureSlige = res::ID_SLIGE_CONFIGURE;

int g_saved = 0;

void Save(HWND hwnd, const std::string& path) {
    if (Capture(hwnd, path))
        ++g_saved;
    std::printf("%s\n", path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    AfxWinInit(argc, argv);
    {
        CFrontendDlg dlg;
        AfxGetThread()->m_pMainWnd = &dlg;
        RunModal(dlg, [&](HWND hwnd) {
            const char* names[] = {"file", "gameplay", "deathmatch", "demo", "system"};
            HWND tab = Control(hwnd, kTab);
            for (int i = 0; i < TabCtrl_GetItemCount(tab); ++i) {
                RECT item{};
                TabCtrl_GetItemRect(tab, i, &item);
                ClickAt(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
                test::WaitUntil([] { return false; }, 200);
                Save(hwnd, out + "/main-" + std::to_string(i) + "-" + names[i] + ".bmp");
            }
            // Tab from "Start on Episode" on the Gameplay page: the focus on
            // the Skill group's checked button.
            {
                RECT item{};
                TabCtrl_GetItemRect(tab, 1, &item);
                ClickAt(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
                SetFocus(PageControl(hwnd, res::IDD_GAMEPLAY_PAGE, res::gameplay_page::IDC_EPISODE));
                Key(VK_TAB);
                test::WaitUntil([] { return false; }, 200);
                Save(hwnd, out + "/focus-radio-gameplay.bmp");
            }
            RECT first{};
            TabCtrl_GetItemRect(tab, 0, &first);
            ClickAt(tab, POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
            // The dialogs a page brings up: a warning, and the Open dialog.
            auto captureThenCancel = [&out](const std::string& name, WPARAM button) {
                return [&out, name, button](HWND dialog) {
                    test::WaitUntil([] { return false; }, 300);
                    Save(dialog, out + "/" + name + ".bmp");
                    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                };
            };
            OnNextOwnedDialog(hwnd, captureThenCancel("message-error", IDOK));
            Click(Control(hwnd, IDOK));
            OnNextOwnedDialog(hwnd, captureThenCancel("open-dialog", IDCANCEL));
            Click(PageControl(hwnd, kFilePage, res::file_page::IDC_BROWSE_IWAD));
            // The dialogs of the menu bar and of the system menu.
            OnNextOwnedDialog(hwnd, captureThenCancel("iwad-config", IDCANCEL));
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kConfigureIwads, 0), 0);
            OnNextOwnedDialog(hwnd, captureThenCancel("slige-config", IDCANCEL));
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kConfigureSlige, 0), 0);
            // Create SLIGE WAD asks for its options once both tools are named.
            dlg.m_strSligeExe = "C:\\slige\\slige.exe";
            dlg.m_strBspExe = "C:\\bsp\\bsp.exe";
            OnNextOwnedDialog(hwnd, captureThenCancel("slige", IDCANCEL));
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kCreateSlige, 0), 0);
            OnNextOwnedDialog(hwnd, captureThenCancel("about", IDOK));
            SendMessageA(hwnd, WM_SYSCOMMAND, kAbout, 0);
            dlg.EndDialog(IDCANCEL);
        });
        AfxGetThread()->m_pMainWnd = nullptr;
    }
    AfxWinTerm();
    return g_saved == 12 ? 0 : 1;
}

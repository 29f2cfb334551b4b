// A plain Win32 program with the front end's main window: the dialog and its
// pages from compiled resources (bare_dialog.rc), the tab strip filled and the
// pages made in WM_INITDIALOG, the About entry in the system menu, the icon
// set. Nothing else runs before the first paint: it is the floor of the
// front end's start-up.
#include <windows.h>

#include <commctrl.h>

#include <iterator>

namespace {

constexpr int kTab = 1002;
constexpr UINT kAboutCommand = 0x0010;

struct Page {
    const char* label;
    int templateId;
};
constexpr Page kPages[] = {
    {"File Options", 129},          {"Gameplay Options", 131},     {"DM Options", 132},
    {"Demo/Savegame Options", 133}, {"System/Debug Options", 130},
};
HWND g_pages[std::size(kPages)];

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? FALSE : 0; }

void ShowPage(int index) {
    for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i)
        ShowWindow(g_pages[i], i == index ? SW_SHOW : SW_HIDE);
}

INT_PTR CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        char about[64];
        HMENU system = GetSystemMenu(hwnd, FALSE);
        if (system && LoadStringA(GetModuleHandleA(nullptr), 101, about, sizeof about) > 0) {
            AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(system, MF_STRING, kAboutCommand, about);
        }
        HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
        SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        HWND tab = GetDlgItem(hwnd, kTab);
        for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(kPages[i].label);
            SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
            g_pages[i] = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kPages[i].templateId), hwnd,
                                            PageProc, 0);
        }
        ShowPage(0);
        return TRUE;
    }
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
            ShowPage(static_cast<int>(SendMessageA(GetDlgItem(hwnd, kTab), TCM_GETCURSEL, 0, 0)));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return static_cast<int>(DialogBoxParamA(instance, MAKEINTRESOURCEA(102), nullptr, MainProc, 0));
}

// The keys a top-level window sees before its controls do: every message of
// the framework's loop and of the dialog manager's modal loops goes to
// PreTranslateMessage before the dialog manager (IsDialogMessage) sees it.
#include <windows.h>

#include "gui/win32/state.h"

bool gui::PreTranslate(MSG& msg) {
    // Only keys are the windows' to see first; finding the top-level window
    // of every other message would be one more round trip to the server.
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    CWnd* wnd = root ? WndFromHandle(root) : nullptr;
    return wnd && wnd->PreTranslateMessage(&msg);
}

namespace {
HHOOK g_hMsgFilter = nullptr;
int g_nMsgFilterUsers = 0;

// The dialog manager's modal loop (DialogBox, and the message boxes and menus
// it runs) calls this before IsDialogMessage.
LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && lParam && gui::PreTranslate(*reinterpret_cast<MSG*>(lParam)))
        return 1;
    return CallNextHookEx(g_hMsgFilter, code, wParam, lParam);
}
} // namespace

gui::ScopedPreTranslateHook::ScopedPreTranslateHook() {
    if (g_nMsgFilterUsers++ == 0)
        g_hMsgFilter = SetWindowsHookExA(WH_MSGFILTER, MessageFilter, nullptr, GetCurrentThreadId());
}

gui::ScopedPreTranslateHook::~ScopedPreTranslateHook() {
    if (--g_nMsgFilterUsers == 0 && g_hMsgFilter) {
        UnhookWindowsHookEx(g_hMsgFilter);
        g_hMsgFilter = nullptr;
    }
}

BOOL CWnd::GotoFirstDlgTabItem() {
    HWND hwnd = gui::HandleOf(*this);
    HWND first = hwnd ? GetNextDlgTabItem(hwnd, nullptr, FALSE) : nullptr;
    if (!first || !IsChild(hwnd, first))
        return FALSE;
    // Through the dialog manager, as Tab: the default button follows and an
    // edit's text is selected.
    ::SendMessageA(GetAncestor(hwnd, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    return TRUE;
}

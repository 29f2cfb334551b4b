// The program's entry on Windows: the common controls registered, and the
// framework's message loop for an InitInstance that asks for one.
#include <windows.h>

#include <commctrl.h>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/win32/state.h"

void gui::EnsureCommonControls() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
}

void AfxWinInit(int& /*argc*/, char** /*argv*/) { gui::EnsureCommonControls(); }

void AfxWinTerm() {}

int gui::RunMessageLoop() {
    MSG msg;
    // The wide calls: a character typed outside the ANSI code page reaches
    // the (Unicode) windows whole.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (gui::PreTranslate(msg))
            continue;
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root && IsDialogMessageW(root, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

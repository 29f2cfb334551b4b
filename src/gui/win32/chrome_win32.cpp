// What a top-level window is beyond its controls: icons and the messages a
// window sends itself, over the platform's own.
#include <windows.h>

#include "gui/app.h"
#include "gui/win32/state.h"

HICON AfxLoadIcon(UINT nIDResource) {
    // The icon resource of the executable; the system keeps it.
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nIDResource));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = gui::HandleOf(*this);
    return hwnd ? ::SendMessageA(hwnd, message, wParam, lParam) : 0;
}

BOOL CWnd::IsIconic() const {
    HWND hwnd = gui::HandleOf(*this);
    return hwnd && ::IsIconic(hwnd);
}

void CWnd::GetClientRect(CRect* lpRect) const {
    RECT rect{};
    if (HWND hwnd = gui::HandleOf(*this))
        ::GetClientRect(hwnd, &rect);
    *lpRect = CRect{rect.left, rect.top, rect.right, rect.bottom};
}

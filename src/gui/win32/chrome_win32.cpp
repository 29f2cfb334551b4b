// What a top-level window is beyond its controls: the system menu, painting
// and icons, and the messages a window sends itself, over the platform's own.
#include <windows.h>

#include "gui/app.h"
#include "gui/dc.h"
#include "gui/win32/state.h"

HICON AfxLoadIcon(UINT nIDResource) {
    // The icon resource of the executable; the system keeps it.
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nIDResource));
}

// Windows ends a session with WM_QUERYENDSESSION and WM_ENDSESSION to the
// windows themselves (see the window procedure); there is no handle to watch.
void AfxEndSessionWhen(std::intptr_t) {}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    HWND hwnd = gui::HandleOf(*this);
    if (!hwnd)
        return nullptr;
    HMENU menu = ::GetSystemMenu(hwnd, bRevert);
    if (bRevert || !menu) {
        m_pState->sysMenu.reset();
        m_pState->sysMenuState.reset();
        return nullptr;
    }
    if (!m_pState->sysMenu || m_pState->sysMenuState->menu != menu) {
        m_pState->sysMenuState = std::make_unique<gui::MenuState>();
        m_pState->sysMenuState->menu = menu;
        m_pState->sysMenu = std::make_unique<CMenu>(m_pState->sysMenuState.get());
    }
    return m_pState->sysMenu.get();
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

CPaintDC::CPaintDC(CWnd* pWnd) {
    HWND hwnd = pWnd ? gui::HandleOf(*pWnd) : nullptr;
    if (!hwnd)
        return;
    m_pPaint = new gui::PaintState;
    m_pPaint->hwnd = hwnd;
    m_hDC = BeginPaint(hwnd, &m_pPaint->paint);
}

CPaintDC::~CPaintDC() {
    if (m_pPaint)
        EndPaint(m_pPaint->hwnd, &m_pPaint->paint);
    delete m_pPaint;
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) { return m_hDC && hIcon ? ::DrawIcon(m_hDC, x, y, hIcon) : FALSE; }

// Dialogs over the platform's dialog manager: the template tables become
// in-memory templates, pages are made with CreateDialogIndirectParam and
// modal dialogs run in DialogBoxIndirectParam, so tab order, the default
// button, radio groups, ES_NUMBER and dialog units are the platform's own.
#include <windows.h>

#include <uxtheme.h>

#include <vector>

#include "gui/backend.h"
#include "gui/dialog.h"
#include "gui/win32/state.h"

using gui::HasStyle;

namespace {

// The template's size is the client area below the menu bar, as the
// resource compiler's menu statement gives it.
void AttachMenuBar(HWND hwnd, CWnd& wnd, const res::DialogTemplate& tpl) {
    const res::MenuTemplate* table = tpl.menuId != 0 ? res::FindMenu(tpl.menuId) : nullptr;
    if (!table)
        return;
    gui::UniqueMenu bar(gui::BuildMenuBar(*table));
    if (!bar.Get() || !SetMenu(hwnd, bar.Get()))
        return;
    gui::WindowState* state = wnd.State();
    state->menuState = std::make_unique<gui::MenuState>();
    state->menuState->menu = bar.Release(); // the window destroys it
    state->menu = std::make_unique<CMenu>(state->menuState.get());
    RECT rect{0, 0, tpl.cx, tpl.cy};
    MapDialogRect(hwnd, &rect);
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Over the owner when it shows, else over the work area of the window's
// monitor, and kept inside that work area, as the class library centres a
// dialog.
void CentreWindow(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    const bool overOwner = owner && IsWindowVisible(owner) && !IsIconic(owner);
    GetMonitorInfoA(MonitorFromWindow(overOwner ? owner : hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    RECT centre = work;
    if (overOwner)
        GetWindowRect(owner, &centre);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    int x = (centre.left + centre.right) / 2 - width / 2;
    int y = (centre.top + centre.bottom) / 2 - height / 2;
    if (x + width > work.right)
        x = work.right - width;
    if (x < work.left)
        x = work.left;
    if (y + height > work.bottom)
        y = work.bottom - height;
    if (y < work.top)
        y = work.top;
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE; // everything else reaches the CWnd through its subclass
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    gui::BindHandle(*dialog, hwnd);
    const res::DialogTemplate& tpl = *dialog->State()->tpl;
    if (HasStyle(tpl.style, WS_CHILD)) {
        SetWindowLongPtrA(hwnd, GWLP_ID, tpl.id); // tests find a page by its number
        // A page on a tab control takes the themed tab body as its
        // background, not the dialog grey.
        EnableThemeDialogTexture(hwnd, ETDT_ENABLETAB);
    }
    AttachMenuBar(hwnd, *dialog, tpl);
    RECT before{};
    GetWindowRect(hwnd, &before);
    dialog->State()->initialising = true;
    const BOOL focus = dialog->OnInitDialog();
    dialog->State()->initialising = false;
    // A modal dialog the dialog manager shows only now, and that OnInitDialog
    // neither showed nor moved, is centred.
    RECT after{};
    GetWindowRect(hwnd, &after);
    if (dialog->State()->modal && !IsWindowVisible(hwnd) && after.left == before.left && after.top == before.top)
        CentreWindow(hwnd);
    // A child created hidden (a page) takes no focus from the dialog it sits in.
    if (HasStyle(tpl.style, WS_CHILD) && !HasStyle(tpl.style, WS_VISIBLE))
        return FALSE;
    return focus;
}

HWND OwnerFor(CWnd* parent, const CWnd& self) {
    CWnd* owner = gui::OwnerWindow(parent, &self);
    return owner ? gui::HandleOf(*owner) : nullptr;
}

} // namespace

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal) {
    if (!m_pTemplate || IsWindow() || modal)
        return FALSE;
    const res::DialogTemplate& tpl = *m_pTemplate;
    HWND parent = nullptr;
    if (HasStyle(tpl.style, WS_CHILD)) {
        parent = pParentWnd ? gui::HandleOf(*pParentWnd) : nullptr;
        if (!parent)
            return FALSE;
    } else {
        parent = OwnerFor(pParentWnd, *this);
    }
    gui::EnsureCommonControls();
    gui::AttachNewState(*this, &tpl, true);
    const std::vector<WORD> bytes = gui::BuildDialogTemplate(tpl);
    // Unicode windows, so that their texts hold every character.
    HWND hwnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                           parent, DialogProc, reinterpret_cast<LPARAM>(this));
    return hwnd && IsWindow() ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    m_nModalResult = -1;
    m_bEnded = false;
    if (!m_pTemplate || IsWindow())
        return -1;
    gui::EnsureCommonControls();
    gui::AttachNewState(*this, m_pTemplate, true).modal = true;
    const std::vector<WORD> bytes = gui::BuildDialogTemplate(*m_pTemplate);
    // The dialog manager destroys the window before the call returns.
    const gui::ScopedPreTranslateHook preTranslate;
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                OwnerFor(m_pParentWnd, *this), DialogProc, reinterpret_cast<LPARAM>(this));
    return result == -1 ? -1 : m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    HWND hwnd = gui::HandleOf(*this);
    if (hwnd && State()->modal)
        ::EndDialog(hwnd, nResult);
}

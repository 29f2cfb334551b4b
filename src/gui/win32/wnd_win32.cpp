// CWnd over a window handle. Every window the layer knows (a dialog, a page,
// a control bound with DDX_Control) is subclassed, so that its messages reach
// the CWnd's handlers and Default() can run the platform's own processing of
// the message being handled.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/dialog.h"
#include "gui/win32/state.h"

namespace gui {

namespace {

constexpr char kWndProperty[] = "cvfWnd";
constexpr UINT_PTR kSubclassId = 1;

// The message a handler runs for, so that Default() can pass it on.
struct CurrentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool defaulted;
    LRESULT result;
    CurrentMessage* outer;
};
thread_local CurrentMessage* t_current = nullptr;

// The platform's processing of the message, once however often it is asked.
LRESULT RunDefault(CurrentMessage& frame) {
    if (!frame.defaulted) {
        frame.defaulted = true;
        frame.result = DefSubclassProc(frame.hwnd, frame.message, frame.wParam, frame.lParam);
    }
    return frame.result;
}

class MessageScope {
public:
    MessageScope(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : m_frame{hwnd, message, wParam, lParam, false, 0, t_current} {
        t_current = &m_frame;
    }
    ~MessageScope() { t_current = m_frame.outer; }
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;
    LRESULT Default() { return RunDefault(m_frame); }

private:
    CurrentMessage m_frame;
};

void Unbind(HWND hwnd) {
    RemovePropA(hwnd, kWndProperty);
    RemoveWindowSubclass(hwnd, nullptr, kSubclassId);
}

// The session ends: the main window ends as its close box ends it, at once,
// so that its destroy sequence runs and it saves before the system ends the
// process. While a child is waited for, the handlers on the stack still use
// the window's objects: the window is told, so that it keeps what it must
// before the system ends the process.
void EndSession(CWnd& wnd, bool ending) {
    HWND hwnd = HandleOf(wnd);
    if (!ending || &wnd != AfxGetThread()->GetMainWnd())
        return;
    if (IsWaitingForChild()) {
        wnd.OnEndSession(TRUE);
        return;
    }
    ::DestroyWindow(hwnd);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    CWnd* wnd = WndFromHandle(hwnd);
    if (!wnd)
        return DefSubclassProc(hwnd, message, wParam, lParam);
    MessageScope scope(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        // Clicks, Enter and Escape (IDOK, IDCANCEL), and menu commands; the
        // edits' change notifications are not commands here. While a child
        // is waited for, none runs, whether posted or sent (an accessibility
        // client's click is sent).
        if (HIWORD(wParam) == BN_CLICKED || (HIWORD(wParam) <= 1 && lParam == 0)) {
            if (IsWaitingForChild())
                return 0;
            if (wnd->OnCommand(LOWORD(wParam)))
                return 0;
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        // Reflected to the control that sent it first; unless it claims the
        // notification, this window hears of it as well.
        CWnd* from = WndFromHandle(header->hwndFrom);
        if (from && from != wnd && from->OnNotifyReflect(header, &result))
            return result;
        if (wnd->OnNotify(header, &result))
            return result;
        break;
    }
    case WM_CONTEXTMENU: {
        const POINTS at = MAKEPOINTS(lParam);
        wnd->OnContextMenu(WndFromHandle(reinterpret_cast<HWND>(wParam)), CPoint{at.x, at.y});
        return 0;
    }
    case WM_SYSCOMMAND:
        // The system menu's entries and the standard commands; Default()
        // carries out the standard ones. None runs during a wait.
        if (IsWaitingForChild())
            return 0;
        wnd->OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_PAINT:
        wnd->OnPaint();
        return 0;
    case WM_QUERYDRAGICON:
        if (HCURSOR icon = wnd->OnQueryDragIcon())
            return reinterpret_cast<LRESULT>(icon);
        break;
    case WM_ENDSESSION:
        EndSession(*wnd, wParam != FALSE);
        break;
    case WM_ENABLE:
        wnd->OnEnable(wParam ? TRUE : FALSE);
        break;
    case WM_DESTROY:
        // A window hears of its destruction before its children do.
        wnd->OnDestroy();
        break;
    case WM_NCDESTROY: {
        const LRESULT result = scope.Default();
        Unbind(hwnd);
        if (wnd->State() && wnd->State()->hwnd == hwnd)
            wnd->State()->hwnd = nullptr;
        return result;
    }
    default:
        break;
    }
    return scope.Default();
}

} // namespace

HWND HandleOf(const CWnd& wnd) { return wnd.State() ? wnd.State()->hwnd : nullptr; }

CWnd* WndFromHandle(HWND hwnd) { return hwnd ? static_cast<CWnd*>(GetPropA(hwnd, kWndProperty)) : nullptr; }

void BindHandle(CWnd& wnd, HWND hwnd) {
    wnd.State()->hwnd = hwnd;
    SetPropA(hwnd, kWndProperty, &wnd);
    SetWindowSubclass(hwnd, WindowProc, kSubclassId, 0);
}

HWND ControlOf(const CWnd& wnd, int id) {
    HWND hwnd = HandleOf(wnd);
    const int tplId = wnd.State() && wnd.State()->tpl ? wnd.State()->tpl->id : 0;
    if (!hwnd)
        Fatal("control %d looked up in window %d, which does not exist", id, tplId);
    HWND control = GetDlgItem(hwnd, id);
    if (!control)
        Fatal("template %d has no control %d", tplId, id);
    return control;
}

const res::DialogTemplate* TemplateOf(const CWnd& wnd) { return wnd.State() ? wnd.State()->tpl : nullptr; }

void GotoControl(CWnd& wnd, int id) {
    HWND control = ControlOf(wnd, id);
    // The dialog that manages the focus moves it, selecting an edit's text.
    SendMessageA(GetAncestor(control, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

} // namespace gui

using gui::HandleOf;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // The platform's class destroys a window still alive when its object
    // goes; the handlers of a derived class are gone by now.
    if (HWND hwnd = HandleOf(*this); hwnd && m_pState->ownsWindow)
        ::DestroyWindow(hwnd);
    DetachState();
}

void CWnd::AttachState(gui::WindowState* state) {
    DetachState();
    m_pState = state;
}

void CWnd::DetachState() {
    if (m_pState && m_pState->hwnd)
        gui::Unbind(m_pState->hwnd);
    delete m_pState;
    m_pState = nullptr;
}

bool CWnd::IsWindow() const { return HandleOf(*this) != nullptr; }

BOOL CWnd::ShowWindow(int nCmdShow) {
    HWND hwnd = HandleOf(*this);
    return hwnd ? ::ShowWindow(hwnd, nCmdShow) : FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    HWND hwnd = HandleOf(*this);
    return hwnd ? ::EnableWindow(hwnd, bEnable) : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    HWND hwnd = HandleOf(*this);
    return hwnd && ::IsWindowEnabled(hwnd);
}

BOOL CWnd::IsWindowVisible() const {
    HWND hwnd = HandleOf(*this);
    return hwnd && ::IsWindowVisible(hwnd);
}

BOOL CWnd::DestroyWindow() {
    HWND hwnd = HandleOf(*this);
    return hwnd ? ::DestroyWindow(hwnd) : FALSE;
}

namespace {
CString TextOf(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return CString(text);
}

HWND ButtonOf(const CWnd& wnd, int id) {
    HWND control = gui::ControlOf(wnd, id);
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0)
        gui::Fatal("control %d is not a check box", id);
    return control;
}
} // namespace

CString CWnd::GetWindowText() const {
    HWND hwnd = HandleOf(*this);
    return hwnd ? TextOf(hwnd) : CString();
}

void CWnd::SetWindowText(const char* text) {
    if (HWND hwnd = HandleOf(*this))
        ::SetWindowTextA(hwnd, text);
}

CString CWnd::GetDlgItemText(int nID) const { return TextOf(gui::ControlOf(*this, nID)); }

void CWnd::SetDlgItemText(int nID, const char* text) { ::SetWindowTextA(gui::ControlOf(*this, nID), text); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::SendMessageA(ButtonOf(*this, nIDButton), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::SendMessageA(ButtonOf(*this, nIDButton), BM_SETCHECK, nCheck ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    return ::MessageBoxA(HandleOf(*this), text ? text : "", caption ? caption : "Error", type);
}

LRESULT CWnd::Default() {
    gui::CurrentMessage* current = gui::t_current;
    if (!current || current->hwnd != HandleOf(*this))
        return 0;
    return gui::RunDefault(*current);
}

// CWnd over a window handle. Every window the layer knows (a dialog, a page,
// a control bound with DDX_Control) is subclassed, so that its messages reach
// the CWnd's handlers and Default() can run the platform's own processing of
// the message being handled.
//
// The subclass is the window procedure itself, and the layer keeps its own
// table from handle to CWnd and to the procedure before its own. Nothing is
// stored in the window: under Wine each window property read or set, and each
// SetWindowLongPtr, is a round trip to the server (comctl32's
// SetWindowSubclass reads two properties per message).
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/utf16.h"
#include "gui/backend.h"
#include "gui/dialog.h"
#include "gui/win32/state.h"

namespace gui {

namespace {

// A window the layer subclassed. After the CWnd lets go of a window that a
// later subclass still chains to, the entry stays without its CWnd, so that
// messages still reach the procedure before the layer's.
// The procedure is set in the window's own character set, which so stays as
// it was (a change is one more round trip).
struct Binding {
    CWnd* wnd = nullptr;
    WNDPROC previous = nullptr;
    bool unicode = false;
};

class Bindings {
public:
    Binding Find(HWND hwnd) {
        const std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_map.find(hwnd);
        return found != m_map.end() ? found->second : Binding{};
    }
    void Set(HWND hwnd, Binding binding) {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_map[hwnd] = binding;
    }
    void LetGo(HWND hwnd) {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (const auto found = m_map.find(hwnd); found != m_map.end())
            found->second.wnd = nullptr;
    }
    void Forget(HWND hwnd) {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_map.erase(hwnd);
    }

private:
    std::mutex m_lock;
    std::unordered_map<HWND, Binding> m_map;
};

Bindings& TheBindings() {
    static Bindings bindings;
    return bindings;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const Binding binding = TheBindings().Find(hwnd);
    if (binding.unicode)
        return binding.previous ? CallWindowProcW(binding.previous, hwnd, message, wParam, lParam)
                                : DefWindowProcW(hwnd, message, wParam, lParam);
    return binding.previous ? CallWindowProcA(binding.previous, hwnd, message, wParam, lParam)
                            : DefWindowProcA(hwnd, message, wParam, lParam);
}

LONG_PTR ProcOf(HWND hwnd, bool unicode) {
    return unicode ? GetWindowLongPtrW(hwnd, GWLP_WNDPROC) : GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
}

LONG_PTR SetProc(HWND hwnd, bool unicode, LONG_PTR proc) {
    return unicode ? SetWindowLongPtrW(hwnd, GWLP_WNDPROC, proc) : SetWindowLongPtrA(hwnd, GWLP_WNDPROC, proc);
}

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
        frame.result = CallPrevious(frame.hwnd, frame.message, frame.wParam, frame.lParam);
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
    const Binding binding = TheBindings().Find(hwnd);
    if (ProcOf(hwnd, binding.unicode) == reinterpret_cast<LONG_PTR>(&WindowProc)) {
        // Ours is the outermost procedure: the chain is put back as it was.
        if (binding.previous)
            SetProc(hwnd, binding.unicode, reinterpret_cast<LONG_PTR>(binding.previous));
        TheBindings().Forget(hwnd);
        return;
    }
    // Otherwise a later subclass still calls ours, which from now on only
    // passes messages on.
    TheBindings().LetGo(hwnd);
}

// Shift+F10 and the Menu key give no point: the menu opens over the middle
// of the control with the focus, as an edit's own does, else of the window
// the menu is for.
CPoint KeyboardMenuPoint(HWND hwnd, HWND target) {
    HWND focus = GetFocus();
    HWND over = focus && (focus == hwnd || IsChild(hwnd, focus)) ? focus : (target ? target : hwnd);
    RECT rect{};
    GetClientRect(over, &rect);
    POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(over, &middle);
    return CPoint{middle.x, middle.y};
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = TheBindings().Find(hwnd).wnd;
    if (!wnd) {
        const LRESULT result = CallPrevious(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            TheBindings().Forget(hwnd);
        return result;
    }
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
        CPoint point{at.x, at.y};
        if (at.x == -1 && at.y == -1)
            point = KeyboardMenuPoint(hwnd, reinterpret_cast<HWND>(wParam));
        wnd->OnContextMenu(WndFromHandle(reinterpret_cast<HWND>(wParam)), point);
        return 0;
    }
    case WM_SYSCOMMAND:
        // The system menu's entries and the standard commands; Default()
        // carries out the standard ones. None runs during a wait; a close is
        // kept for its end.
        if (IsWaitingForChild()) {
            if ((wParam & 0xFFF0) == SC_CLOSE)
                CloseRequestedDuringWait(GetAncestor(hwnd, GA_ROOT));
            return 0;
        }
        wnd->OnSysCommand(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_CLOSE:
        // Posted or sent (another program's, the close box's): kept for the
        // end of a wait.
        if (IsWaitingForChild()) {
            CloseRequestedDuringWait(GetAncestor(hwnd, GA_ROOT));
            return 0;
        }
        break;
    case WM_NCLBUTTONDOWN:
        // A press on the close box would track the mouse until it is let go.
        if (IsWaitingForChild() && wParam == HTCLOSE) {
            CloseRequestedDuringWait(GetAncestor(hwnd, GA_ROOT));
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // The class's own cursor (the arrow, an edit's I-beam) would take
        // the busy one's place at every move of the mouse.
        if (IsWaitingForChild()) {
            SetBusyCursor();
            return TRUE;
        }
        break;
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
    case WM_ACTIVATEAPP:
        if (!wParam)
            OnDeactivateApp(hwnd);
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
        if (message == ReclaimMessage()) {
            ReclaimActivation(hwnd, lParam);
            return 0;
        }
        break;
    }
    return scope.Default();
}

} // namespace

HWND HandleOf(const CWnd& wnd) { return wnd.State() ? wnd.State()->hwnd : nullptr; }

CWnd* WndFromHandle(HWND hwnd) { return hwnd ? TheBindings().Find(hwnd).wnd : nullptr; }

void BindHandle(CWnd& wnd, HWND hwnd) {
    wnd.State()->hwnd = hwnd;
    const bool unicode = IsWindowUnicode(hwnd) != FALSE;
    const auto previous = reinterpret_cast<WNDPROC>(SetProc(hwnd, unicode, reinterpret_cast<LONG_PTR>(&WindowProc)));
    TheBindings().Set(hwnd, Binding{&wnd, previous, unicode});
}

WindowState::~WindowState() {
    if (hwnd)
        Unbind(hwnd);
}

void ReleaseWindow(CWnd& wnd) {
    if (HWND hwnd = HandleOf(wnd); hwnd && wnd.State()->ownsWindow)
        ::DestroyWindow(hwnd);
}

void AttachControl(CWnd& control, const CWnd& dialog, int id) {
    HWND hwnd = ControlOf(dialog, id);
    AttachNewState(control, nullptr, false);
    BindHandle(control, hwnd);
}

HWND ControlOf(const CWnd& wnd, int id) {
    HWND hwnd = HandleOf(wnd);
    if (!hwnd)
        NoSuchControl(wnd, id);
    HWND control = nullptr;
    if (WindowState* state = wnd.State()) {
        const auto found = state->controls.find(id);
        // Still that window's control of that number, not a reused handle.
        if (found != state->controls.end() && ::IsWindow(found->second) && GetParent(found->second) == hwnd &&
            GetDlgCtrlID(found->second) == id)
            control = found->second;
    }
    if (!control) {
        control = GetDlgItem(hwnd, id);
        if (control && wnd.State())
            wnd.State()->controls[id] = control;
    }
    if (!control)
        NoSuchControl(wnd, id);
    return control;
}

void GotoControl(CWnd& wnd, int id) {
    HWND control = ControlOf(wnd, id);
    // The dialog that manages the focus moves it, selecting an edit's text.
    SendMessageA(GetAncestor(control, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

} // namespace gui

using gui::HandleOf;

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
// Texts are UTF-8 inside and wide at the window: the ANSI calls would cut
// them to the code page.
CString TextOf(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return CString(text::Utf8FromUtf16(text));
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

namespace {
// As the class library does it: a text already shown is not set again. Under
// Wine each setting is a redraw through the server, and the pages set every
// field before the first paint, most to the empty text they hold.
void SetTextIfChanged(HWND hwnd, const char* text) {
    const char* wanted = text ? text : "";
    if (TextOf(hwnd) != wanted)
        ::SetWindowTextW(hwnd, text::Utf16FromUtf8<wchar_t>(wanted).c_str());
}
} // namespace

CString CWnd::GetWindowText() const {
    HWND hwnd = HandleOf(*this);
    return hwnd ? TextOf(hwnd) : CString();
}

void CWnd::SetWindowText(const char* text) {
    if (HWND hwnd = HandleOf(*this))
        SetTextIfChanged(hwnd, text);
}

namespace {
// While its dialog is being initialised, a control the layer has not looked
// up yet still shows what the template made it with: its caption, and no
// check. Setting that again needs no handle, and under Wine finding one is a
// round trip to the server; most of the pages' fields start so.
const res::ControlTemplate* UntouchedControl(const CWnd& wnd, int id) {
    const gui::WindowState* state = wnd.State();
    if (!state || !state->initialising || !state->tpl || state->controls.count(id) != 0)
        return nullptr;
    for (const res::ControlTemplate& control : state->tpl->controls)
        if (control.id == id)
            return &control;
    return nullptr;
}
} // namespace

CString CWnd::GetDlgItemText(int nID) const { return TextOf(gui::ControlOf(*this, nID)); }

void CWnd::SetDlgItemText(int nID, const char* text) {
    if (const res::ControlTemplate* made = UntouchedControl(*this, nID))
        if (std::strcmp(made->caption ? made->caption : "", text ? text : "") == 0)
            return;
    SetTextIfChanged(gui::ControlOf(*this, nID), text);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::SendMessageA(ButtonOf(*this, nIDButton), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    if (const res::ControlTemplate* made = UntouchedControl(*this, nIDButton))
        if (!nCheck && (made->kind == res::ControlKind::CheckBox || made->kind == res::ControlKind::RadioButton))
            return;
    HWND button = ButtonOf(*this, nIDButton);
    const WPARAM wanted = nCheck ? BST_CHECKED : BST_UNCHECKED;
    // A state already shown is not set again: each setting redraws, and a
    // radio button's also rewrites its style, both through the server.
    if (static_cast<WPARAM>(::SendMessageA(button, BM_GETCHECK, 0, 0)) == wanted)
        return;
    const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    if (wanted != BST_CHECKED || (style & BS_TYPEMASK) != BS_AUTORADIOBUTTON) {
        ::SendMessageA(button, BM_SETCHECK, wanted, 0);
        return;
    }
    // Checking an automatic radio button also clears the rest of its group,
    // found by walking the dialog's children one server request at a time
    // (the whole dialog, for a group's last button). As on the other backend
    // this checks the one button: data exchange sets each of the group's. It
    // is checked as a plain radio button, which changes its tab stop alike.
    SetWindowLongPtrA(button, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_RADIOBUTTON);
    ::SendMessageA(button, BM_SETCHECK, wanted, 0);
    SetWindowLongPtrA(button, GWL_STYLE, (GetWindowLongPtrA(button, GWL_STYLE) & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    return ::MessageBoxW(HandleOf(*this), text::Utf16FromUtf8<wchar_t>(text ? text : "").c_str(),
                         text::Utf16FromUtf8<wchar_t>(caption ? caption : "Error").c_str(), type);
}

LRESULT CWnd::Default() {
    gui::CurrentMessage* current = gui::t_current;
    if (!current || current->hwnd != HandleOf(*this))
        return 0;
    return gui::RunDefault(*current);
}

// The wait for a child: MsgWaitForMultipleObjects on the process handle, with
// the messages that arrive meanwhile taken off the queue. Painting and
// whatever the system sends are handled; what the user does (keys, mouse)
// and every posted command are dropped, not replayed; a close request goes
// on to the window, which keeps it for the end of the wait.
#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "gui/backend.h"
#include "gui/wait.h"
#include "gui/win32/state.h"

namespace gui {

namespace {

// A wait began since a window of ours last lost the activation: the next
// window to lose it watches who took it.
bool g_armed = false;

// The process whose window holds the activation the launcher lost, watched
// until it ends.
struct Watch {
    HWND launcher = nullptr;
    DWORD processId = 0;
    HANDLE process = nullptr;
    HANDLE wait = nullptr;
    ~Watch() {
        if (wait)
            UnregisterWait(wait); // does not block: also from the callback
        if (process)
            CloseHandle(process);
    }
};

void CALLBACK OnHolderEnded(void* context, BOOLEAN) {
    auto* watch = static_cast<Watch*>(context);
    if (!PostMessageA(watch->launcher, ReclaimMessage(), 0, reinterpret_cast<LPARAM>(watch)))
        delete watch; // the launcher is gone
}

bool IsUserInput(const MSG& msg) {
    const UINT m = msg.message;
    return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK) || m == WM_NCMOUSEHOVER || m == WM_NCMOUSELEAVE ||
           m == WM_MOUSEHOVER || m == WM_MOUSELEAVE || m == WM_CONTEXTMENU || m == WM_COMMAND;
}

// The input a person asks a window to close with: a press on its close box,
// Alt+F4. It goes on to the window, whose procedure keeps the request for
// the end of the wait, as it keeps WM_CLOSE and SC_CLOSE.
bool IsCloseInput(const MSG& msg) {
    return ((msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCLBUTTONUP) && msg.wParam == HTCLOSE) ||
           (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4);
}

HCURSOR BusyCursor() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)); }

// The busy cursor while the wait lasts, and over every window of ours
// however the mouse moves (WM_SETCURSOR); the old one comes back after.
class WaitCursor {
public:
    WaitCursor() : m_old(SetCursor(BusyCursor())) {}
    ~WaitCursor() { SetCursor(m_old); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_old;
};

// Our windows as the owner of a modal window is while the wait lasts:
// disabled, so that assistive tools read them as unavailable and no click
// reaches them; each is enabled again afterwards. The control with the focus
// keeps it, or gets it back when it lost it while the window stayed active.
class BusyWindows {
public:
    BusyWindows() : m_focus(GetFocus()) {
        EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&m_windows));
        for (HWND hwnd : m_windows)
            EnableWindow(hwnd, FALSE);
    }
    ~BusyWindows() {
        for (HWND hwnd : m_windows)
            if (IsWindow(hwnd))
                EnableWindow(hwnd, TRUE);
        if (m_focus && IsWindow(m_focus) && GetFocus() != m_focus && GetActiveWindow() == GetAncestor(m_focus, GA_ROOT))
            SetFocus(m_focus);
    }
    BusyWindows(const BusyWindows&) = delete;
    BusyWindows& operator=(const BusyWindows&) = delete;

private:
    static BOOL CALLBACK Collect(HWND hwnd, LPARAM list) {
        if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && WndFromHandle(hwnd))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
    }
    HWND m_focus;
    std::vector<HWND> m_windows;
};

// The desktop's own window (class #32769), which holds the activation when
// no program does.
bool IsDesktop(HWND hwnd) {
    char name[16] = {};
    return hwnd == GetDesktopWindow() || hwnd == GetShellWindow() ||
           (GetClassNameA(hwnd, name, sizeof name) && std::string_view(name) == "#32769");
}

} // namespace

void CloseRequestedDuringWait(HWND hwnd) {
    if (CWnd* wnd = hwnd ? WndFromHandle(hwnd) : nullptr)
        CloseAfterWait(*wnd);
}

void SetBusyCursor() { SetCursor(BusyCursor()); }

void PostClose(CWnd& wnd) { PostMessageA(HandleOf(wnd), WM_CLOSE, 0, 0); }

UINT ReclaimMessage() {
    static const UINT message = RegisterWindowMessageA("cvfReclaimActivation");
    return message;
}

void OnDeactivateApp(HWND hwnd) {
    if (!g_armed || !IsWindowVisible(hwnd))
        return;
    g_armed = false;
    // Looked at once the switch is over.
    PostMessageA(hwnd, ReclaimMessage(), 0, 0);
}

void ReclaimActivation(HWND hwnd, LPARAM lParam) {
    const std::unique_ptr<Watch> ended(reinterpret_cast<Watch*>(lParam));
    // A console child gets a console window of its own, which takes the
    // keyboard; when it closes with no window manager to pass the activation
    // on, nobody has it and Enter and Escape reach no window. It was the
    // launcher's: it takes it back then.
    // Wine may hand it to the desktop window itself, which is nobody too, and
    // a window of the holder that ended may still be named a moment after.
    const HWND holder = GetForegroundWindow();
    DWORD processId = 0;
    if (holder)
        GetWindowThreadProcessId(holder, &processId);
    const bool nobody = !holder || !IsWindow(holder) || IsDesktop(holder) || (ended && processId == ended->processId);
    if (nobody) {
        if (IsWindowVisible(hwnd) && !IsIconic(hwnd))
            SetForegroundWindow(hwnd);
        // The switch may not be over: the console window may still be on its
        // way, and a closed one's activation may still go to the desktop
        // after this (on a busy machine both happen). The next loss is
        // looked at too.
        g_armed = true;
        return;
    }
    if (ended)
        return; // the user went on to another window meanwhile
    if (processId == GetCurrentProcessId())
        return;
    auto watch = std::make_unique<Watch>();
    watch->launcher = hwnd;
    watch->processId = processId;
    watch->process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (watch->process && RegisterWaitForSingleObject(&watch->wait, watch->process, OnHolderEnded, watch.get(),
                                                      INFINITE, WT_EXECUTEONLYONCE))
        watch.release(); // the reclaim message brings it back
}

void WaitWhileResponsive(std::intptr_t handle) {
    if (handle == -1 || handle == 0)
        return;
    const HANDLE process = reinterpret_cast<HANDLE>(handle);
    // Armed before the messages of the wait are looked at: the child's
    // console may take the keyboard while the wait still lasts (on a busy
    // machine it does), even before this thread hears it was active.
    g_armed = true;
    const WaitScope waiting;
    const WaitCursor busy;
    const BusyWindows disabled;
    bool quit = false;
    WPARAM quitCode = 0;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1)
            break; // the child ended, or the handle is no longer one to wait on
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            if (IsUserInput(msg) && !IsCloseInput(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // A quit request belongs to the loop outside; it is handed back to it.
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

} // namespace gui

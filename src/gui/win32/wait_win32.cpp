// The wait for a child: MsgWaitForMultipleObjects on the process handle, with
// the messages that arrive meanwhile taken off the queue. Painting and
// whatever the system sends are handled; what the user does (keys, mouse,
// close requests) and every posted command are dropped, not replayed.
#include <windows.h>

#include "gui/wait.h"
#include "gui/win32/state.h"

namespace gui {

namespace {

int g_waits = 0;

class WaitScope {
public:
    WaitScope() { ++g_waits; }
    ~WaitScope() { --g_waits; }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

bool IsUserInput(const MSG& msg) {
    const UINT m = msg.message;
    return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK) || m == WM_NCMOUSEHOVER || m == WM_NCMOUSELEAVE ||
           m == WM_MOUSEHOVER || m == WM_MOUSELEAVE || m == WM_CONTEXTMENU || m == WM_CLOSE || m == WM_SYSCOMMAND ||
           m == WM_COMMAND;
}

// The busy cursor while the wait lasts; the old one comes back after.
class WaitCursor {
public:
    WaitCursor() : m_old(SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))) {}
    ~WaitCursor() { SetCursor(m_old); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_old;
};

} // namespace

bool IsWaitingForChild() { return g_waits > 0; }

void WaitWhileResponsive(std::intptr_t handle) {
    if (handle == -1 || handle == 0)
        return;
    const HANDLE process = reinterpret_cast<HANDLE>(handle);
    const WaitScope waiting;
    const WaitCursor busy;
    bool quit = false;
    WPARAM quitCode = 0;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1)
            break; // the child ended, or the handle is no longer one to wait on
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            if (IsUserInput(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // A quit request belongs to the loop outside; it is handed back to it.
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

} // namespace gui

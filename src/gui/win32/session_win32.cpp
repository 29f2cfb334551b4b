// The end of the session. Windows announces it with WM_QUERYENDSESSION and
// WM_ENDSESSION to the windows themselves, and the window procedure hands
// WM_ENDSESSION to EndSession; there is no handle to watch.
#include <windows.h>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/win32/state.h"

void AfxEndSessionWhen(std::intptr_t) {}

namespace gui {

// The main window ends as its close box ends it, at once, so that its destroy
// sequence runs and it saves before the system ends the process. While a
// child is waited for, the handlers on the stack still use the window's
// objects: the window is told, so that it keeps what it must before the
// system ends the process.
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

} // namespace gui

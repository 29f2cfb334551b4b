// What the portable part of the class-library layer asks of the platform's
// backend (gui/qt on Linux, gui/win32 on Windows), and the little it offers
// both backends in return. Only the layer includes it.
#pragma once

#include "gui/wnd.h"
#include "res/styles.h"

namespace res {
struct DialogTemplate;
}

namespace gui {

// Supplied by each backend.

// The template a window was made from, or nullptr for none.
const res::DialogTemplate* TemplateOf(const CWnd& wnd);

// Gives a control of the window the focus and selects an edit's text, as the
// data exchange does with a value it refused.
void GotoControl(CWnd& wnd, int id);

// Binds control to the existing control id of dialog, which keeps owning the
// window (DDX_Control).
void AttachControl(CWnd& control, const CWnd& dialog, int id);

// Whether path names an existing folder.
bool IsFolder(const char* path);

// Asks a window to close as its close box does, once the handler running now
// has returned.
void PostClose(CWnd& wnd);

// The framework's own message loop, for an InitInstance that returns TRUE;
// returns the program's exit code.
int RunMessageLoop();

// Portable, for both backends.

// A programming error: prints the message and aborts.
[[noreturn]] void Fatal(const char* format, ...);

// A control looked up by a number the window's template lacks, or in a window
// that does not exist: a programming error, reported with both numbers.
[[noreturn]] void NoSuchControl(const CWnd& wnd, int id);

// True when style has every bit of bits.
inline bool HasStyle(res::Style style, res::Style bits) { return (style & bits) == bits; }

// The window a new top-level window of self belongs to: the parent it was
// given, else the application's main window; never self.
CWnd* OwnerWindow(CWnd* parent, const CWnd* self = nullptr);

// True while a child is waited for (WaitWhileResponsive): commands that
// arrive meanwhile, by input or posted (a desktop's global menu, an
// accessibility action), are dropped.
bool IsWaitingForChild();

// A close request of a window (its close box, Alt+F4, the window manager's,
// WM_CLOSE from another program) during a wait: the window keeps at once
// what it keeps at the end of the session (OnEndSession), since whoever asked
// may end the program if it does not go, and it is asked again, through
// PostClose, when the wait is over.
void CloseAfterWait(CWnd& wnd);

// Marks a wait for a child for as long as it lives; the end of the outermost
// hands on the close requests it kept.
class WaitScope {
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

} // namespace gui

// What the portable part of the class-library layer asks of the platform's
// backend (gui/qt on Linux, gui/win32 on Windows). Only the layer includes it.
#pragma once

#include "gui/wnd.h"

namespace res {
struct DialogTemplate;
}

namespace gui {

// The template a window was made from, or nullptr for none.
const res::DialogTemplate* TemplateOf(const CWnd& wnd);

// Gives a control of the window the focus and selects an edit's text, as the
// data exchange does with a value it refused.
void GotoControl(CWnd& wnd, int id);

// Whether path names an existing folder.
bool IsFolder(const char* path);

// The framework's own message loop, for an InitInstance that returns TRUE;
// returns the program's exit code.
int RunMessageLoop();

// A programming error: prints the message and aborts.
[[noreturn]] void Fatal(const char* format, ...);

} // namespace gui

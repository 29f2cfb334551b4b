// Driving the real Win32 dialogs from the tests with window messages:
// finding controls by their template numbers, typing, keys and clicks,
// running a modal dialog with a script, answering the boxes a step brings up,
// and capturing a window to a picture for a person to look at.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "support/wait.h"

class CDialog;
class CWnd;

namespace test::win32 {

HWND HandleOf(const CWnd& wnd);

// A control (or a page, by its template number) of a window; fails the test
// and answers nullptr when there is none.
HWND Control(HWND parent, int id);
// A control of one of the pages of a dialog: Control(Control(dlg, page), id).
HWND PageControl(HWND dialog, int page, int id);

std::string Text(HWND hwnd);
// Replaces an edit's text the way typing does: focus, select all, then one
// WM_CHAR per character.
void Type(HWND edit, const std::string& text);
// A key pressed and released where the focus is, through the dialog
// manager's keyboard handling.
void Key(UINT vk);
// A mouse click in the middle of a window, or at a point of its client area.
void Click(HWND hwnd);
void ClickAt(HWND hwnd, POINT client);

// Runs dlg modally; script runs once the dialog is up and must end it. If the
// script leaves it open the test fails and the dialog is cancelled.
INT_PTR RunModal(CDialog& dlg, const std::function<void(HWND dialog)>& script);

// The top-level dialog window of this thread other than `except` that is
// showing, such as a message box or the Open dialog; nullptr for none.
HWND FindModal(HWND except);

// Arms a handler for the next dialog that owner brings up (a message box, the
// Open dialog, a sub-dialog), run from that dialog's own modal loop. The step
// that shows it comes after.
void OnNextOwnedDialog(HWND owner, const std::function<void(HWND dialog)>& handler);

// The next message box's caption and text, answered with OK.
struct MessageSeen {
    std::string caption;
    std::string text;
    bool seen = false;
};
// Arms an answer for the next box that owner brings up: run from the box's
// own modal loop, it reads the caption and text and presses OK. The step that
// shows the box comes after.
void AnswerNextMessageBox(HWND owner, MessageSeen& seen);

// Saves what the screen shows of the window as a 24-bit BMP.
bool Capture(HWND hwnd, const std::string& path);

} // namespace test::win32

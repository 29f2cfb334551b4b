// Driving the real dialogs the same way on every platform: the window tests
// that hold on both are written once against these calls, and each build
// links its own side (drive_qt.cpp on Linux, win32/drive_win32.cpp on
// Windows). Controls are named by their window and template number.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/dialog.h"

namespace test::drive {

// Runs dlg modally; script runs once the dialog is up and must end it. A
// script that leaves it open fails the test, and the dialog is cancelled.
long RunModal(CDialog& dlg, const std::function<void()>& script);

// Replaces an edit's text the way typing does.
void Type(CWnd& window, int id, const std::string& text);
// Gives a control the keyboard focus.
void Focus(CWnd& window, int id);
void Click(CWnd& window, int id);
// Enter and Escape where the focus is, through the platform's dialog keys.
void PressEnter();
void PressEscape();

// Keys pressed where the focus is, with modifiers held, as the platform
// delivers them.
enum class Key { Tab, PageUp, PageDown, Up, Down };
enum Modifiers : unsigned { kNoModifier = 0, kCtrl = 1, kShift = 2 };
void Press(Key key, unsigned modifiers = kNoModifier);

// The template number of the control of window that has the keyboard focus;
// 0 when the focus is on none of window's own controls.
int FocusedId(CWnd& window);

// A click on the tab of a tab control.
void ClickTab(CWnd& tabCtrl, int index);

// What the next Open dialog that owner brings up showed: its title, the
// filter it offered, the folder it started in.
struct OpenSeen {
    std::string title;
    std::string filter;
    std::string folder;
    bool seen = false;
};
// Picks path in that dialog, as a person types a file's full path into its
// name box and presses Open; an empty path cancels it. Armed before the
// step that shows it.
void AnswerNextOpenDialog(CWnd& owner, const std::string& path, OpenSeen& seen);
inline void CancelNextOpenDialog(CWnd& owner, OpenSeen& seen) { AnswerNextOpenDialog(owner, "", seen); }

// The description the platform's Open dialog shows for the program filter
// ("Executable Files (*.exe)"): on Linux, where engines have no extension,
// the files that may be run.
extern const char* const kProgramFilterShown;

// Presses OK in the next dialog made from template id that owner brings up;
// seen tells whether it showed. Armed before the step that shows it.
void AcceptNextDialog(CWnd& owner, int id, bool& seen);

// Chooses a command of window's menu bar by the texts a person reads:
// path[0] is the popup's, each further text an item, through sub-menus.
// False when an item is missing or cannot be chosen.
bool ChooseFromMenu(CWnd& window, const std::vector<std::string>& path);

// The text a control of window shows.
std::string Text(CWnd& window, int id);

// A context-menu request (a right click) on window at a point of its client
// area, as the platform delivers it to the window itself.
void RequestContextMenu(CWnd& window, int x, int y);
// The next popup menu that shows: its items' texts and where on the screen
// its top-left corner is (the window's client point for a request at one);
// closed with nothing chosen. Armed before the step that shows it.
struct PopupSeen {
    std::vector<std::string> items;
    int left = 0, top = 0;
    bool seen = false;
};
void CloseNextPopup(PopupSeen& seen);
// Where a client point of window is on the screen.
void ScreenPoint(CWnd& window, int& x, int& y);
// Picks path in the next Open dialog as a person pastes it into the file name box
// and presses Open; the folder shown stays where the dialog started.
void PickInNextOpenDialog(CWnd& owner, const std::string& path, OpenSeen& seen);

// The next message box that owner brings up: its caption and text, answered
// with OK. Armed before the step that shows it.
struct Box {
    std::string caption;
    std::string text;
    bool seen = false;
};
void AnswerNextBox(CWnd& owner, Box& box);

// Runs step from the event loop of the next wait for a child, every few
// milliseconds while the wait lasts, until it returns true.
void WhileWaiting(const std::function<bool()>& step);

// The ways a top-level window is asked to close: a press on its close box,
// Alt+F4, the window manager's close (on Windows the system command the
// taskbar sends), and another program's WM_CLOSE (taskkill), each as the
// platform delivers it.
enum class CloseWay { CloseBox, AltF4, WindowManager, OtherProgram };
void RequestClose(CWnd& window, CloseWay way);

// Sets a variable of the test's environment, which the programs it starts
// inherit; nullptr removes it.
void SetVariable(const char* name, const char* value);

// Removes the front end's stored settings, so that a dialog starts with none.
void ClearSettings();

} // namespace test::drive

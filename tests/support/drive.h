// Driving the real dialogs the same way on every platform: the window tests
// that hold on both are written once against these calls, and each build
// links its own side (drive_qt.cpp on Linux, win32/drive_win32.cpp on
// Windows). Controls are named by their window and template number.
#pragma once

#include <functional>
#include <string>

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

// The folder the next Open dialog that owner brings up starts in; the dialog
// is cancelled. Armed before the step that shows it.
struct OpenSeen {
    std::string folder;
    bool seen = false;
};
void CancelNextOpenDialog(CWnd& owner, OpenSeen& seen);
// The same, but path is picked as a person pastes it into the file name box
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

// Sets a variable of the test's environment, which the programs it starts
// inherit; nullptr removes it.
void SetVariable(const char* name, const char* value);

// Removes the front end's stored settings, so that a dialog starts with none.
void ClearSettings();

// Handles events until cond holds or the time-out passes; false on time-out.
bool PumpUntil(const std::function<bool()>& cond, int timeoutMs = 10000);

} // namespace test::drive

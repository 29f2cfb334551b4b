// Driving the real dialogs from the tests: finding controls by their template
// numbers, running a modal dialog with a script, answering the modal boxes
// and Open dialogs that a step brings up.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string>

#include "support/wait.h"

// A failed comparison of Qt's strings (and lists of them) shows the text,
// not the bytes of the object.
void PrintTo(const QString& text, std::ostream* os);

class CDialog;
class CWnd;
class QLineEdit;
class QFileDialog;
class QMessageBox;

namespace test {

// The widget of a window of the class-library layer.
QWidget* WidgetOf(const CWnd& wnd);

// The control with this template number under root (searching the whole
// tree), preferring a visible one; fails the test when there is none.
QWidget* Control(QWidget* root, int id);
template <class T> T* ControlAs(QWidget* root, int id) { return qobject_cast<T*>(Control(root, id)); }

// Replaces an edit's text the way typing does (select all, then keys).
void Type(QLineEdit* edit, const QString& text);
void Click(QWidget* button);

// Shows a window made without a modal loop and makes it the active one, as
// a person's desktop would; false when it never became active.
bool ShowActive(CWnd& wnd);

// Runs dlg modally; script runs once the dialog is up and must end it. If the
// script leaves it open the test fails and the dialog is cancelled.
long RunModal(CDialog& dlg, const std::function<void(QWidget* window)>& script);

// How long a modal window other than a RunModal dialog may stay up before
// the watchdog takes it for one nobody answers.
inline constexpr int kUnansweredModalMs = 10000;
// Watches for such windows from every event loop of the program: one fails
// the test that is running, naming its caption and text, and is closed, so a
// step that waits for an answer never holds the test until its time-out.
// Once, after the application exists.
void StartModalWatchdog();

// Arms a handler for the next modal window that appears (a message box, an
// Open dialog, a sub-dialog), run from the event loop of whatever step brings
// it up. Fails the test if none appears within the time-out.
void OnNextModal(const std::function<void(QWidget* modal)>& handler, int timeoutMs = 10000);

// The same for an Open dialog; anything else that comes up fails the test
// and is closed.
void OnNextOpenDialog(const std::function<void(QFileDialog* dialog)>& handler);

// The same for the next modal dialog made from template id. Other modal
// windows that show meanwhile (the main dialog itself, between two modal
// steps) do not count.
// The next message box that shows, passing over other modal windows.
void OnNextMessageBox(const std::function<void(QMessageBox* box)>& handler, int timeoutMs = 10000);
void OnNextDialog(int id, const std::function<void(QWidget* dialog)>& handler, int timeoutMs = 10000);

// The same for the next popup (a menu shown at a point), which is no modal
// window: run from the popup's own event loop once it is shown.
void OnNextPopup(const std::function<void(QWidget* popup)>& handler, int timeoutMs = 10000);

// Chooses through menus as a person clicks: ChooseFromMenuBar opens the
// popup titled path[0] of the window's menu bar, ChooseFromPopup starts in
// the popup that is open; each then clicks the items that follow, opening
// sub-menus on the way. False when an item is missing.
bool ChooseFromMenuBar(QWidget* window, const QStringList& path);
bool ChooseFromPopup(const QStringList& items);

// The next message box's caption and text, answered with OK.
struct MessageSeen {
    std::string caption;
    std::string text;
    bool warning = false;
    bool seen = false;
};
void AnswerNextMessageBox(MessageSeen& seen);
// The same, passing over other modal windows that show first (the main
// dialog, modal itself, between a sub-dialog and the box that follows it).
void AnswerMessageBoxWhenItComes(MessageSeen& seen, int timeoutMs = 10000);

// Picks a file in the next Open dialog (typing its full path and pressing
// Open), or cancels it when path is empty. title receives the dialog's title.
void AnswerNextOpenDialog(const std::string& path, std::string* title = nullptr);
// The same in an Open dialog that is up.
void PickInOpenDialog(QFileDialog* dialog, const std::string& path);

// The names an Open dialog lists in the folder it shows; ShowFolder opens a
// folder in it the way a person types one.
QStringList ListedNames(QFileDialog* dialog);
bool ShowFolder(QFileDialog* dialog, const QString& folder);

// Asks the window to repaint and tells whether it painted (it does while a
// wait for a child keeps the event loop alive), waiting for the paint.
bool Repaints(QWidget* window);

// What the user does to the main dialog during a wait for a child, all of
// which is dropped: a click on Cancel, Escape, a click on the default
// button. (A close request is not dropped but kept for the wait's end.)
void TryEveryWayToEndOrLaunch(QWidget* window);

// Whether the busy cursor is up, as it is during a wait for a child.
bool ShowsBusyCursor();

// Handles every event already queued, and what those queue in turn, so that
// something dropped has had its chance to arrive.
void HandleQueued();

// Saves a PNG of the widget (for a person to look at).
bool Snapshot(QWidget* widget, const std::string& path);

} // namespace test

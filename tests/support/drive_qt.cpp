// The Qt side of the shared driver, over the Qt test helpers.
#include "support/drive.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <filesystem>

#include "gui/backend.h"
#include "gui/qt/state.h"
#include "support/window_helpers.h"

namespace test::drive {

namespace {
// Looks the control up anew on each call, so a test can keep ids and need not hold widget
// pointers.
QWidget* ControlOf(CWnd& window, int id) { return test::Control(test::WidgetOf(window), id); }
} // namespace

// The script is captured by reference, so it has to run before this call returns.
long RunModal(CDialog& dlg, const std::function<void()>& script) {
    return test::RunModal(dlg, [&](QWidget*) { script(); });
}

void Type(CWnd& window, int id, const std::string& text) {
    // The cast gives null for anything but a QLineEdit, so the id has to name a line edit.
    test::Type(qobject_cast<QLineEdit*>(ControlOf(window, id)), QString::fromStdString(text));
}

void Focus(CWnd& window, int id) {
    // Events queued by the focus change are handled before returning, so the test's next step sees
    // their effects.
    ControlOf(window, id)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void Click(CWnd& window, int id) { test::Click(ControlOf(window, id)); }

// The key goes to the widget with the focus, so there has to be one. A key that widget ignores
// passes on to its parents, which is how a dialog gets to see Return or Escape.
void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
void PressEscape() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }

// modifiers is a set of bits: kCtrl | kShift with Key::Tab sends Key_Backtab with both modifiers
// held, and kCtrl with Key::PageDown sends Key_PageDown with Control alone.
void Press(Key key, unsigned modifiers) {
    Qt::KeyboardModifiers held;
    if (modifiers & kCtrl)
        held |= Qt::ControlModifier;
    if (modifiers & kShift)
        held |= Qt::ShiftModifier;
    Qt::Key code = Qt::Key_Tab;
    switch (key) {
    case Key::Tab:
        code = (modifiers & kShift) ? Qt::Key_Backtab : Qt::Key_Tab; // as the platform sends Shift+Tab
        break;
    case Key::PageUp:
        code = Qt::Key_PageUp;
        break;
    case Key::PageDown:
        code = Qt::Key_PageDown;
        break;
    case Key::Up:
        code = Qt::Key_Up;
        break;
    case Key::Down:
        code = Qt::Key_Down;
        break;
    }
    QWidget* focus = QApplication::focusWidget();
    // A failed ASSERT returns from this function only; the calling test runs on with the failure
    // recorded.
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, code, held);
}

int FocusedId(CWnd& window) {
    QWidget* focus = QApplication::focusWidget();
    // Only direct children of the client widget count. An editor nested inside another control
    // gives 0, as does having no focus at all.
    if (!focus || focus->parentWidget() != gui::ClientOf(window))
        return 0;
    // The object name holds the id in decimal; toInt gives 0 for a name that is not a number.
    return focus->objectName().toInt();
}

void ClickTab(CWnd& tabCtrl, int index) {
    auto* tabs = qobject_cast<QTabWidget*>(test::WidgetOf(tabCtrl));
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    // tabRect is in the bar's own coordinates, so the click goes to the bar and not to the tab
    // widget.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Call this before the action that opens the dialog. The path is copied into the callback, but
// seen is held by reference and has to outlive the dialog.
void AnswerNextOpenDialog(CWnd&, const std::string& path, OpenSeen& seen) {
    seen = OpenSeen{};
    test::OnNextOpenDialog([&seen, path](QFileDialog* dialog) {
        seen.title = dialog->windowTitle().toStdString();
        // What the filter box shows, which the dialog offers as its one pair.
        const QStringList filters = dialog->nameFilters();
        // A single filter comes back bare; two, say A and B, come back as "A;;B", so a test
        // expecting one pair fails on the extra one.
        seen.filter = filters.size() == 1 ? filters.front().toStdString() : filters.join(";;").toStdString();
        seen.folder = dialog->directory().absolutePath().toStdString();
        seen.seen = true;
        test::PickInOpenDialog(dialog, path);
    });
}

const char* const kProgramFilterShown = "Programs (files you may run, *.exe)";

void AcceptNextDialog(CWnd&, int id, bool& seen) {
    seen = false;
    test::OnNextDialog(id, [&seen](QWidget* dialog) {
        // Set before the click, since accepting the dialog may let the code that opened it run on.
        seen = true;
        test::Click(test::Control(dialog, IDOK));
    });
}

bool ChooseFromMenu(CWnd& window, const std::vector<std::string>& path) {
    QStringList texts;
    for (const std::string& text : path)
        texts << QString::fromStdString(text);
    return test::ChooseFromMenuBar(test::WidgetOf(window), texts);
}

// A missing control fails both casts too, so it ends in the recorded failure. That failure tells
// the empty result apart from the text of an empty line edit.
std::string Text(CWnd& window, int id) {
    QWidget* control = ControlOf(window, id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    ADD_FAILURE() << "control " << id << " shows no text";
    return {};
}

// x and y are relative to the client widget. sendEvent returns after the handler has run and does
// not take the event over, so the event can live on the stack. A menu with a loop of its own runs
// inside this call, so arm CloseNextPopup first.
void RequestContextMenu(CWnd& window, int x, int y) {
    QWidget* widget = gui::ClientOf(window);
    const QPoint local(x, y);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

void CloseNextPopup(PopupSeen& seen) {
    seen = PopupSeen{};
    test::OnNextPopup([&seen](QWidget* popup) {
        seen.seen = true;
        // A popup that is not a QMenu leaves items empty, but its position is still noted.
        if (auto* menu = qobject_cast<QMenu*>(popup))
            for (QAction* action : menu->actions())
                seen.items.push_back(action->text().toStdString());
        seen.left = popup->pos().x();
        seen.top = popup->pos().y();
        // Title texts and position are read by now, as closing may destroy the popup. The loop
        // below tries at most five times, so a popup that refuses to close cannot hold the test
        // forever.
        QTest::keyClick(popup, Qt::Key_Escape);
        // Whatever is still open, so that the request's own loop ends.
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
    });
}

// x and y go in as client coordinates and come out as screen ones: with the client's corner at
// (100, 50), (3, 4) becomes (103, 54).
void ScreenPoint(CWnd& window, int& x, int& y) {
    const QPoint global = gui::ClientOf(window)->mapToGlobal(QPoint(x, y));
    x = global.x();
    y = global.y();
}

// Works the dialog's own name box and Open button. Only folder and seen are filled in; the other
// fields keep their defaults.
void PickInNextOpenDialog(CWnd&, const std::string& path, OpenSeen& seen) {
    seen = OpenSeen{};
    test::OnNextOpenDialog([path, &seen](QFileDialog* dialog) {
        seen.folder = dialog->directory().absolutePath().toStdString();
        seen.seen = true;
        // Pasted whole: typed key by key, the dialog follows the leading
        // separator to the root folder and takes no file.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        // The box is found by the object name it has in Qt's own file dialog; a native dialog has
        // no such child.
        name->setFocus();
        name->setText(QString::fromStdString(path));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
        // Still visible means Open refused the path. Rejecting the dialog ends its loop, so the
        // test fails and does not hang.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the Open dialog did not take " << path;
            dialog->reject();
        }
    });
}

void AnswerNextBox(CWnd&, Box& box) {
    box = Box{};
    // Passed over: a dialog that comes first, armed for on its own.
    test::OnNextMessageBox([&box](QMessageBox* message) {
        box.caption = message->windowTitle().toStdString();
        box.text = message->text().toStdString();
        box.seen = true;
        // The box needs an Ok button, since button() returns null for one it lacks.
        message->button(QMessageBox::Ok)->click();
    });
}

// Returns at once; step runs later from the event loop, on each tick that finds the program
// waiting for a child, until it returns true.
void WhileWaiting(const std::function<bool()>& step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        if (!gui::IsWaitingForChild() || !step())
            return;
        poll->stop();
        // Deleted later because this runs inside the timer's own signal.
        poll->deleteLater();
    });
    poll->start(5);
}

// The window has to have been shown before any way but CloseBox is used: windowHandle() is null
// until the native window exists.
void RequestClose(CWnd& window, CloseWay way) {
    QWidget* widget = test::WidgetOf(window);
    if (way == CloseWay::CloseBox) {
        widget->close();
        return;
    }
    // Alt+F4 and every other program's request reach the program through the
    // window manager, as a close of the platform's window.
    widget->windowHandle()->close();
}

// A null value removes the variable, while an empty string leaves it set but empty.
void SetVariable(const char* name, const char* value) {
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

void ClearSettings() {
    // The settings file of this test program's own configuration folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
        // With an error code, remove does not throw, and a file that is not there is no failure.
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(config) / "cvfrontend" / "registry.reg", ec);
    }
}

} // namespace test::drive

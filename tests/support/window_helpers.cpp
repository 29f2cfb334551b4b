/*
 * Drives Qt windows from the tests as a person would: finds controls by id, types, clicks, chooses
 * from menus and answers message boxes and file dialogs. A modal window holds its opener in an
 * event loop, so whatever is to answer it is set up beforehand, as a zero timer in RunModal or a
 * 10 ms poll in the OnNext functions, and runs inside that loop. HandlePending keeps Qt's events
 * moving between the checks of a wait. Once started, a watchdog ends modal windows left
 * unanswered, passing over those that RunModal lists in g_running.
 */
#include "support/window_helpers.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "support/wait.h"

// Stays in the global namespace, where QString lives, because GoogleTest finds PrintTo by
// argument-dependent lookup.
void PrintTo(const QString& text, std::ostream* os) { *os << testing::PrintToString(text.toStdString()); }

namespace test {

QWidget* WidgetOf(const CWnd& wnd) { return gui::WidgetOf(wnd); }

// A control's object name is its id in decimal, and several widgets may share one. A visible match
// wins; with none visible the first hidden one is returned, so a caller can still look at its
// state. Null comes back only with a failure recorded.
QWidget* Control(QWidget* root, int id) {
    if (!root) {
        ADD_FAILURE() << "no window to look for control " << id;
        return nullptr;
    }
    const auto found = root->findChildren<QWidget*>(QString::number(id));
    for (QWidget* w : found)
        if (w->isVisible())
            return w;
    if (found.isEmpty()) {
        ADD_FAILURE() << "no control " << id;
        return nullptr;
    }
    return found.front();
}

void Type(QLineEdit* edit, const QString& text) {
    if (!edit) {
        ADD_FAILURE() << "no edit to type into";
        return;
    }
    edit->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first key typed replaces the old text. Empty text sends no
    // such key, so Delete clears the selection instead.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // For example 'a' (97) goes as a key click, while U+00E9 (233) takes the other branch and
        // is sent as text with Key_unknown.
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else // keys the test keyboard has no code for arrive as text
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Click(QWidget* button) {
    if (!button) {
        ADD_FAILURE() << "no button to click";
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

namespace {
// Between two checks of a wait: Qt's events, deferred deletions included,
// blocking until one arrives or, for a state of another process that brings
// none, until maxMs have passed.
void HandlePending(int maxMs) {
    // Its timeout is itself an event, so it wakes the blocking processEvents below. Without it a
    // wait on another process could block past its own time limit.
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(maxMs);
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
    // processEvents leaves deferred deletions alone when called by hand, so they are sent
    // explicitly; otherwise a wait for an object to go away might not end in time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// The comma expression is there for its side effect: the handler is installed during static
// initialisation, with no call needed from a test's main. The value is just true.
[[maybe_unused]] const bool g_handlerInstalled = (SetPendingHandler(HandlePending), true);
} // namespace

bool ShowActive(CWnd& wnd) {
    wnd.ShowWindow(SW_SHOW);
    QWidget* window = gui::WidgetOf(wnd);
    if (!window)
        return false;
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

namespace {
// The windows of the RunModal calls in progress, innermost last: the dialogs
// the tests drive, which the watchdog leaves alone.
std::vector<QPointer<QWidget>> g_running;
} // namespace

// DoModal blocks, so the script is queued first with a zero timer and runs once the dialog's own
// loop handles events. Returns what DoModal returned. Calls may nest: a script can open a further
// dialog through RunModal.
long RunModal(CDialog& dlg, const std::function<void(QWidget* window)>& script) {
    const std::size_t depth = g_running.size();
    QTimer::singleShot(0, [&dlg, script] {
        QWidget* window = gui::WidgetOf(dlg);
        if (!window) {
            ADD_FAILURE() << "the dialog did not come up";
            return;
        }
        // Listed before the wait below, because that wait runs events and so may let the watchdog
        // tick.
        g_running.emplace_back(window);
        if (!QTest::qWaitForWindowExposed(window))
            ADD_FAILURE() << "the dialog was not shown";
        QApplication::setActiveWindow(window);
        script(window);
        if (dlg.IsWindow() && gui::WidgetOf(dlg)->isVisible()) {
            ADD_FAILURE() << "the script left the dialog open";
            // Without this DoModal would not return, and the test would hang instead of failing.
            dlg.EndDialog(IDCANCEL);
        }
    });
    const long result = static_cast<long>(dlg.DoModal());
    // Drops the entry this call added. With one outer call running, depth is 1, the inner dialog
    // makes the size 2, and this brings it back to 1. The min covers a script that stopped before
    // adding its window, so that resize does not add an empty entry.
    g_running.resize(std::min(g_running.size(), depth));
    return result;
}

namespace {
// A modal window the watchdog is timing. The QPointer turns null when the window is destroyed, so
// a later window at the same address does not inherit its time.
struct ModalSeen {
    QPointer<QWidget> window;
    QElapsedTimer since;
};

// What a person would read in the window: a box's text, else its labels.
std::string ShownText(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window))
        return box->text().toStdString();
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(' ').toStdString();
}

// One tick of the watchdog. The first tick to see a window starts its clock; a later one, once
// kUnansweredModalMs have passed, records a failure and ends the window so that the blocked test
// can go on.
void CheckModals(std::vector<ModalSeen>& seen) {
    // Forgetting hidden windows as well as destroyed ones means that a window shown again gets its
    // full time anew.
    std::erase_if(seen, [](const ModalSeen& s) { return !s.window || !s.window->isVisible(); });
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal() ||
            std::find(g_running.begin(), g_running.end(), window) != g_running.end())
            continue;
        auto it = std::find_if(seen.begin(), seen.end(), [window](const ModalSeen& s) { return s.window == window; });
        if (it == seen.end()) {
            seen.push_back({window, {}});
            seen.back().since.start();
            continue;
        }
        if (it->since.elapsed() < kUnansweredModalMs)
            continue;
        ADD_FAILURE() << "a modal window nobody answered: \"" << window->windowTitle().toStdString() << "\" "
                      << ShownText(window);
        // Erased before the window is closed: should it stay up all the same, it is timed afresh
        // rather than reported again on the next tick.
        seen.erase(it);
        // A message box with no Escape button ignores close(); done() ends
        // any dialog's own loop.
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(QDialog::Rejected);
        else
            window->close();
    }
}
} // namespace

// Needs the QApplication to exist, as it owns the timer. The ticks arrive in whichever event loop
// is running, a modal dialog's included, which is how the watchdog reaches a test that is blocked.
// The shared pointer keeps the list alive from tick to tick.
void StartModalWatchdog() {
    auto* timer = new QTimer(qApp);
    auto seen = std::make_shared<std::vector<ModalSeen>>();
    QObject::connect(timer, &QTimer::timeout, [seen] { CheckModals(*seen); });
    timer->start(250);
}

namespace {
// A modal window that has just been shown becomes the active one a little
// later, when the platform gets round to it; a handler that reads the focus or
// types keys must not run before that, or it sees the window underneath.
void WaitUntilActive(QWidget* window) {
    // Popups take the input without becoming the active window, so waiting would fail. Qt::Popup
    // is 0x9 and contains the Window bit 0x1, hence the comparison with the whole value: a
    // dialog's 0x3 masked with 0x9 gives 0x1, which is not zero but is no popup either.
    if (!window || !window->isWindow() || (window->windowFlags() & Qt::Popup) == Qt::Popup)
        return;
    if (QTest::qWaitForWindowActive(window, 2000))
        return;
    // The platform did not activate the window by itself in time, so it is asked for outright
    // before the second wait.
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        ADD_FAILURE() << "the modal window never became active";
}

// Polls for a window that `current` reports and that was not there before.
void OnNextWindow(QWidget* (*current)(), const char* what, const std::function<void(QWidget*)>& handler,
                  int timeoutMs) {
    // A window already up at the call is passed over. Held in a QPointer, it becomes null if
    // destroyed, and a new window reusing its address still counts as new.
    QPointer<QWidget> before = current();
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, before, current, what, handler, timeoutMs] {
        QWidget* window = current();
        if (window && window != before && window->isVisible()) {
            // The poll stops before the handler runs: waiting and handling both run events, and
            // another tick would use the deleted clock and call the handler twice. deleteLater is
            // used because this code runs from the timer's own signal.
            poll->stop();
            poll->deleteLater();
            delete clock;
            WaitUntilActive(window);
            handler(window);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            ADD_FAILURE() << "no " << what << " appeared";
        }
    });
    poll->start(10);
}
} // namespace

// Returns at once, so call it before the action that opens the popup. The handler runs later, from
// the event loop; if no popup comes within timeoutMs a failure is recorded and the handler is not
// called.
void OnNextPopup(const std::function<void(QWidget* popup)>& handler, int timeoutMs) {
    OnNextWindow(&QApplication::activePopupWidget, "popup", handler, timeoutMs);
}

void OnNextModal(const std::function<void(QWidget* modal)>& handler, int timeoutMs) {
    OnNextWindow(&QApplication::activeModalWidget, "modal window", handler, timeoutMs);
}

namespace {
// Polls for a modal window that match accepts, passing over others.
void OnNextModalMatching(const std::function<bool(QWidget*)>& match, const std::string& what,
                         const std::function<void(QWidget*)>& handler, int timeoutMs) {
    // Unlike OnNextWindow, this has no record of what was up before, so a matching window already
    // open is taken too.
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, match, what, handler, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && modal->isVisible() && match(modal);
        // A match is looked for before the time is, so a window found on the tick that passes the
        // limit is still handled.
        if (!found && clock->elapsed() <= timeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (found) {
            WaitUntilActive(modal);
            handler(modal);
        } else
            ADD_FAILURE() << what << " never came up";
    });
    poll->start(10);
}
} // namespace

void OnNextMessageBox(const std::function<void(QMessageBox* box)>& handler, int timeoutMs) {
    OnNextModalMatching([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; }, "message box",
                        [handler](QWidget* modal) { handler(qobject_cast<QMessageBox*>(modal)); }, timeoutMs);
}

// Matches on the object name, the id in decimal. Only the active modal window is looked at, so a
// dialog beneath another one is not found until the upper one has closed.
void OnNextDialog(int id, const std::function<void(QWidget* dialog)>& handler, int timeoutMs) {
    OnNextModalMatching([id](QWidget* modal) { return modal->objectName() == QString::number(id); },
                        "dialog " + std::to_string(id), handler, timeoutMs);
}

// Takes one open menu level per item. Each text must equal the action's whole text, any '&'
// included. An empty list chooses nothing and succeeds.
bool ChooseFromPopup(const QStringList& items) {
    for (const QString& text : items) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* item = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (action->text() == text)
                item = action;
        if (!item) {
            ADD_FAILURE() << "no open menu with the item " << text.toStdString();
            return false;
        }
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        // The next round reads the active popup, so the sub-menu has to be up first, or its item
        // would be looked for in the parent menu.
        if (item->menu() && !WaitUntil([item] { return QApplication::activePopupWidget() == item->menu(); })) {
            ADD_FAILURE() << "the sub-menu " << text.toStdString() << " did not open";
            return false;
        }
    }
    // A chosen command is posted, as the platform posts it; it runs here,
    // so that the caller sees its effect as a person would next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return true;
}

// The first entry names the popup in the bar and the rest are chosen inside it: {A, B, C} clicks
// A, then passes {B, C} on. A path of one entry opens the popup and leaves it open.
bool ChooseFromMenuBar(QWidget* window, const QStringList& path) {
    auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    QAction* popup = nullptr;
    for (QAction* action : bar ? bar->actions() : QList<QAction*>())
        if (!path.isEmpty() && action->text() == path.front())
            popup = action;
    if (!popup) {
        ADD_FAILURE() << "no menu bar popup " << (path.isEmpty() ? "" : path.front().toStdString());
        return false;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup).center());
    if (!WaitUntil([popup] { return QApplication::activePopupWidget() == popup->menu(); })) {
        ADD_FAILURE() << "the popup " << path.front().toStdString() << " did not open";
        return false;
    }
    return ChooseFromPopup(path.mid(1));
}

namespace {
void Answer(QMessageBox* box, MessageSeen& seen) {
    // Everything is read before the click, since the click ends the box and its opener may then
    // destroy it.
    seen.seen = true;
    seen.caption = box->windowTitle().toStdString();
    seen.text = box->text().toStdString();
    seen.warning = box->icon() == QMessageBox::Warning;
    QPushButton* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
    if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->accept();
}
} // namespace

// The next new modal window must be the message box; any other is closed and recorded as a
// failure. seen is held by reference and has to outlive the answer.
void AnswerNextMessageBox(MessageSeen& seen) {
    OnNextModal([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "expected a message box, got " << modal->metaObject()->className();
            modal->close();
            return;
        }
        Answer(box, seen);
    });
}

// Passes over other modal windows, where AnswerNextMessageBox would fail on them, and also accepts
// a box already open. seen must live until the box is answered or the time is up.
void AnswerMessageBoxWhenItComes(MessageSeen& seen, int timeoutMs) {
    OnNextModalMatching([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; }, "message box",
                        [&seen](QWidget* modal) { Answer(qobject_cast<QMessageBox*>(modal), seen); }, timeoutMs);
}

// Gives the rows the model holds at this moment. Qt's file model fills a folder in the background,
// so a caller that has just changed folder must wait for the name it wants. The child names here
// and in ShowFolder are those of Qt's own dialog; a native one has no such widgets.
QStringList ListedNames(QFileDialog* dialog) {
    QStringList names;
    auto* view = dialog->findChild<QListView*>("listView");
    if (!view || !view->model())
        return names;
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        names << model->index(row, 0, root).data().toString();
    return names;
}

bool ShowFolder(QFileDialog* dialog, const QString& folder) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setFocus();
    // The trailing slash makes the text a folder to enter, not a file to choose.
    name->setText(folder + "/");
    QTest::keyClick(name, Qt::Key_Return);
    return WaitUntil([&] { return dialog->directory().absolutePath() == QDir(folder).absolutePath(); });
}

// An empty path presses Cancel. On failure the dialog is rejected, so the code that opened it gets
// control back.
void PickInOpenDialog(QFileDialog* dialog, const std::string& path) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (path.empty()) {
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return;
    }
    // As a person would: open the folder, click the file, press Open.
    const QFileInfo file(QString::fromStdString(path));
    auto* view = dialog->findChild<QListView*>("listView");
    const bool listed = ShowFolder(dialog, file.absolutePath()) &&
                        WaitUntil([&] { return ListedNames(dialog).contains(file.fileName()); });
    if (!listed) {
        ADD_FAILURE() << "the Open dialog does not list " << path;
        dialog->reject();
        return;
    }
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        const QModelIndex index = view->model()->index(row, 0, root);
        if (index.data().toString() == file.fileName()) {
            // Mouse positions are in viewport coordinates, and a row scrolled out of sight lies
            // outside the viewport, where a click would miss it.
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        }
    }
    QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the Open dialog did not take " << path;
        dialog->reject();
    }
}

void OnNextOpenDialog(const std::function<void(QFileDialog* dialog)>& handler) {
    OnNextModal([handler](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected an Open dialog, got " << modal->metaObject()->className();
            modal->close();
            return;
        }
        handler(dialog);
    });
}

// path is copied into the handler, but title is kept as a pointer and must stay valid until the
// dialog is answered. It may be null when the title is of no interest.
void AnswerNextOpenDialog(const std::string& path, std::string* title) {
    OnNextOpenDialog([path, title](QFileDialog* dialog) {
        if (title)
            *title = dialog->windowTitle().toStdString();
        PickInOpenDialog(dialog, path);
    });
}

// update only schedules a paint, so the wait has to run events for the filter to see it. A hidden
// window gets no paint, and the answer is then false once the wait runs out.
bool Repaints(QWidget* window) {
    class PaintSeen : public QObject {
    public:
        bool painted = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                painted = true;
            // False passes the event on, so the window still paints as usual.
            return false;
        }
    } seen;
    window->installEventFilter(&seen);
    window->update();
    WaitUntil([&] { return seen.painted; });
    window->removeEventFilter(&seen);
    return seen.painted;
}

// For windows expected to refuse all three: the same pointer is used after each step, so the
// window must not be destroyed by Cancel or Escape.
void TryEveryWayToEndOrLaunch(QWidget* window) {
    Click(Control(window, IDCANCEL));
    QTest::keyClick(window, Qt::Key_Escape);
    Click(Control(window, IDOK));
}

bool ShowsBusyCursor() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

void HandleQueued() {
    // Each round may queue more; a few rounds see what a handler posted.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The rounds above leave deferred deletions waiting; sending them last means that objects the
    // handlers gave up are gone when the caller looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Renders the widget itself, so other windows covering it do not show. False means no widget or a
// file that could not be written; the format is PNG whatever the path's extension.
bool Snapshot(QWidget* widget, const std::string& path) {
    if (!widget)
        return false;
    return widget->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace test

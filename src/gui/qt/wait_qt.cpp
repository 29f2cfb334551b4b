#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include "gui/backend.h"
#include "gui/qt/state.h"
#include "gui/wait.h"

namespace gui {

namespace {

// The top-level widget a close request is for: it comes to the platform's
// window first, then to the widget.
QWidget* WindowWidget(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->isWindow() ? widget : nullptr;
    if (auto* window = qobject_cast<QWindow*>(receiver))
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    return nullptr;
}

// Drops what the user does while a child runs: it is neither handled now nor
// replayed when the wait ends. Painting and the desktop's own events pass.
class InputBlocker : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Close:
            // The close box, Alt+F4, the window manager's: kept for the end
            // of the wait.
            if (CWnd* wnd = WndOf(WindowWidget(receiver)))
                CloseAfterWait(*wnd);
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void PostClose(CWnd& wnd) {
    QPointer<QWidget> window = WidgetOf(wnd);
    QTimer::singleShot(0, window, [window] {
        if (window)
            window->close();
    });
}

void WaitWhileResponsive(std::intptr_t handle) {
    if (handle < 0 || !QApplication::instance())
        return;
    const SessionEndDeferral deferral; // a logout meanwhile ends the program afterwards
    const WaitScope waiting;           // commands, whatever their source, are dropped meanwhile
    QEventLoop loop;
    QSocketNotifier notifier(static_cast<qintptr>(handle), QSocketNotifier::Read);
    // The descriptor of an ended child stays readable: once is enough, or a
    // loop that does not end at once would hear of it without pause.
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        notifier.setEnabled(false);
        loop.quit();
    });
    InputBlocker blocker;
    QApplication::instance()->installEventFilter(&blocker);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec();
    QApplication::restoreOverrideCursor();
    QApplication::instance()->removeEventFilter(&blocker);
}

} // namespace gui

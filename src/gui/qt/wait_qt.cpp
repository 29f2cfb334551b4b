#include <QApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include "gui/backend.h"
#include "gui/qt/state.h"
#include "gui/wait.h"

namespace gui {

namespace {

// Drops what the user does while a child runs: it is neither handled now nor
// replayed when the wait ends. Painting and the desktop's own events pass.
class InputBlocker : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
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
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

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

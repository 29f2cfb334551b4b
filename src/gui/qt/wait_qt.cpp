#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <vector>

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

// The windows of ours as the owner of a modal window is while the wait
// lasts: disabled, so that no click, key or accessibility action reaches a
// control and assistive tools read them as unavailable. What disabling does
// not stop, a text set through an edit's accessibility interface (Qt sets it
// on a disabled, even a read-only, edit) and a tab chosen through the tab
// bar's, is undone as it happens. Each is given back as it was.
class BusyWindows {
public:
    BusyWindows() {
        m_focus = QApplication::focusWidget();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->isEnabled() || !WndOf(top))
                continue;
            m_windows.emplace_back(top);
            for (QLineEdit* edit : top->findChildren<QLineEdit*>())
                Hold(edit);
            for (QTabWidget* tabs : top->findChildren<QTabWidget*>())
                Hold(tabs);
            top->setEnabled(false);
        }
    }
    ~BusyWindows() {
        for (const QMetaObject::Connection& undo : m_undos)
            QObject::disconnect(undo);
        for (const QPointer<QLineEdit>& edit : m_madeReadOnly)
            if (edit)
                edit->setReadOnly(false);
        for (const QPointer<QWidget>& top : m_windows)
            if (top)
                top->setEnabled(true);
        // Disabling took the focus away; the platform's owner window keeps it.
        if (m_focus && m_focus->isEnabled() && m_focus->isVisible())
            m_focus->setFocus(Qt::OtherFocusReason);
    }
    BusyWindows(const BusyWindows&) = delete;
    BusyWindows& operator=(const BusyWindows&) = delete;

private:
    void Hold(QLineEdit* edit) {
        if (!edit->isReadOnly()) {
            edit->setReadOnly(true); // read as not editable
            m_madeReadOnly.emplace_back(edit);
        }
        const QString held = edit->text();
        QPointer<QLineEdit> guarded(edit);
        m_undos.push_back(QObject::connect(edit, &QLineEdit::textChanged, edit, [guarded, held] {
            if (guarded && guarded->text() != held) {
                const QSignalBlocker quiet(guarded.data());
                guarded->setText(held);
                guarded->setCursorPosition(0);
            }
        }));
    }
    void Hold(QTabWidget* tabs) {
        const int held = tabs->currentIndex();
        QPointer<QTabWidget> guarded(tabs);
        m_undos.push_back(QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [guarded, held] {
            if (guarded && guarded->currentIndex() != held) {
                const QSignalBlocker quiet(guarded.data());
                guarded->setCurrentIndex(held);
            }
        }));
    }

    QPointer<QWidget> m_focus;
    std::vector<QPointer<QWidget>> m_windows;
    std::vector<QPointer<QLineEdit>> m_madeReadOnly;
    std::vector<QMetaObject::Connection> m_undos;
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
    {
        const BusyWindows busy;
        loop.exec();
    }
    QApplication::restoreOverrideCursor();
    QApplication::instance()->removeEventFilter(&blocker);
}

} // namespace gui

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>

#include "gui/app.h"
#include "gui/qt/state.h"

namespace gui {

namespace {

QPointer<QSocketNotifier> g_notifier;
int g_deferrals = 0;
bool g_toldDuringWait = false;

// The session is over: whatever is open over the main dialog is cancelled
// first, one window at a time (the handle stays readable, so this runs again
// once that window's loop has ended), then the main dialog is closed the way
// its close box closes it, so that its destroy sequence runs and it saves.
void OnSessionEnd() {
    CWnd* main = AfxGetThread()->GetMainWnd();
    if (g_deferrals > 0) {
        // A child is waited for and the handlers on the stack still use the
        // windows: the main window keeps what it must now, and ends after
        // the wait. The handle stays readable, so it is heard of again then.
        g_notifier->setEnabled(false);
        if (!g_toldDuringWait && main) {
            g_toldDuringWait = true;
            main->OnEndSession(TRUE);
        }
        return;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    QWidget* mainWidget = main ? WidgetOf(*main) : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != mainWidget) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    g_notifier->setEnabled(false);
    if (mainWidget)
        mainWidget->close();
    else
        QCoreApplication::quit();
}

} // namespace

SessionEndDeferral::SessionEndDeferral() { ++g_deferrals; }

SessionEndDeferral::~SessionEndDeferral() {
    if (--g_deferrals == 0 && g_notifier)
        g_notifier->setEnabled(true);
}

} // namespace gui

void AfxEndSessionWhen(std::intptr_t handle) {
    if (handle < 0 || !QApplication::instance() || gui::g_notifier)
        return;
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read, QApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { gui::OnSessionEnd(); });
    gui::g_notifier = notifier;
}

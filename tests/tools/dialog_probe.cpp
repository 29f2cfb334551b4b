// The real program, main dialog and all, in a process of its own, with a
// script in place of the person at the keyboard: for the tests that need a
// process boundary (a signal, another user). It runs the application object
// as the program does and reports on standard output, one line each:
//
//   uid N            first, the user it runs as
//   message TEXT     a message box came up (answered with OK)
//   ready            the script has run; the dialog stays up unless told
//
// Arguments, run in order once the dialog is up:
//   --type ID TEXT   types TEXT into the edit with that template number
//   --click ID       clicks the button with that number (1 Launch, 2 Cancel);
//                    Launch returns once the engine has ended
//   --launch-async   clicks Launch after "ready" is reported
//   --leave-boxes    message boxes are reported but left open
//   --slige          "Create SLIGE WAD...", its options dialog answered with
//                    OK; returns once SLIGE and BSP have ended
//   --report ID      reports "text ID TEXT", the edit's text
//   --report-application  reports "style NAME" and "desktop NAME": the
//                    widget style in use and the desktop entry's name
//   --report-geometry ID  reports "geometry X Y W H #RRGGBB": where the
//                    widget with that object name (a page: its template
//                    number) is on the screen, in the screen's own pixels,
//                    and its palette's dark colour (a page's frame)
//
// Qt's own options (-style) are taken by Qt before the script is read.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frontend_app.h"
#include "gui/qt/state.h"
#include "res/ids.h"

CFrontendApp theApp;

namespace {

void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

QWidget* MainWindow() {
    CWnd* main = AfxGetThread()->GetMainWnd();
    return main ? gui::WidgetOf(*main) : nullptr;
}

template <class T> T* Find(const std::string& id) {
    QWidget* window = MainWindow();
    if (!window)
        return nullptr;
    const auto found = window->findChildren<T*>(QString::fromStdString(id));
    for (T* w : found)
        if (w->isVisible())
            return w;
    return found.isEmpty() ? nullptr : found.front();
}

void Fail(const std::string& why) {
    Report("error " + why);
    std::_Exit(3);
}

// Answers every message box with OK, reporting its text.
bool g_leaveBoxes = false;

void WatchMessageBoxes() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        static QMessageBox* reported = nullptr;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == reported)
            return;
        Report("message " + box->text().toStdString());
        reported = box;
        if (!g_leaveBoxes)
            box->accept();
    });
    timer->start(20);
}

void RunScript(const std::vector<std::string>& args) {
    bool launchLater = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--type" && i + 2 < args.size()) {
            auto* edit = Find<QLineEdit>(args[i + 1]);
            if (!edit)
                Fail("no edit " + args[i + 1]);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromStdString(args[i + 2]));
            i += 2;
        } else if (args[i] == "--click" && i + 1 < args.size()) {
            auto* button = Find<QAbstractButton>(args[i + 1]);
            if (!button)
                Fail("no button " + args[i + 1]);
            QTest::mouseClick(button, Qt::LeftButton);
            ++i;
        } else if (args[i] == "--launch-async") {
            launchLater = true;
        } else if (args[i] == "--leave-boxes") {
            g_leaveBoxes = true;
        } else if (args[i] == "--slige") {
            QTimer::singleShot(0, [] {
                QWidget* options = QApplication::activeModalWidget();
                auto* ok = options && options->objectName() == QString::number(res::IDD_SLIGE_DIALOG)
                               ? options->findChild<QAbstractButton*>(QString::number(IDOK), Qt::FindDirectChildrenOnly)
                               : nullptr;
                if (!ok && options)
                    ok = options->findChild<QAbstractButton*>(QString::number(IDOK));
                if (!ok)
                    Fail("no SLIGE options dialog");
                QTest::mouseClick(ok, Qt::LeftButton);
            });
            gui::SendCommand(MainWindow(), res::ID_SLIGE_CREATE);
        } else if (args[i] == "--report" && i + 1 < args.size()) {
            auto* edit = Find<QLineEdit>(args[i + 1]);
            if (!edit)
                Fail("no edit " + args[i + 1]);
            Report("text " + args[i + 1] + " " + edit->text().toStdString());
            ++i;
        } else if (args[i] == "--report-application") {
            Report("style " + QApplication::style()->name().toStdString());
            Report("desktop " + QGuiApplication::desktopFileName().toStdString());
        } else if (args[i] == "--report-geometry" && i + 1 < args.size()) {
            auto* widget = Find<QWidget>(args[i + 1]);
            if (!widget)
                Fail("no widget " + args[i + 1]);
            const qreal ratio = widget->devicePixelRatioF();
            const QRect logical(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            const QRectF device(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio);
            Report("geometry " + std::to_string(device.x()) + " " + std::to_string(device.y()) + " " +
                   std::to_string(device.width()) + " " + std::to_string(device.height()) + " " +
                   widget->palette().color(QPalette::Dark).name().toStdString());
            ++i;
        } else {
            Fail("unknown step " + args[i]);
        }
    }
    Report("ready");
    if (launchLater) {
        // From the event loop, so that "ready" is out before the wait.
        QTimer::singleShot(0, [] {
            if (auto* button = Find<QPushButton>(std::to_string(IDOK)))
                QTest::mouseClick(button, Qt::LeftButton);
        });
    }
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Report("uid " + std::to_string(::geteuid()));
    AfxWinInit(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    WatchMessageBoxes();
    QTimer::singleShot(0, [args] { RunScript(args); });
    return AfxWinMain(argc, argv);
}

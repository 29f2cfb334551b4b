#include <QApplication>
#include <QSessionManager>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/qt/state.h"

namespace {
std::unique_ptr<QApplication> g_qapp;

QtMessageHandler g_previousHandler = nullptr;

// While the platform comes up, Qt's messages are held: when it finds no
// display they are replaced by one line that says so.
bool g_starting = false;
std::vector<std::pair<QtMsgType, std::string>> g_held;
bool g_displayLost = false;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// No platform plugin could start. Qt would abort (a core file); a missing
// X display (the X11 plugin says it could not connect) is the usual cause
// and is said in one line, anything else in Qt's own words, and the program
// ends with a plain error status.
[[noreturn]] void PlatformFailed(const QString& fatal) {
    bool noDisplay = false;
    for (const auto& [type, text] : g_held)
        noDisplay = noDisplay || text.find("could not connect to display") != std::string::npos;
    if (noDisplay) {
        const char* display = std::getenv("DISPLAY");
        const std::string which = display && *display ? std::string("nothing answered at DISPLAY=") + display
                                                      : std::string("DISPLAY is not set");
        std::fprintf(stderr,
                     "cvfrontend: no display could be opened (%s); start it in a desktop session, or on a "
                     "virtual display: xvfb-run -a cvfrontend\n",
                     which.c_str());
    } else {
        for (const auto& [type, text] : g_held)
            std::fprintf(stderr, "%s\n", text.c_str());
        std::fprintf(stderr, "%s\n", fatal.toLocal8Bit().constData());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// True once the connection to the X server has broken; false on any other
// platform.
bool XConnectionBroken() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) != 0;
}

// The X server went away (a logout, a crashed or ended server, a closed
// remote session). Qt reports it and then calls exit(1), which would run the
// static destructors, the application object's among them, under the dialog
// that is still running. The session ends here instead, as a logout does:
// the main window saves now, and the program ends without unwinding a stack
// that waits on a display that no longer exists.
[[noreturn]] void DisplayLost() {
    g_displayLost = true;
    if (CWnd* main = AfxGetThread()->GetMainWnd())
        main->OnEndSession(TRUE);
    std::fprintf(stderr, "cvfrontend: the connection to the display was lost; the session ended and the settings "
                         "were saved\n");
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_starting) {
        if (type == QtFatalMsg)
            PlatformFailed(message);
        g_held.emplace_back(type, message.toLocal8Bit().toStdString());
        return;
    }
    PassOn(type, context, message);
    // Qt says so before it ends the program; only the main thread's report
    // is acted on, as the windows belong to it.
    if (!g_displayLost && QThread::currentThread() == qApp->thread() && XConnectionBroken())
        DisplayLost();
}

// The style the user asked Qt for: the last -style (or --style, -style=,
// --style=) on the command line, else QT_STYLE_OVERRIDE. Read before Qt
// takes the option out of the arguments.
QString RequestedStyle(int argc, char** argv) {
    QString requested;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--", 2) == 0)
            ++arg;
        if (std::strcmp(arg, "-style") == 0 && i + 1 < argc)
            requested = QString::fromLocal8Bit(argv[++i]);
        else if (std::strncmp(arg, "-style=", 7) == 0)
            requested = QString::fromLocal8Bit(arg + 7);
    }
    if (requested.isEmpty())
        requested = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    return requested;
}

// The desktop's session manager asks programs to keep their data before a
// logout, which may still be cancelled: the settings are saved, and the
// program runs on until the session really ends.
void OnCommitDataRequest(QSessionManager&) {
    if (CWnd* main = AfxGetThread()->GetMainWnd())
        main->OnEndSession(TRUE);
}

} // namespace

void AfxWinInit(int& argc, char** argv) {
    if (QApplication::instance())
        return;
    const QString requested = RequestedStyle(argc, argv);
    g_previousHandler = qInstallMessageHandler(OnMessage);
    g_starting = true;
    g_qapp = std::make_unique<QApplication>(argc, argv);
    g_starting = false;
    const QMessageLogContext none;
    for (const auto& [type, text] : g_held)
        PassOn(type, none, QString::fromLocal8Bit(text.c_str()));
    g_held.clear();
    // Fusion unless the user chose a style Qt has; a name Qt does not know
    // leaves the default.
    if (requested.isEmpty() || QApplication::style()->name().compare(requested, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    // No display name: Qt would append it to every window title, and a
    // window's title is its template's caption and nothing else.
    QApplication::setApplicationName("cvfrontend");
    // The menu entry's name, which desktops match windows with (the Wayland
    // app id); on X11 the window's class is the application's name, the
    // entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral(CVF_DESKTOP_ID));
    QObject::connect(g_qapp.get(), &QGuiApplication::commitDataRequest, g_qapp.get(), OnCommitDataRequest,
                     Qt::DirectConnection);
}

void AfxWinTerm() {
    gui::ReleaseIcons();
    g_qapp.reset();
    qInstallMessageHandler(g_previousHandler);
}

int gui::RunMessageLoop() { return QApplication::exec(); }

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <cstring>
#include <memory>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/qt/state.h"

namespace {
std::unique_ptr<QApplication> g_qapp;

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
} // namespace

void AfxWinInit(int& argc, char** argv) {
    if (QApplication::instance())
        return;
    const QString requested = RequestedStyle(argc, argv);
    g_qapp = std::make_unique<QApplication>(argc, argv);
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
}

void AfxWinTerm() {
    gui::ReleaseIcons();
    g_qapp.reset();
}

int gui::RunMessageLoop() { return QApplication::exec(); }

#include <QApplication>
#include <QStyleFactory>

#include <memory>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/qt/state.h"

namespace {
std::unique_ptr<QApplication> g_qapp;
} // namespace

void AfxWinInit(int& argc, char** argv) {
    if (QApplication::instance())
        return;
    g_qapp = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // No display name: Qt would append it to every window title, and a
    // window's title is its template's caption and nothing else.
    QApplication::setApplicationName("cvfrontend");
}

void AfxWinTerm() {
    gui::ReleaseIcons();
    g_qapp.reset();
}

int gui::RunMessageLoop() { return QApplication::exec(); }

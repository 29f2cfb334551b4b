#include <QApplication>
#include <QStyleFactory>

#include <memory>

#include "gui/app.h"
#include "gui/backend.h"

namespace {
std::unique_ptr<QApplication> g_qapp;
} // namespace

void AfxWinInit(int& argc, char** argv) {
    if (QApplication::instance())
        return;
    g_qapp = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setApplicationName("cvfrontend");
    QApplication::setApplicationDisplayName("Corvane Frontend");
}

void AfxWinTerm() { g_qapp.reset(); }

int gui::RunMessageLoop() { return QApplication::exec(); }

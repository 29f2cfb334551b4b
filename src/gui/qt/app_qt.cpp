#include <QApplication>
#include <QStyleFactory>

#include <memory>

#include "gui/app.h"
#include "gui/qt/state.h"

namespace {
CWinApp* g_app = nullptr;
std::unique_ptr<QApplication> g_qapp;
} // namespace

CWinApp::CWinApp(const char* lpszAppName) : m_pszAppName(lpszAppName) { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

CWinApp* AfxGetApp() { return g_app; }

CWinThread* AfxGetThread() {
    static CWinThread standalone;
    return g_app ? static_cast<CWinThread*>(g_app) : &standalone;
}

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

int AfxWinMain(int argc, char** argv) {
    AfxWinInit(argc, argv);
    CWinApp* app = AfxGetApp();
    int code = 1;
    if (app) {
        // InitInstance runs the whole program (its main dialog) and returns
        // FALSE so that no message loop of the framework's own follows.
        code = app->InitInstance() ? QApplication::exec() : 0;
    }
    AfxWinTerm();
    return code;
}

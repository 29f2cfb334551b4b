// The application object and the program's entry, apart from the platform.
#include "gui/app.h"

#include "gui/backend.h"

namespace {
CWinApp* g_app = nullptr;
}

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

int AfxWinMain(int argc, char** argv) {
    AfxWinInit(argc, argv);
    CWinApp* app = AfxGetApp();
    int code = 1;
    if (app) {
        // InitInstance runs the whole program (its main dialog) and returns
        // FALSE so that no message loop of the framework's own follows.
        code = app->InitInstance() ? gui::RunMessageLoop() : 0;
    }
    AfxWinTerm();
    return code;
}

#include "app/frontend_app.h"

#include "app/frontend_dlg.h"
#include "os/session.h"

BOOL CFrontendApp::InitInstance() {
    Enable3dControls();
    // A logout, `kill` or Ctrl+C ends the dialog as its close box does, so
    // that what was typed is saved.
    AfxEndSessionWhen(os::SessionEndHandle());
    CFrontendDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // Ends the program at once instead of entering a loop of the framework's.
    return FALSE;
}

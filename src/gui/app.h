// The application object and its thread.
#pragma once

#include <cstdint>

#include "gui/wnd.h"

class CWinThread {
public:
    virtual ~CWinThread() = default;
    CWnd* GetMainWnd() const { return m_pMainWnd; }
    CWnd* m_pMainWnd = nullptr;
};

// An icon resource, loaded once and kept for the life of the program; null
// when the program has none with that number. The same as the application's
// LoadIcon, and usable without an application object (the tests).
HICON AfxLoadIcon(UINT nIDResource);

class CWinApp : public CWinThread {
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;
    virtual BOOL InitInstance();
    void Enable3dControls() {} // kept for InitInstance; does nothing, every desktop here draws 3D
    HICON LoadIcon(UINT nIDResource) const { return AfxLoadIcon(nIDResource); }

    const char* m_pszAppName;
};

CWinApp* AfxGetApp();
// The application object, or a thread of the layer's own when there is none
// (the tests run dialogs without an application object).
CWinThread* AfxGetThread();

// Brings up the windowing platform once (idempotent).
void AfxWinInit(int& argc, char** argv);
// Takes the windowing platform down again, before static destruction begins.
void AfxWinTerm();
// AfxWinInit, then the application's InitInstance; returns the exit code.
int AfxWinMain(int argc, char** argv);

// The end of the session, as the desktop announces it: once the handle (from
// os::SessionEndHandle) is readable, the main window ends as its close box
// ends it, after the windows open over it are cancelled. While a child is
// waited for, it takes effect when the wait ends. Needs AfxWinInit first.
void AfxEndSessionWhen(std::intptr_t handle);

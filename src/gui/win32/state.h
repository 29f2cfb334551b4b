// The Win32 backend's records of live windows and menus, and the small
// owners of the handles it uses. Only the backend and its tests include this
// header.
#pragma once

#if !defined(_WIN32)
#error "gui/win32 is the Windows backend"
#endif

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "gui/backend.h"
#include "gui/menu.h"
#include "gui/wnd.h"
#include "res/templates.h"

namespace gui {

struct MenuState {
    HMENU menu = nullptr;
    PopupMenus popups;
};

struct WindowState : WindowRecord {
    ~WindowState() override; // the window's messages no longer reach the CWnd
    HWND hwnd = nullptr;
    bool modal = false;
    bool initialising = false; // in WM_INITDIALOG
    // Controls found by number: GetDlgItem asks the server for the list of
    // children each time under Wine.
    std::map<int, HWND> controls;
    std::unique_ptr<MenuState> menuState;
    // The system menu as GetSystemMenu hands it out.
    std::unique_ptr<MenuState> sysMenuState;
};

struct PaintState {
    HWND hwnd = nullptr;
    PAINTSTRUCT paint{};
};

// A menu handle owned until a window takes it over.
class UniqueMenu {
public:
    explicit UniqueMenu(HMENU menu) : m_menu(menu) {}
    ~UniqueMenu() {
        if (m_menu)
            DestroyMenu(m_menu);
    }
    UniqueMenu(const UniqueMenu&) = delete;
    UniqueMenu& operator=(const UniqueMenu&) = delete;
    HMENU Get() const { return m_menu; }
    HMENU Release() {
        HMENU menu = m_menu;
        m_menu = nullptr;
        return menu;
    }

private:
    HMENU m_menu;
};

// A GDI object selected into a device context; the old one is put back.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(SelectObject(dc, object)) {}
    ~ScopedSelectObject() { SelectObject(m_dc, m_old); }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// The window of a CWnd, or nullptr.
HWND HandleOf(const CWnd& wnd);
// The CWnd a window handle belongs to, or nullptr.
CWnd* WndFromHandle(HWND hwnd);
// A control of the window's template by its number; a number the window
// lacks aborts with a message naming it.
HWND ControlOf(const CWnd& wnd, int id);

// Ties a window handle to its CWnd and routes its messages to the CWnd's
// handlers; undone when the window goes.
void BindHandle(CWnd& wnd, HWND hwnd);

// The in-memory dialog template (DLGTEMPLATE and its items) for tpl: the
// template's styles, font and controls in template order.
std::vector<WORD> BuildDialogTemplate(const res::DialogTemplate& tpl);

// The menu bar of a menu table, or nullptr.
HMENU BuildMenuBar(const res::MenuTemplate& menu);

// WM_ENDSESSION: when the session ends, the main window ends with it.
void EndSession(CWnd& wnd, bool ending);

// A close request of a top-level window of ours during a wait (WM_CLOSE,
// SC_CLOSE, a press on its close box, Alt+F4): CloseAfterWait.
void CloseRequestedDuringWait(HWND hwnd);

// The busy cursor, which every window of ours shows while a child is waited
// for (WM_SETCURSOR).
void SetBusyCursor();

// After a wait, the launching window's first loss of the activation (the
// child's window taking it) posts ReclaimMessage to it; that message takes
// the activation back when no window holds it (and then looks at the next
// loss too), or watches the holder and takes it back when that one ends.
void OnDeactivateApp(HWND hwnd);
UINT ReclaimMessage();
void ReclaimActivation(HWND hwnd, LPARAM lParam);

// Hands a message to the PreTranslateMessage of its top-level window's CWnd;
// true when that handled it.
bool PreTranslate(MSG& msg);
// While one lives, the dialog manager's modal loops hand their messages to
// PreTranslate first (a message filter hook of the thread).
class ScopedPreTranslateHook {
public:
    ScopedPreTranslateHook();
    ~ScopedPreTranslateHook();
    ScopedPreTranslateHook(const ScopedPreTranslateHook&) = delete;
    ScopedPreTranslateHook& operator=(const ScopedPreTranslateHook&) = delete;
};

// Registers the common controls (the tab control) once.
void EnsureCommonControls();

} // namespace gui

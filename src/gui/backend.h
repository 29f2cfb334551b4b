// The contract between the portable part of the class-library layer and a
// window backend (gui/qt on Linux, gui/win32 on Windows, gui/none without a
// desktop), grouped by primitive. A backend defines what each group lists as
// "supplied": the free functions declared here and the members of the public
// classes named in the comments; everything else is portable code. Only the
// layer and its tests include this header.
#pragma once

#include <map>
#include <memory>

#include "gui/wnd.h"
#include "res/styles.h"

class CMenu;

namespace res {
struct DialogTemplate;
}

namespace gui {

// --- The window record ---------------------------------------------------
//
// Opaque types each backend defines: WindowState (derived from WindowRecord),
// MenuState (holding a PopupMenus), and outside Windows the handle HICON__;
// one that paints also PaintState and HDC__.
//
// Portable: CWnd::CWnd, ~CWnd, AttachState, DetachState, GetMenu.
// Supplied: CWnd::IsWindow, DestroyWindow, ShowWindow, EnableWindow,
// IsWindowEnabled, IsWindowVisible, GetWindowText, SetWindowText.

// What every backend keeps of a live window. The backend's WindowState
// derives from it; its destructor lets the native window go from the CWnd.
struct WindowRecord {
    virtual ~WindowRecord() = default;
    CWnd* owner = nullptr;
    bool ownsWindow = false; // false for a control bound with DDX_Control
    const res::DialogTemplate* tpl = nullptr;
    std::unique_ptr<CMenu> menu;    // the menu bar as GetMenu hands it out
    std::unique_ptr<CMenu> sysMenu; // the system menu as GetSystemMenu does
};

// Gives wnd a new record of its window, made from tpl (nullptr for a bound
// control); ownsWindow says whether the native window goes with the CWnd.
// Instantiated by the backend, where its WindowState is complete.
template <class State = WindowState> State& AttachNewState(CWnd& wnd, const res::DialogTemplate* tpl, bool ownsWindow) {
    auto state = std::make_unique<State>();
    state->owner = &wnd;
    state->ownsWindow = ownsWindow;
    state->tpl = tpl;
    State& attached = *state;
    wnd.AttachState(std::move(state));
    return attached;
}

// Supplied: a CWnd goes while its window is alive. A window it owns is
// destroyed as the platform's class destroys it (the derived class's
// handlers are gone by then); a bound control is only let go.
void ReleaseWindow(CWnd& wnd);

// The template a window was made from, or nullptr for none.
inline const res::DialogTemplate* TemplateOf(const CWnd& wnd) {
    return wnd.State<WindowRecord>() ? wnd.State<WindowRecord>()->tpl : nullptr;
}

// --- Texts and check states of a template's controls ----------------------
//
// Supplied: CWnd::GetDlgItemText, SetDlgItemText, IsDlgButtonChecked,
// CheckDlgButton (setting raises no notification), MessageBox, Default.

// Gives a control of the window the focus and selects an edit's text, as the
// data exchange does with a value it refused.
void GotoControl(CWnd& wnd, int id);

// Binds control to the existing control id of dialog, which keeps owning the
// window (DDX_Control).
void AttachControl(CWnd& control, const CWnd& dialog, int id);

// --- Dialogs ---------------------------------------------------------------
//
// Portable: the constructors, Create, OnInitDialog, OnOK, OnCancel, OnCommand
// and the data exchange (gui/dialog.cpp).
// Supplied: CDialog::CreateFromTemplate (the window made from its template,
// a child template inside its parent, then OnInitDialog), DoModal, EndDialog.

// --- Menus -----------------------------------------------------------------
//
// Portable: the objects GetSubMenu hands out (PopupMenus).
// Supplied: CWnd::GetSystemMenu; CMenu::GetMenuItemCount, GetMenuItemID,
// GetMenuString, GetSubMenu (finding the popup), AppendSeparator,
// AppendItem, TrackPopupMenu.

// The CMenu objects of a menu's popups, one per popup and made at its first
// GetSubMenu, living as long as the menu's MenuState that holds this.
class PopupMenus {
public:
    // The object for popup (the backend's own handle of it); make() returns
    // the popup's new std::unique_ptr<MenuState> the first time.
    template <class Make> CMenu* Of(const void* popup, Make make);

private:
    struct Popup {
        std::shared_ptr<void> state; // the backend's MenuState
        std::unique_ptr<CMenu> menu;
    };
    std::map<const void*, Popup> m_popups;
};

// --- Tab control -----------------------------------------------------------
//
// Supplied: CTabCtrl::GetItemCount, InsertItem, GetCurSel, SetCurSel.

// --- Open dialog -----------------------------------------------------------
//
// Portable: CFileDialog::CFileDialog, where it starts, FolderOfPath
// (gui/filedialog.cpp).
// Supplied: CFileDialog::DoModal (which ends with EndIn).

// Whether path names an existing folder.
bool IsFolder(const char* path);

// --- Window chrome ---------------------------------------------------------
//
// Supplied: AfxLoadIcon; CWnd::SendMessage, IsIconic, GetClientRect;
// CPaintDC::CPaintDC, ~CPaintDC, DrawIcon; GetSystemMetrics (outside
// Windows).

// --- Keys ------------------------------------------------------------------
//
// Supplied: CWnd::GotoFirstDlgTabItem; GetKeyState (outside Windows). A
// backend hands the keys of a top-level window to PreTranslateMessage first.

// --- The wait for a child --------------------------------------------------
//
// Supplied: WaitWhileResponsive (gui/wait.h), inside a WaitScope, which
// hands a close request that comes meanwhile to CloseAfterWait.

// Asks a window to close as its close box does, once the handler running now
// has returned.
void PostClose(CWnd& wnd);

// A close request of a window (its close box, Alt+F4, the window manager's,
// WM_CLOSE from another program) during a wait: the window keeps at once
// what it keeps at the end of the session (OnEndSession), since whoever asked
// may end the program if it does not go, and it is asked again, through
// PostClose, when the wait is over. Portable.
void CloseAfterWait(CWnd& wnd);

// True while a child is waited for (WaitWhileResponsive): commands that
// arrive meanwhile, by input or posted (a desktop's global menu, an
// accessibility action), are dropped.
bool IsWaitingForChild();

// Marks a wait for a child for as long as it lives; the end of the outermost
// hands on the close requests it kept.
class WaitScope {
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

// --- The end of the session ------------------------------------------------
//
// Supplied: AfxEndSessionWhen (gui/app.h).

// --- The application's loop ------------------------------------------------
//
// Portable: CWinApp, AfxGetApp, AfxGetThread, AfxWinMain (gui/app.cpp).
// Supplied: AfxWinInit, AfxWinTerm.

// The framework's own message loop, for an InitInstance that returns TRUE;
// returns the program's exit code.
int RunMessageLoop();

// --- Helpers for every backend (gui/backend.cpp) ---------------------------

// A programming error: prints the message and aborts.
[[noreturn]] void Fatal(const char* format, ...);

// A control looked up by a number the window's template lacks, or in a window
// that does not exist: a programming error, reported with both numbers.
[[noreturn]] void NoSuchControl(const CWnd& wnd, int id);

// True when style has every bit of bits.
inline bool HasStyle(res::Style style, res::Style bits) { return (style & bits) == bits; }

// The window a new top-level window of self belongs to: the parent it was
// given, else the application's main window; never self.
CWnd* OwnerWindow(CWnd* parent, const CWnd* self = nullptr);

} // namespace gui

#include "gui/menu.h"

template <class Make> CMenu* gui::PopupMenus::Of(const void* popup, Make make) {
    Popup& entry = m_popups[popup];
    if (!entry.menu) {
        auto state = make();
        entry.menu = std::make_unique<CMenu>(state.get());
        entry.state = std::move(state);
    }
    return entry.menu.get();
}

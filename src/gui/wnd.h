// CWnd: a window of the class-library layer. It holds its widget the way a
// window handle is held: nothing until the window is created or attached, and
// nothing again once the window is gone, whoever destroyed it.
#pragma once

#include <memory>

#include "base/cstring.h"
#include "gui/types.h"

class CDataExchange;
class CMenu;

namespace gui {
struct WindowRecord; // what every backend keeps of a live window (gui/backend.h)
struct WindowState;  // the backend's record, a WindowRecord
} // namespace gui

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // True while the window exists.
    bool IsWindow() const;

    BOOL ShowWindow(int nCmdShow);
    // Sends OnEnable when the window's own enabled state changes. Returns
    // whether the window was disabled before, as the platform does.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;

    // Destroys the window: OnDestroy of this window first, then of its
    // children's windows, while every widget still exists; then the widgets.
    virtual BOOL DestroyWindow();

    CString GetWindowText() const;
    void SetWindowText(const char* text);

    // The text and the number of a control of this window's template.
    CString GetDlgItemText(int nID) const;
    void SetDlgItemText(int nID, const char* text);
    // The state of a check box or radio button of the template: 1 checked,
    // 0 clear. Setting it raises no notification.
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);

    // Transfers between the fields and the controls: TRUE takes the controls
    // into the fields, FALSE shows the fields (raising no change
    // notifications). FALSE when an exchange refused a value.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // A warning or information box owned by this window; returns the button.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

    // The window's menu bar, or nullptr.
    CMenu* GetMenu() const;
    // The system menu in use, or nullptr for a window without one. The desktop
    // gives a program no system menu: what is appended appears in a last
    // popup of the menu bar, "&Help", with its commands going to
    // OnSysCommand; a window without a menu bar has none. bRevert drops what
    // was appended and returns nullptr.
    CMenu* GetSystemMenu(BOOL bRevert);

    // Handles WM_SYSCOMMAND, WM_SETICON, WM_ICONERASEBKGND and
    // WM_QUERYDRAGICON at once, as their handlers would; 0 for others.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // True while the window is minimised.
    BOOL IsIconic() const;
    // The client area, at 0,0.
    void GetClientRect(CRect* lpRect) const;

    // A key on its way to a control of this top-level window, before the
    // dialog manager's own keys (Tab, Enter, Escape) see it; TRUE when it was
    // handled and goes no further.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Gives the focus to the first tab stop among this window's controls,
    // as the dialog manager's Tab would on entering it. FALSE when there is
    // none.
    BOOL GotoFirstDlgTabItem();

    // Message handlers. Commands come from buttons (BN_CLICKED) and menus;
    // TRUE when handled.
    virtual BOOL OnCommand(UINT nID);
    // A control notification sent to the control's parent.
    virtual BOOL OnNotify(NMHDR* pNMHDR, LRESULT* pResult);
    // A notification reflected back to the control that sent it; FALSE lets
    // the parent see it too.
    virtual BOOL OnNotifyReflect(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnDestroy();
    virtual void OnEnable(BOOL bEnable);
    // point is in screen coordinates.
    virtual void OnContextMenu(CWnd* pWnd, CPoint point);
    // A system command: the close box (SC_CLOSE) and the entries appended to
    // the system menu. Default() carries out the standard ones.
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    // Painting of a top-level window; Default() leaves it to the widgets.
    virtual void OnPaint();
    virtual HCURSOR OnQueryDragIcon();
    // The session ends, or the window is asked to close, while a child is
    // waited for: the window cannot end before the wait does, so it keeps
    // what must outlive a killed process.
    virtual void OnEndSession(BOOL bEnding);

    // The platform's own handling of the message being processed: a standard
    // system command is carried out (close, minimise, maximise, restore);
    // for every other message the widgets have done it already.
    LRESULT Default();

    // The record of the window, as the backend made it: the layer's own use.
    template <class Record = gui::WindowState> Record* State() const { return static_cast<Record*>(m_pState.get()); }
    void AttachState(std::unique_ptr<gui::WindowRecord> state);
    void DetachState();

protected:
    std::unique_ptr<gui::WindowRecord> m_pState;
};

// Show or enable a window through a pointer that may be null; a null window
// has no effect, as a null handle has none.
BOOL ShowWindow(CWnd* pWnd, int nCmdShow);
BOOL EnableWindow(CWnd* pWnd, BOOL bEnable);

#if !defined(_WIN32)
// The size of the desktop's icons (SM_CXICON, SM_CYICON); 0 for other indices.
// On Windows it is the platform's own.
int GetSystemMetrics(int nIndex);
// The state of a key as the message being processed saw it: the high bit
// set while it is down (VK_SHIFT, VK_CONTROL).
short GetKeyState(int nVirtKey);
#endif

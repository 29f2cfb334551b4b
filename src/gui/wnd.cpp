// The parts of CWnd that do not depend on the windowing platform: its record
// of the window, the data exchange's entry and the default handlers.
#include "gui/wnd.h"

#include <utility>

#include "gui/backend.h"
#include "gui/dialog.h"
#include "gui/menu.h"

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // The platform's class destroys a window still alive when its object
    // goes; the handlers of a derived class are gone by now.
    if (m_pState)
        gui::ReleaseWindow(*this);
    DetachState();
}

void CWnd::AttachState(std::unique_ptr<gui::WindowRecord> state) {
    DetachState();
    m_pState = std::move(state);
}

void CWnd::DetachState() { m_pState.reset(); }

CMenu* CWnd::GetMenu() const { return m_pState ? m_pState->menu.get() : nullptr; }

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    if (!IsWindow())
        return FALSE;
    // DoDataExchange returns nothing, so a refused value comes back through m_bFailed of this one
    // exchange object.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
BOOL CWnd::OnCommand(UINT) { return FALSE; }
BOOL CWnd::OnNotify(NMHDR*, LRESULT*) { return FALSE; }
BOOL CWnd::OnNotifyReflect(NMHDR*, LRESULT*) { return FALSE; }
void CWnd::OnDestroy() {}
void CWnd::OnEnable(BOOL) {}
void CWnd::OnContextMenu(CWnd*, CPoint) {}
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return nullptr; }
void CWnd::OnEndSession(BOOL) {}

BOOL ShowWindow(CWnd* pWnd, int nCmdShow) { return pWnd ? pWnd->ShowWindow(nCmdShow) : FALSE; }
BOOL EnableWindow(CWnd* pWnd, BOOL bEnable) { return pWnd ? pWnd->EnableWindow(bEnable) : FALSE; }

#include "pages/page_tab_ctrl.h"

BOOL CWndGroup::ShowAll(int nCmdShow) {
    for (CWnd* wnd : m_list)
        ShowWindow(wnd, nCmdShow);
    return TRUE;
}

BOOL CWndGroup::EnableAll(BOOL bEnable) {
    for (CWnd* wnd : m_list)
        EnableWindow(wnd, bEnable);
    return TRUE;
}

CWndGroupMap::~CWndGroupMap() { DeleteAllGroups(); }

BOOL CWndGroupMap::AddWindow(int nIndex, CWnd* pWnd) {
    CWndGroup*& group = (*this)[nIndex];
    if (!group)
        group = new CWndGroup;
    group->m_list.push_back(pWnd);
    ShowWindow(pWnd, SW_HIDE);
    return TRUE;
}

BOOL CWndGroupMap::ShowGroup(int nIndex, int nCmdShow) {
    const auto found = find(nIndex);
    if (found == end() || !found->second)
        return FALSE;
    return found->second->ShowAll(nCmdShow);
}

BOOL CWndGroupMap::EnableGroup(int nIndex, BOOL bEnable) {
    const auto found = find(nIndex);
    if (found == end() || !found->second)
        return FALSE;
    return found->second->EnableAll(bEnable);
}

void CWndGroupMap::DeleteAllGroups() {
    for (auto& entry : *this)
        delete entry.second;
    clear();
}

CPageTabCtrl::CPageTabCtrl() : m_nCurrentTab(-1) {}

BOOL CPageTabCtrl::AttachWindow(CWnd* pWnd, int nIndex) {
    if (!(nIndex < GetItemCount()))
        return FALSE;
    m_mapGroups.AddWindow(nIndex, pWnd);
    return TRUE;
}

int CPageTabCtrl::SelectTab(int nIndex) {
    const int result = SetCurSel(nIndex);
    NMHDR header;
    LRESULT discarded = 0;
    OnSelchange(&header, &discarded);
    return result;
}

BOOL CPageTabCtrl::OnNotifyReflect(NMHDR* pNMHDR, LRESULT* pResult) {
    if (pNMHDR->code == TCN_SELCHANGE)
        return OnSelchange(pNMHDR, pResult);
    return CTabCtrl::OnNotifyReflect(pNMHDR, pResult);
}

BOOL CPageTabCtrl::OnSelchange(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    // The new index is always the control's own selection, so a click and
    // SelectTab take the same path. Hiding comes before showing.
    const int selected = GetCurSel();
    m_mapGroups.ShowGroup(m_nCurrentTab, SW_HIDE);
    m_mapGroups.ShowGroup(selected, SW_SHOW);
    m_nCurrentTab = selected;
    *pResult = 0;
    return FALSE;
}

void CPageTabCtrl::OnDestroy() {
    CTabCtrl::OnDestroy();
    m_mapGroups.DeleteAllGroups();
}

int CPageTabCtrl::OnCreate(void* /*lpCreateStruct*/) {
    m_nCurrentTab = -1;
    return 0;
}

void CPageTabCtrl::OnEnable(BOOL bEnable) {
    Default();
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        m_mapGroups.EnableGroup(i, bEnable);
}

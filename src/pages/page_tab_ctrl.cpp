/*
 * Switches groups of windows as the selected tab changes. Windows join a tab's group through
 * AttachWindow and start hidden; a click or SelectTab then leads to OnSelchange, which hides the
 * group of m_nCurrentTab and shows that of the new selection. The groups hold plain pointers, so
 * an attached window must stay valid while its group is in use.
 */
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

// The first window of a tab creates its group. A window added to the tab already on display stays
// hidden until that tab is selected again, so select after attaching.
BOOL CWndGroupMap::AddWindow(int nIndex, CWnd* pWnd) {
    std::unique_ptr<CWndGroup>& group = m_groups[nIndex];
    if (!group)
        group = std::make_unique<CWndGroup>();
    group->m_list.push_back(pWnd);
    ShowWindow(pWnd, SW_HIDE);
    return TRUE;
}

CWndGroup* CWndGroupMap::Lookup(int nIndex) const {
    const auto found = m_groups.find(nIndex);
    return found == m_groups.end() ? nullptr : found->second.get();
}

BOOL CWndGroupMap::ShowGroup(int nIndex, int nCmdShow) {
    CWndGroup* group = Lookup(nIndex);
    return group ? group->ShowAll(nCmdShow) : FALSE;
}

BOOL CWndGroupMap::EnableGroup(int nIndex, BOOL bEnable) {
    CWndGroup* group = Lookup(nIndex);
    return group ? group->EnableAll(bEnable) : FALSE;
}

CPageTabCtrl::CPageTabCtrl() : m_nCurrentTab(-1) {}

CWnd* CPageTabCtrl::FirstWindowOf(int nIndex) const {
    const CWndGroup* group = m_mapGroups.Lookup(nIndex);
    return group && !group->m_list.empty() ? group->m_list.front() : nullptr;
}

BOOL CPageTabCtrl::AttachWindow(CWnd* pWnd, int nIndex) {
    if (!(nIndex < GetItemCount()))
        return FALSE;
    m_mapGroups.AddWindow(nIndex, pWnd);
    return TRUE;
}

// SetCurSel sends no TCN_SELCHANGE, so the handler is called directly. It ignores the header,
// which is why that can stay unfilled.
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
    // Before the first selection m_nCurrentTab is -1, which has no group, so nothing is hidden.
    // Going from tab 0 to tab 2 hides group 0, then shows group 2.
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

// Default lets the control handle the message itself; tabs without a group are passed over.
void CPageTabCtrl::OnEnable(BOOL bEnable) {
    Default();
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        m_mapGroups.EnableGroup(i, bEnable);
}

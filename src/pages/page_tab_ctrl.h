// The tab control of the main dialog. It draws no page itself: each tab owns
// a group of windows, shown while the tab is selected and hidden otherwise,
// and the control passes its enabled state on to every window of every group.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "gui/tabctrl.h"

// The windows of one tab, in the order they were attached. A group never owns
// its windows: deleting it only empties the list.
class CWndGroup {
public:
    CWndGroup() = default;
    ~CWndGroup() { m_list.clear(); }

    BOOL ShowAll(int nCmdShow);
    BOOL EnableAll(BOOL bEnable);

    std::list<CWnd*> m_list;
};

// Groups keyed by tab index; owns the groups.
class CWndGroupMap {
public:
    BOOL AddWindow(int nIndex, CWnd* pWnd);
    BOOL ShowGroup(int nIndex, int nCmdShow);
    BOOL EnableGroup(int nIndex, BOOL bEnable);
    // Deletes every group without touching the windows they list, which may
    // already be gone.
    void DeleteAllGroups() { m_groups.clear(); }

    // The group of a tab, or nullptr when it has none.
    CWndGroup* Lookup(int nIndex) const;
    // Only the tests ask these: how many tabs have a group.
    std::size_t GetCount() const { return m_groups.size(); }
    bool IsEmpty() const { return m_groups.empty(); }

private:
    std::unordered_map<int, std::unique_ptr<CWndGroup>> m_groups;
};

class CPageTabCtrl : public CTabCtrl {
public:
    CPageTabCtrl();
    ~CPageTabCtrl() override = default;

    // FALSE, and nothing else, when the tab does not exist (nIndex not less
    // than the item count); otherwise the window joins the tab's group and
    // is hidden.
    virtual BOOL AttachWindow(CWnd* pWnd, int nIndex);
    // Selects a tab and shows its group, on the same path as a click.
    // Returns the tab selected before, or -1 when the index was refused.
    virtual int SelectTab(int nIndex);
    // The window attached first to a tab, or nullptr when it has none.
    CWnd* FirstWindowOf(int nIndex) const;

    BOOL OnNotifyReflect(NMHDR* pNMHDR, LRESULT* pResult) override;
    BOOL OnSelchange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy() override;
    void OnEnable(BOOL bEnable) override;

    int m_nCurrentTab;
    CWndGroupMap m_mapGroups;
};

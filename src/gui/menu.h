// Menus: the menu bar of a window, its popups, and a popup shown at a point.
#pragma once

#include "base/cstring.h"
#include "gui/wnd.h"

namespace gui {
struct MenuState;
}

class CMenu {
public:
    explicit CMenu(gui::MenuState* state) : m_pState(state) {}

    int GetMenuItemCount() const;
    // The command of an item, 0 for a separator, -1 for a popup or none.
    int GetMenuItemID(int nPos) const;
    CString GetMenuString(int nPos) const;
    // The popup at a position, or nullptr. The object lives with the menu.
    CMenu* GetSubMenu(int nPos) const;
    BOOL AppendSeparator();
    BOOL AppendItem(UINT nID, const char* text);

    // Shows this popup at a screen point; the chosen command goes to pOwner.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pOwner, const CRect* lpRect = nullptr);

    gui::MenuState* State() const { return m_pState; }

private:
    gui::MenuState* m_pState;
};

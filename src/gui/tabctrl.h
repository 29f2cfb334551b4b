// The tab control: a row of tabs over a framed display area.
#pragma once

#include "gui/wnd.h"

class CTabCtrl : public CWnd {
public:
    int GetItemCount() const;
    // Inserts a text item; returns its index, or -1.
    int InsertItem(int nItem, const char* text);
    int GetCurSel() const;
    // Selects an item without raising a notification. Returns the item
    // selected before, or -1 when the index was refused.
    int SetCurSel(int nItem);
};

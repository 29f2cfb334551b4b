// The tab control over SysTabControl32 and its TCM_ messages.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "gui/tabctrl.h"
#include "gui/win32/state.h"

namespace {
LRESULT Send(const CTabCtrl& ctrl, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, LRESULT none = -1) {
    HWND hwnd = gui::HandleOf(ctrl);
    return hwnd ? SendMessageA(hwnd, message, wParam, lParam) : none;
}
} // namespace

int CTabCtrl::GetItemCount() const { return static_cast<int>(Send(*this, TCM_GETITEMCOUNT, 0, 0, 0)); }

int CTabCtrl::InsertItem(int nItem, const char* text) {
    std::string label = text ? text : "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = label.data();
    return static_cast<int>(Send(*this, TCM_INSERTITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

int CTabCtrl::GetCurSel() const { return static_cast<int>(Send(*this, TCM_GETCURSEL)); }

// The control raises no notification for a selection made this way.
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(Send(*this, TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }

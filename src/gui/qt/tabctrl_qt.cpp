/*
 * Forwards tab control calls to the Qt widget behind the window, looked up afresh on each call.
 */
#include "gui/qt/state.h"
#include "gui/qt/widgets.h"
#include "gui/tabctrl.h"

namespace {
// The cast gives null for a widget of another class, so each caller tests the result.
gui::TabControl* TabOf(const CTabCtrl& ctrl) { return qobject_cast<gui::TabControl*>(gui::WidgetOf(ctrl)); }
} // namespace

int CTabCtrl::GetItemCount() const {
    auto* tab = TabOf(*this);
    return tab ? tab->count() : 0;
}

int CTabCtrl::InsertItem(int nItem, const char* text) {
    auto* tab = TabOf(*this);
    // Null text is inserted as an empty label.
    return tab ? tab->InsertItem(nItem, QString::fromUtf8(text ? text : "")) : -1;
}

int CTabCtrl::GetCurSel() const {
    auto* tab = TabOf(*this);
    return tab ? tab->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem) {
    auto* tab = TabOf(*this);
    return tab ? tab->SetCurSel(nItem) : -1;
}

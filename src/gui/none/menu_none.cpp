// Menus as lists of items: the menu bar from its table, popups, the system
// menu's appended entries. No user chooses from them.
#include "gui/none/state.h"

namespace gui {

// Each state holds its items through a shared pointer, and a popup item points at a further list
// of the same kind. The lists are filled depth first from the resource table, and the CMenu
// methods then read or extend them by position. GetSubMenu gives out a menu whose state shares the
// item's own list, so an entry appended through it also shows in the parent's tree. A null state
// or a position outside the list gives -1, an empty string, nullptr or FALSE.
std::unique_ptr<MenuState> BuildMenu(std::span<const res::MenuItem> items) {
    auto state = std::make_unique<MenuState>();
    for (const res::MenuItem& item : items) {
        MenuItem made{static_cast<UINT>(item.command), item.text ? item.text : "", nullptr};
        if (!item.children.empty())
            made.popup = BuildMenu(item.children)->items;
        state->items->push_back(std::move(made));
    }
    return state;
}

namespace {
const MenuItem* ItemAt(const MenuState* state, int nPos) {
    if (!state || nPos < 0 || nPos >= static_cast<int>(state->items->size()))
        return nullptr;
    // Points into the vector, so it holds only until the next append to the same menu.
    return &(*state->items)[static_cast<std::size_t>(nPos)];
}
} // namespace

} // namespace gui

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    gui::WindowState* state = gui::LiveState(*this);
    if (!state || bRevert) {
        if (state) {
            // The CMenu goes before the state it points to. Pointers returned earlier are dead
            // after this, and the next call with FALSE starts an empty menu.
            state->sysMenu.reset();
            state->sysMenuState.reset();
        }
        return nullptr;
    }
    if (!state->sysMenu) {
        state->sysMenuState = std::make_unique<gui::MenuState>();
        state->sysMenu = std::make_unique<CMenu>(state->sysMenuState.get());
    }
    return state->sysMenu.get();
}

int CMenu::GetMenuItemCount() const { return m_pState ? static_cast<int>(m_pState->items->size()) : -1; }

int CMenu::GetMenuItemID(int nPos) const {
    const gui::MenuItem* item = gui::ItemAt(m_pState, nPos);
    return item && !item->popup ? static_cast<int>(item->command) : -1;
}

CString CMenu::GetMenuString(int nPos) const {
    const gui::MenuItem* item = gui::ItemAt(m_pState, nPos);
    return item ? CString(item->text) : CString();
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    const gui::MenuItem* item = gui::ItemAt(m_pState, nPos);
    if (!item || !item->popup)
        return nullptr;
    return m_pState->popups.Of(item->popup.get(), [&] {
        auto state = std::make_unique<gui::MenuState>();
        state->items = item->popup;
        return state;
    });
}

BOOL CMenu::AppendSeparator() {
    if (!m_pState)
        return FALSE;
    m_pState->items->push_back({});
    return TRUE;
}

BOOL CMenu::AppendItem(UINT nID, const char* text) {
    if (!m_pState)
        return FALSE;
    m_pState->items->push_back({nID, text ? text : "", nullptr});
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT, int, int, CWnd*, const CRect*) { return m_pState ? TRUE : FALSE; }

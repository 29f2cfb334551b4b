// Menus over menu handles: the menu bar built from its table, its popups, the
// window's system menu, and a popup tracked at a screen point with
// TrackPopupMenu.
#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "gui/menu.h"
#include "gui/win32/state.h"

namespace gui {

namespace {
// Menu tables become native menus by recursion: an item with children turns into a popup, one with
// command 0 into a separator, any other into a command. Existing menus are read through a
// MenuState, which holds the handle; the CMenu methods fetch it with MenuOf and return -1, FALSE,
// null or an empty text when there is none. The CMenu objects handed out for the system menu
// belong to the window's state, so callers do not delete them.
void AppendItems(HMENU menu, std::span<const res::MenuItem> items) {
    for (const res::MenuItem& item : items) {
        // Tested before the command, so a popup whose command is 0 is not taken for a separator.
        if (!item.children.empty()) {
            HMENU popup = CreatePopupMenu();
            AppendItems(popup, item.children);
            // Once appended, the popup belongs to the parent menu and is destroyed with it.
            AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), item.text);
        } else if (item.command == 0) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(item.command), item.text);
        }
    }
}
} // namespace

HMENU BuildMenuBar(const res::MenuTemplate& tpl) {
    UniqueMenu bar(CreateMenu());
    if (!bar.Get())
        return nullptr;
    AppendItems(bar.Get(), tpl.popups);
    return bar.Release();
}

} // namespace gui

namespace {
HMENU MenuOf(const gui::MenuState* state) { return state ? state->menu : nullptr; }
} // namespace

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    HWND hwnd = gui::HandleOf(*this);
    if (!hwnd)
        return nullptr;
    HMENU menu = ::GetSystemMenu(hwnd, bRevert);
    gui::WindowState* state = State();
    // Reverting makes Windows discard the modified menu and return null, so the kept handle is
    // stale. The CMenu goes first because it points at the state.
    if (bRevert || !menu) {
        state->sysMenu.reset();
        state->sysMenuState.reset();
        return nullptr;
    }
    // While the handle stays the same, repeated calls return the same CMenu; a new handle replaces
    // it and ends earlier pointers.
    if (!state->sysMenu || state->sysMenuState->menu != menu) {
        state->sysMenuState = std::make_unique<gui::MenuState>();
        state->sysMenuState->menu = menu;
        state->sysMenu = std::make_unique<CMenu>(state->sysMenuState.get());
    }
    return state->sysMenu.get();
}

int CMenu::GetMenuItemCount() const {
    HMENU menu = MenuOf(m_pState);
    return menu ? ::GetMenuItemCount(menu) : -1;
}

int CMenu::GetMenuItemID(int nPos) const {
    HMENU menu = MenuOf(m_pState);
    // Windows reports a popup item as UINT -1, which the cast turns into plain -1.
    return menu ? static_cast<int>(::GetMenuItemID(menu, nPos)) : -1;
}

CString CMenu::GetMenuString(int nPos) const {
    HMENU menu = MenuOf(m_pState);
    if (!menu)
        return CString();
    // With no buffer the call returns the length without the closing NUL. For "Exit" that is 4:
    // the buffer gets 5 characters and is cut back to 4.
    const int length = ::GetMenuStringA(menu, static_cast<UINT>(nPos), nullptr, 0, MF_BYPOSITION);
    if (length <= 0)
        return CString();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetMenuStringA(menu, static_cast<UINT>(nPos), text.data(), length + 1, MF_BYPOSITION);
    text.resize(static_cast<std::size_t>(length));
    return CString(text);
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    HMENU menu = MenuOf(m_pState);
    HMENU sub = menu ? ::GetSubMenu(menu, nPos) : nullptr;
    if (!sub)
        return nullptr;
    return m_pState->popups.Of(sub, [&] {
        auto state = std::make_unique<gui::MenuState>();
        state->menu = sub;
        return state;
    });
}

BOOL CMenu::AppendSeparator() {
    HMENU menu = MenuOf(m_pState);
    return menu ? AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) : FALSE;
}

BOOL CMenu::AppendItem(UINT nID, const char* text) {
    HMENU menu = MenuOf(m_pState);
    return menu ? AppendMenuA(menu, MF_STRING, nID, text) : FALSE;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pOwner, const CRect* /*lpRect*/) {
    HMENU menu = MenuOf(m_pState);
    HWND owner = pOwner ? gui::HandleOf(*pOwner) : nullptr;
    // Windows needs an owner window to deliver the menu's messages to.
    if (!menu || !owner)
        return FALSE;
    // The chosen command reaches the owner as WM_COMMAND.
    return ::TrackPopupMenu(menu, nFlags, x, y, 0, owner, nullptr);
}

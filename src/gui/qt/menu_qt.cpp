/*
 * Builds a window's menu bar from a template and lets CMenu read, extend and track the resulting
 * Qt menus. A CMenu reaches its widgets through a MenuState, whose guarded pointers turn null when
 * Qt deletes a widget, so a lookup then finds an empty menu. Choosing an item queues its command
 * to the window recorded in the state, as a system command for entries of the system menu. During
 * TrackPopupMenu a shared flag silences that path, and the chosen command goes directly to the
 * owner passed in.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "gui/menu.h"
#include "gui/qt/state.h"

namespace gui {

namespace {

// While a popup is tracked its command goes to the owner named by the caller,
// never through the menu bar as well.
bool g_tracking = false;

// A command item sends its command to the window that owns the menu bar,
// however it is triggered, except while a popup is tracked for an owner. As
// the platform posts a menu's command, it runs once the call that chose it
// has returned: an assistive tool's action on the item gets its answer
// before any dialog the command opens, not when that dialog ends.
void ConnectCommand(QAction* action, QWidget* window, bool system = false) {
    // The tracking flag is tested when the item fires, not when the queued call runs, since by
    // then it may have changed. The number is copied out here too, so the action may be deleted
    // before delivery; if the window goes first, Qt drops the call.
    QObject::connect(action, &QAction::triggered, action, [action, system, window = QPointer<QWidget>(window)] {
        if (g_tracking || !window || !action->data().isValid())
            return;
        const int id = action->data().toInt();
        QMetaObject::invokeMethod(
            window,
            [window, id, system] {
                if (system)
                    SendSysCommand(window, static_cast<UINT>(id));
                else
                    SendCommand(window, id);
            },
            Qt::QueuedConnection);
    });
}

void AddItems(QMenu* menu, std::span<const res::MenuItem> items, QWidget* window) {
    for (const res::MenuItem& item : items) {
        const QString text = QString::fromUtf8(item.text);
        // An entry with children becomes a popup and gets no command data; one without becomes a
        // command item.
        if (!item.children.empty()) {
            QMenu* sub = menu->addMenu(text);
            AddItems(sub, item.children, window);
        } else {
            QAction* action = menu->addAction(text);
            action->setData(item.command);
            action->setObjectName(QString::number(item.command));
            ConnectCommand(action, window);
        }
    }
}

QList<QAction*> ActionsOf(const MenuState* state) {
    if (!state)
        return {};
    if (state->bar)
        return state->bar->actions();
    if (state->menu)
        return state->menu->actions();
    return {};
}

// Needs a non-null state; the result is still null for a system menu without entries.
QWidget* MenuWidget(const MenuState* state) {
    if (state->bar)
        return state->bar;
    return state->menu;
}

} // namespace

std::unique_ptr<MenuState> BuildMenuBar(const res::MenuTemplate& tpl, QWidget* parent, CWnd& owner) {
    auto state = std::make_unique<MenuState>();
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QString::number(tpl.id));
    bar->setNativeMenuBar(false);
    (void)owner;
    for (const res::MenuItem& popup : tpl.popups) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(popup.text));
        AddItems(menu, popup.children, parent);
    }
    // The state just watches the bar, which its Qt parent owns and deletes.
    state->bar = bar;
    state->window = parent;
    return state;
}

void SetTrackingPopup(bool on) { g_tracking = on; }

} // namespace gui

int CMenu::GetMenuItemCount() const { return static_cast<int>(gui::ActionsOf(m_pState).size()); }

int CMenu::GetMenuItemID(int nPos) const {
    const auto actions = gui::ActionsOf(m_pState);
    if (nPos < 0 || nPos >= actions.size())
        return -1;
    QAction* action = actions[nPos];
    // Tested before the data is read: a popup's action carries none and would come out as 0, like
    // a separator. For an item 101, a separator and a popup, positions 0 to 3 give 101, 0, -1 and
    // -1.
    if (action->menu())
        return -1;
    if (action->isSeparator())
        return 0;
    return action->data().toInt();
}

CString CMenu::GetMenuString(int nPos) const {
    const auto actions = gui::ActionsOf(m_pState);
    if (nPos < 0 || nPos >= actions.size())
        return CString();
    return CString(actions[nPos]->text().toStdString());
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    const auto actions = gui::ActionsOf(m_pState);
    if (!m_pState || nPos < 0 || nPos >= actions.size())
        return nullptr;
    QMenu* sub = actions[nPos]->menu();
    if (!sub)
        return nullptr;
    // The submenu's state takes over the window, so entries appended through it send their
    // commands there too. It has no helpBar, so those are ordinary commands.
    return m_pState->popups.Of(sub, [&] {
        auto state = std::make_unique<gui::MenuState>();
        state->menu = sub;
        state->window = m_pState->window;
        return state;
    });
}

BOOL CMenu::AppendSeparator() {
    if (!m_pState)
        return FALSE;
    // The "&Help" popup of a system menu starts with its first entry.
    if (m_pState->helpBar && !m_pState->menu)
        return TRUE;
    if (m_pState->menu) {
        m_pState->menu->addSeparator();
        return TRUE;
    }
    return FALSE;
}

BOOL CMenu::AppendItem(UINT nID, const char* text) {
    if (!m_pState)
        return FALSE;
    const bool system = m_pState->helpBar != nullptr;
    // The first entry creates the popup in the menu bar; later ones find it in the state and join
    // it.
    if (system && !m_pState->menu) {
        m_pState->menu = m_pState->helpBar->addMenu(QStringLiteral("&Help"));
        m_pState->menu->setObjectName("help");
    }
    QWidget* widget = gui::MenuWidget(m_pState);
    if (!widget)
        return FALSE;
    auto* action = new QAction(QString::fromUtf8(text), widget);
    action->setData(static_cast<int>(nID));
    action->setObjectName(QString::number(nID));
    widget->addAction(action);
    gui::ConnectCommand(action, m_pState->window, system);
    return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    gui::WindowState* state = State();
    if (!state || !state->menuState || !state->menuState->bar)
        return nullptr;
    gui::MenuState* bar = state->menuState.get();
    if (bRevert) {
        // Deleting the popup also takes "&Help" off the menu bar. The CMenu goes before the state
        // it points to, and pointers to it from earlier calls are dead afterwards.
        if (state->sysMenuState && state->sysMenuState->menu)
            delete state->sysMenuState->menu.data();
        state->sysMenu.reset();
        state->sysMenuState.reset();
        return nullptr;
    }
    if (!state->sysMenu) {
        state->sysMenuState = std::make_unique<gui::MenuState>();
        state->sysMenuState->helpBar = bar->bar;
        state->sysMenuState->window = bar->window;
        state->sysMenu = std::make_unique<CMenu>(state->sysMenuState.get());
    }
    return state->sysMenu.get();
}

BOOL CMenu::TrackPopupMenu(UINT /*nFlags*/, int x, int y, CWnd* pOwner, const CRect* /*lpRect*/) {
    if (!m_pState || !m_pState->menu)
        return FALSE;
    gui::SetTrackingPopup(true);
    QAction* chosen = m_pState->menu->exec(QPoint(x, y));
    // Cleared before OnCommand, so that menus used while the handler runs, say in a dialog it
    // opens, send their commands again.
    gui::SetTrackingPopup(false);
    // A popup dismissed without a choice sends nothing, yet the call still returns TRUE.
    if (chosen && pOwner && chosen->data().isValid() && !chosen->menu())
        pOwner->OnCommand(static_cast<UINT>(chosen->data().toInt()));
    return TRUE;
}

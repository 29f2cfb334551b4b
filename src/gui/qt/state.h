// The Qt backend's records of live windows and menus. Only the backend and
// the tests include this header.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "gui/backend.h"
#include "gui/dialog_units.h"
#include "gui/menu.h"
#include "gui/wnd.h"
#include "res/templates.h"

class QMenu;
class QMenuBar;
class QAbstractButton;
class QButtonGroup;

namespace gui {

struct MenuState {
    QPointer<QMenuBar> bar; // the menu bar, or
    QPointer<QMenu> menu;   // a popup
    // For a system menu: the menu bar its "&Help" popup goes into once an
    // entry is appended; its commands are system commands.
    QPointer<QMenuBar> helpBar;
    QPointer<QWidget> window; // where its commands go
    PopupMenus popups;
};

struct WindowState : WindowRecord {
    ~WindowState() override;  // the widget no longer names the CWnd
    QPointer<QWidget> widget; // the window
    QPointer<QWidget> client; // where controls and child windows go
    BaseUnits units{0, 0};
    std::unique_ptr<MenuState> menuState;
    // The controls of the template by number (the first, for a number used
    // twice), so that the data exchange finds them without a search.
    std::map<int, QPointer<QWidget>> controls;
    std::unique_ptr<MenuState> sysMenuState;
    // Radio groups of the template: first control id -> the buttons, in
    // template order.
    std::map<int, std::vector<QPointer<QWidget>>> radioGroups;
};

// The CWnd a widget belongs to, or nullptr.
CWnd* WndOf(const QObject* widget);
void BindWidget(CWnd& wnd, QWidget* widget);
void UnbindWidget(QWidget* widget);

QWidget* WidgetOf(const CWnd& wnd);
QWidget* ClientOf(const CWnd& wnd);
// A control of the window's template by its number; a number the template
// lacks aborts with a message naming it.
QWidget* ControlOf(const CWnd& wnd, int id);

// Builds the controls of tpl into client, returning the base units used.
BaseUnits RenderControls(const res::DialogTemplate& tpl, QWidget* client, WindowState& state);
QFont DialogFont(const res::DialogTemplate& tpl);
// Makes a radio button its group's tab stop while it is checked, and takes
// the stop away while it is clear.
void SyncRadioTabStop(QAbstractButton* radio);
BaseUnits MeasureBaseUnits(const QFont& font);
// A caption without its mnemonic marks ("&&" is an ampersand), as a screen
// reader names a control by it.
QString WithoutMnemonic(const QString& text);

std::unique_ptr<MenuState> BuildMenuBar(const res::MenuTemplate& menu, QWidget* parent, CWnd& owner);

// Hands the keys of every top-level window to its PreTranslateMessage first;
// installed once, with the first such window.
void InstallKeyPreTranslator();
// The first control of client that Tab stops at, or nullptr.
QWidget* FirstTabStop(QWidget* client);

// A message a window's handler runs for, so that Default() and CPaintDC know
// what is being processed.
struct CurrentMessage {
    CWnd* wnd;
    UINT message;
    WPARAM wParam;
};
// The message wnd is handling, while the scope lasts.
class MessageScope {
public:
    MessageScope(CWnd* wnd, UINT message, WPARAM wParam);
    ~MessageScope();
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;
};
// The innermost message being handled when it is wnd's and of that kind,
// else nullptr.
const CurrentMessage* CurrentMessageOf(const CWnd* wnd, UINT message);

// Routes a control's click to the window whose template holds it.
void SendCommand(QWidget* window, int id);
// Runs the window's OnSysCommand or OnPaint as the message being processed,
// so that Default() in the handler knows what to carry out.
void SendSysCommand(QWidget* window, UINT id);
void SendPaint(QWidget* window);

// The pictures of an icon handle; an empty icon for null.
QIcon IconOf(HICON icon);
// Drops the loaded icons, before the windowing platform goes.
void ReleaseIcons();

// While one lives (a wait for a child), the end of the session is held back;
// it takes effect when the last one goes.
class SessionEndDeferral {
public:
    SessionEndDeferral();
    ~SessionEndDeferral();
    SessionEndDeferral(const SessionEndDeferral&) = delete;
    SessionEndDeferral& operator=(const SessionEndDeferral&) = delete;
};

} // namespace gui

struct HICON__ {
    QIcon icon;
};

struct HDC__ {
    QPainter painter;
};

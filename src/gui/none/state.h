// The headless backend's records: a window is a plain record of its texts
// and check states, with no desktop behind it. Only the backend and its
// tests include this header.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gui/backend.h"
#include "gui/menu.h"
#include "res/templates.h"

namespace gui {

// A control of a window's template.
struct Control {
    explicit Control(const res::ControlTemplate* made) : tpl(made) {}
    const res::ControlTemplate* tpl;
    std::string text;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    std::vector<std::string> tabs; // a tab control's items
    int curSel = -1;
};

struct MenuItem {
    UINT command = 0; // 0 for a separator or a popup
    std::string text;
    std::shared_ptr<std::vector<MenuItem>> popup; // null for a command
};

struct MenuState {
    std::shared_ptr<std::vector<MenuItem>> items = std::make_shared<std::vector<MenuItem>>();
    PopupMenus popups;
};

struct WindowState : WindowRecord {
    bool alive = false;
    bool modal = false;
    bool ended = false;
    std::string text;
    bool visible = false;
    bool enabled = true;
    // The controls in template order; a bound control (DDX_Control) has
    // none and stands for one of its dialog's.
    std::vector<Control> controls;
    Control* bound = nullptr;
    CWnd* parent = nullptr;
    std::vector<CWnd*> children; // child windows and bound controls
    std::unique_ptr<MenuState> menuState;
    std::unique_ptr<MenuState> sysMenuState;
};

// The menu of a table's items.
std::unique_ptr<MenuState> BuildMenu(std::span<const res::MenuItem> items);

// The live record of wnd, or nullptr.
WindowState* LiveState(const CWnd& wnd);
// A control of the window's template; a number it lacks aborts.
Control& ControlOf(const CWnd& wnd, int id);

} // namespace gui

struct HICON__ {
    int id;
};

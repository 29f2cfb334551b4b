// Dialog templates and menus as data: the one source of truth that the
// window layer renders. Coordinates and sizes are dialog units.
#pragma once

#include <cstddef>
#include <span>

#include "res/styles.h"

namespace res {

inline constexpr int IDC_STATIC = -1;

enum class ControlKind {
    Static,      // static text
    Icon,        // static icon; caption holds the icon's number
    Edit,        // single-line edit box
    PushButton,  // push button; BS_DEFPUSHBUTTON makes it the default
    CheckBox,    // BS_AUTOCHECKBOX
    RadioButton, // BS_AUTORADIOBUTTON
    GroupBox,    // a frame with a title; parents nothing
    TabControl,  // SysTabControl32
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* caption;
    int x, y, cx, cy;
    Style style;
};

struct DialogTemplate {
    int id;
    const char* caption; // nullptr: none
    int x, y, cx, cy;
    Style style;
    Style exStyle;
    const char* fontFace;
    int pointSize;
    int menuId; // 0: no menu
    std::span<const ControlTemplate> controls;
};

// A menu item or popup. A popup has children and no command.
struct MenuItem {
    const char* text;
    int command; // 0 for a popup
    std::span<const MenuItem> children;
};

struct MenuTemplate {
    int id;
    std::span<const MenuItem> popups;
};

// nullptr when the program has no such template or menu.
const DialogTemplate* FindDialog(int id);
// Every dialog template the program carries, in the catalogue's order.
std::span<const DialogTemplate* const> Dialogs();
const MenuTemplate* FindMenu(int id);

// The string table; nullptr for a missing entry.
const char* FindString(int id);

} // namespace res

// What the option pages share: the frame they sit in over the tab
// control, and the styles of their controls.
#pragma once

#include "res/templates.h"

namespace res::page {

inline constexpr Style kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
inline constexpr Style kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
inline constexpr Style kNumber = kEdit | ES_NUMBER; // digits only
inline constexpr Style kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
inline constexpr Style kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr Style kFrame = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
// Radio buttons are no tab stops; the arrow keys move within the group.
inline constexpr Style kRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;

// A child window with a border, no caption, at 17,27 and 327 by 206 in the
// main dialog's client area; not visible when created.
constexpr DialogTemplate OptionPage(int id, std::span<const ControlTemplate> controls) {
    return DialogTemplate{
        id, nullptr,         17, 27, 327,      206, WS_CHILD | WS_BORDER | DS_CONTROL | DS_SETFONT,
        0,  "MS Sans Serif", 8,  0,  controls,
    };
}

} // namespace res::page

// Window and control style bits, with the values the dialog templates of the
// program were drawn with. The renderer reads them; nothing else does.
#pragma once

#include <cstdint>

namespace res {

using Style = std::uint32_t;

inline constexpr Style WS_POPUP = 0x80000000;
inline constexpr Style WS_CHILD = 0x40000000;
inline constexpr Style WS_VISIBLE = 0x10000000;
inline constexpr Style WS_DISABLED = 0x08000000;
inline constexpr Style WS_CAPTION = 0x00C00000;
inline constexpr Style WS_BORDER = 0x00800000;
inline constexpr Style WS_SYSMENU = 0x00080000;
inline constexpr Style WS_GROUP = 0x00020000;
inline constexpr Style WS_TABSTOP = 0x00010000;

inline constexpr Style WS_EX_APPWINDOW = 0x00040000;

inline constexpr Style DS_SETFONT = 0x40;
inline constexpr Style DS_MODALFRAME = 0x80;
inline constexpr Style DS_CONTROL = 0x400;

inline constexpr Style ES_AUTOHSCROLL = 0x80;
inline constexpr Style ES_NUMBER = 0x2000;

inline constexpr Style BS_DEFPUSHBUTTON = 0x1;
inline constexpr Style BS_AUTOCHECKBOX = 0x3;
inline constexpr Style BS_GROUPBOX = 0x7;
inline constexpr Style BS_AUTORADIOBUTTON = 0x9;
inline constexpr Style BS_MULTILINE = 0x2000;

inline constexpr Style SS_LEFT = 0x0;
inline constexpr Style SS_ICON = 0x3;
inline constexpr Style SS_NOPREFIX = 0x80;

} // namespace res

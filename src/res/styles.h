// Window and control style bits, with the values the dialog templates of the
// program were drawn with, and the identifiers of the OK and Cancel buttons.
// On Windows they are the platform's own names; elsewhere they are defined
// here, at the same global scope and with the same values.
#pragma once

#if defined(_WIN32)

#include <windows.h>

namespace res {
using Style = DWORD;
}

#else

#include <cstdint>

namespace res {
using Style = std::uint32_t;
}

inline constexpr res::Style WS_POPUP = 0x80000000;
inline constexpr res::Style WS_CHILD = 0x40000000;
inline constexpr res::Style WS_VISIBLE = 0x10000000;
inline constexpr res::Style WS_DISABLED = 0x08000000;
inline constexpr res::Style WS_CAPTION = 0x00C00000;
inline constexpr res::Style WS_BORDER = 0x00800000;
inline constexpr res::Style WS_SYSMENU = 0x00080000;
inline constexpr res::Style WS_GROUP = 0x00020000;
inline constexpr res::Style WS_TABSTOP = 0x00010000;

inline constexpr res::Style WS_EX_APPWINDOW = 0x00040000;

inline constexpr res::Style DS_SETFONT = 0x40;
inline constexpr res::Style DS_MODALFRAME = 0x80;
inline constexpr res::Style DS_CONTROL = 0x400;

inline constexpr res::Style ES_AUTOHSCROLL = 0x80;
inline constexpr res::Style ES_NUMBER = 0x2000;

inline constexpr res::Style BS_DEFPUSHBUTTON = 0x1;
inline constexpr res::Style BS_AUTOCHECKBOX = 0x3;
inline constexpr res::Style BS_GROUPBOX = 0x7;
inline constexpr res::Style BS_AUTORADIOBUTTON = 0x9;
inline constexpr res::Style BS_MULTILINE = 0x2000;

inline constexpr res::Style SS_LEFT = 0x0;
inline constexpr res::Style SS_ICON = 0x3;
inline constexpr res::Style SS_NOPREFIX = 0x80;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

#endif

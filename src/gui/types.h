// The small vocabulary of the class-library layer: integer types, points and
// rectangles, and the command, show and message-box values its callers pass.
// On Windows the names are the platform's own; elsewhere they are defined
// here with the same values, so code above the layer reads the same on both.
#pragma once

#include "base/bool.h"
#include "res/styles.h" // IDOK and IDCANCEL

#if defined(_WIN32)

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#else

#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;

// Handles of the layer's own objects; null is no object.
struct HICON__;
using HICON = HICON__*; // an icon resource, loaded once and kept
using HCURSOR = HICON;
struct HDC__;
using HDC = HDC__*; // a device context being painted

class CWnd;

// The header of a control notification. The window that sent it is the
// layer's window object here, a window handle on Windows.
struct NMHDR {
    CWnd* hwndFrom = nullptr;
    int idFrom = 0;
    UINT code = 0;
};

// A message on its way to a window, as the message loop hands it to
// PreTranslateMessage: the keys (WM_KEYDOWN with a virtual-key code).
struct MSG {
    CWnd* hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

inline constexpr UINT WM_KEYDOWN = 0x0100;

inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;

// The window messages a window may send itself with SendMessage.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;

inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

// The standard system commands; the low four bits are the platform's own.
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_ICONWARNING = 0x30;

inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);

inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_LEFTBUTTON = 0x0;

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

#endif

struct CPoint {
    int x = 0;
    int y = 0;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

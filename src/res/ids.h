// Resource and command numbers used by more than one module.
#pragma once

namespace res {

inline constexpr int IDD_ABOUTBOX = 100;
// The string table in catalogue.cpp holds this entry under the literal 101.
inline constexpr int IDS_ABOUTBOX = 101; // the About entry's text
inline constexpr int IDD_FRONTEND_DIALOG = 102;
inline constexpr int IDD_FILE_PAGE = 129;
inline constexpr int IDD_SYSTEM_PAGE = 130;
inline constexpr int IDD_GAMEPLAY_PAGE = 131;
inline constexpr int IDD_DEATHMATCH_PAGE = 132;
inline constexpr int IDD_DEMO_PAGE = 133;
inline constexpr int IDR_MAIN_MENU = 134;
inline constexpr int IDR_MAINFRAME = 128; // the program's icon
inline constexpr int IDD_IWAD_CONFIG = 135;
inline constexpr int IDD_SLIGE_DIALOG = 136;
inline constexpr int IDD_SLIGE_CONFIG = 137;

// Windows uses the low four bits of a system command itself, so they must be zero here, and the
// number must stay below 0xF000, where the built-in commands start.
inline constexpr int IDM_ABOUTBOX = 0x0010; // a system command

inline constexpr int IDC_TAB = 1002;

// Menu commands start at 32771, or 0x8003. They fit an unsigned 16-bit field, but read as a signed
// one this would become -32765.
inline constexpr int ID_FILE_EXIT = 32771;
inline constexpr int ID_IWADS_CONFIGURE = 32778;
inline constexpr int ID_IWADS_DOOM = 32779;
inline constexpr int ID_IWADS_DOOM2 = 32780;
inline constexpr int ID_IWADS_FINALDOOM1 = 32781;
inline constexpr int ID_IWADS_FINALDOOM2 = 32782;
inline constexpr int ID_IWADS_CUSTOM = 32783;
inline constexpr int ID_SLIGE_CREATE = 32784;
inline constexpr int ID_SLIGE_CONFIGURE = 32785;

} // namespace res

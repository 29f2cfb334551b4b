// The controls of template 130, the System/Debug Options page.
#pragma once

namespace res::system_page {

inline constexpr int IDC_DEVPARM = 1007;
inline constexpr int IDC_NO_SOUND = 1009;
inline constexpr int IDC_NO_SFX = 1010;
inline constexpr int IDC_NO_MUSIC = 1011;
inline constexpr int IDC_NO_DRAW = 1012;
inline constexpr int IDC_NO_BLIT = 1013;
// The logging group: 1016 between its buttons is the blockmap box.
inline constexpr int IDC_LOG_FILE = 1014;
inline constexpr int IDC_LOG_STDERR = 1015;
inline constexpr int IDC_BLOCKMAP = 1016;
inline constexpr int IDC_NO_LOGGING = 1017;
inline constexpr int IDC_VERBOSE_DEH = 1018;
inline constexpr int IDC_DEH_OUT_FILE = 1028;
inline constexpr int IDC_NUM_PARTICLES = 1029;
inline constexpr int IDC_HEAP_SIZE = 1030;
inline constexpr int IDC_SPEED = 1031;
inline constexpr int IDC_VERBOSE_OKL = 1032;

} // namespace res::system_page

// The controls of template 131, the Gameplay Options page.
#pragma once

namespace res::gameplay_page {

inline constexpr int IDC_RESPAWN_MONSTERS = 1008;
inline constexpr int IDC_FAST_MONSTERS = 1009;
inline constexpr int IDC_DOGS = 1010;
// The skill group; a button's index is the engine's skill number.
inline constexpr int IDC_SKILL_DEFAULT = 1014;
inline constexpr int IDC_SKILL_1 = 1015;
inline constexpr int IDC_SKILL_2 = 1016;
inline constexpr int IDC_SKILL_3 = 1017;
inline constexpr int IDC_SKILL_4 = 1018;
inline constexpr int IDC_SKILL_5 = 1019;
inline constexpr int IDC_NO_MONSTERS = 1022;
inline constexpr int IDC_TURBO = 1023;
inline constexpr int IDC_WARP = 1024;
inline constexpr int IDC_EPISODE = 1025;
inline constexpr int IDC_TIMER = 1026;
inline constexpr int IDC_AVG = 1027;
inline constexpr int IDC_OKL_ENABLES = 1043;

} // namespace res::gameplay_page

// The controls of templates 136, "Create SLIGE WAD", and 137, "SLIGE
// Configuration". 1053 and 1054 mean different fields on the two.
#pragma once

namespace res::slige_dialog {

// The game-mode group.
inline constexpr int IDC_GAME_DOOM = 1044;
inline constexpr int IDC_GAME_DOOM2 = 1045;
inline constexpr int IDC_NO_CUSTOM_GRAPHICS = 1046;
inline constexpr int IDC_BIG_MONSTERS = 1047;
inline constexpr int IDC_BIGGEST_MONSTERS = 1048;
inline constexpr int IDC_BIG_WEAPONS = 1049;
inline constexpr int IDC_NO_SECRET_MONSTERS = 1050;
inline constexpr int IDC_ARENA = 1051;
inline constexpr int IDC_MACHO_LEVEL = 1052;
inline constexpr int IDC_MIN_LIGHT = 1053;
inline constexpr int IDC_ROOMS = 1054;
inline constexpr int IDC_LEVELS = 1055;
inline constexpr int IDC_SEED = 1056;
inline constexpr int IDC_ALT_CONFIG = 1057;

} // namespace res::slige_dialog

namespace res::slige_config {

inline constexpr int IDC_SLIGE_PATH = 1053;
inline constexpr int IDC_BSP_PATH = 1054;

} // namespace res::slige_config

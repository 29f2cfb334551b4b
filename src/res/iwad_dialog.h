// The controls of template 135, "Configure IWADs".
#pragma once

namespace res::iwad_config {

inline constexpr int IDC_DOOM = 1038;
inline constexpr int IDC_DOOM2 = 1039;
inline constexpr int IDC_FINAL_DOOM1 = 1040;
inline constexpr int IDC_FINAL_DOOM2 = 1041;
inline constexpr int IDC_CUSTOM = 1042;

} // namespace res::iwad_config

// The controls of template 133, the Demo/Savegame Options page.
#pragma once

namespace res::demo_page {

inline constexpr int IDC_SAVE_DIR = 1003;
inline constexpr int IDC_LOAD_SLOT = 1004;
inline constexpr int IDC_DEMO_FILE = 1005;
// The demo-mode group; there is no 1019.
inline constexpr int IDC_RECORD = 1014;
inline constexpr int IDC_RECORD_FROM_SLOT = 1015;
inline constexpr int IDC_PLAY = 1016;
inline constexpr int IDC_TIME_DEMO = 1017;
inline constexpr int IDC_FAST_DEMO = 1018;
inline constexpr int IDC_DEMO_NONE = 1020;
inline constexpr int IDC_BROWSE_DEMO = 1036;

} // namespace res::demo_page

// The controls of template 129, the File Options page.
#pragma once

namespace res::file_page {

// Identifiers need to be unique only within one template. The number 1003 also names a box on the
// deathmatch and demo pages, which is why each page has its own namespace.
inline constexpr int IDC_EXE_NAME = 1003;
inline constexpr int IDC_IWAD_PATH = 1004;
inline constexpr int IDC_PWAD_PATH = 1005;
inline constexpr int IDC_DEH_PATH = 1006;
inline constexpr int IDC_OKL_PATH = 1007;
inline constexpr int IDC_NO_LOAD = 1008;
inline constexpr int IDC_BROWSE_EXE = 1009;
inline constexpr int IDC_BROWSE_IWAD = 1010;
inline constexpr int IDC_BROWSE_PWAD = 1011;
inline constexpr int IDC_BROWSE_DEH = 1012;
inline constexpr int IDC_NO_CONSOLE_SCRIPTS = 1013;
// A Browse number cannot be derived from its box: EXE is 1003 and 1009, six apart, but OKL is 1007
// and 1014, seven apart.
inline constexpr int IDC_BROWSE_OKL = 1014;
inline constexpr int IDC_CFG_PATH = 1015;
inline constexpr int IDC_BROWSE_CFG = 1016;
inline constexpr int IDC_GFS_PATH = 1017;
inline constexpr int IDC_BROWSE_GFS = 1018;
inline constexpr int IDC_RESP_PATH = 1019;
inline constexpr int IDC_BROWSE_RESP = 1020;
inline constexpr int IDC_CDROM = 1021;
inline constexpr int IDC_SAVE_RSP = 1034;

} // namespace res::file_page

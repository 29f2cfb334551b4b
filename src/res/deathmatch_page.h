// The controls of template 132, the Deathmatch Options page.
#pragma once

namespace res::deathmatch_page {

inline constexpr int IDC_FRAG_LIMIT = 1003;
// The game-type group in page order: Altdeath comes before Trideath.
inline constexpr int IDC_SINGLE_COOP = 1014;
inline constexpr int IDC_DEATHMATCH = 1015;
inline constexpr int IDC_TRIDEATH = 1016;
inline constexpr int IDC_ALTDEATH = 1017;
inline constexpr int IDC_ITEMS_RESPAWN = 1035;
inline constexpr int IDC_WEAPONS_STAY = 1036;
inline constexpr int IDC_BARRELS_RESPAWN = 1037;
inline constexpr int IDC_DROP_BACKPACKS = 1038;
inline constexpr int IDC_SUPER_ITEMS_RESPAWN = 1039;

} // namespace res::deathmatch_page

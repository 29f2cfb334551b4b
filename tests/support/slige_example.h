// The options of the generator with every switch on and every number inside
// its range, as a person would enter them all at once.
#pragma once

#include "slige/slige_dlg.h"

namespace test {

inline void SetEveryOption(CSligeDlg& o) {
    o.m_bArena = o.m_bBigMonsters = o.m_bBiggestMonsters = o.m_bBigWeapons = 1;
    o.m_bNoCustomGraphics = o.m_bNoSecretMonsters = 1;
    o.m_nGameMode = 1;
    o.m_nMachoLevel = 50;
    o.m_nMinLight = 150;
    o.m_nLevels = 10;
    o.m_nRooms = 20;
    o.m_lSeed = 777;
    o.m_strAltConfig = "myconf.cfg";
}

} // namespace test

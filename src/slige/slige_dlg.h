// "Create SLIGE WAD": the options of one run of the level generator. Every
// use makes a new object, so each starts from the defaults; nothing is kept.
#pragma once

#include "base/cstring.h"
#include "gui/dialog.h"

class CSligeDlg : public CDialog {
public:
    explicit CSligeDlg(CWnd* pParent = nullptr);
    ~CSligeDlg() override = default;

    // The number edits refuse text that is not a whole number and keep the
    // dialog open; ranges are left to the command line, which drops what
    // lies outside them.
    void DoDataExchange(CDataExchange* pDX) override;

    int m_bArena;
    int m_bBigMonsters;
    int m_bBiggestMonsters;
    int m_bBigWeapons;
    int m_bNoCustomGraphics;
    int m_bNoSecretMonsters;
    int m_nLevels;
    int m_nMachoLevel;
    int m_nMinLight;
    int m_nRooms;
    CString m_strAltConfig;
    long m_lSeed;
    int m_nGameMode; // 0 DOOM, 1 DOOM II
};

#include "slige/slige_dlg.h"

#include "res/ids.h"

CSligeDlg::CSligeDlg(CWnd* pParent) : CDialog(res::IDD_SLIGE_DIALOG, pParent) {
    m_bArena = 0;
    m_bBigMonsters = 0;
    m_bBiggestMonsters = 0;
    m_bBigWeapons = 0;
    m_bNoCustomGraphics = 0;
    m_bNoSecretMonsters = 0;
    m_nLevels = 0;
    m_nMachoLevel = 0;
    m_nMinLight = 0;
    m_nRooms = 0;
    m_strAltConfig = "";
    m_lSeed = 0;
    m_nGameMode = 0;
}

void CSligeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1051, m_bArena);
    DDX_Check(pDX, 1047, m_bBigMonsters);
    DDX_Check(pDX, 1048, m_bBiggestMonsters);
    DDX_Check(pDX, 1049, m_bBigWeapons);
    DDX_Check(pDX, 1046, m_bNoCustomGraphics);
    DDX_Check(pDX, 1050, m_bNoSecretMonsters);
    DDX_Text(pDX, 1055, m_nLevels);
    DDX_Text(pDX, 1052, m_nMachoLevel);
    DDX_Text(pDX, 1053, m_nMinLight);
    DDX_Text(pDX, 1054, m_nRooms);
    DDX_Text(pDX, 1057, m_strAltConfig);
    DDX_Text(pDX, 1056, m_lSeed);
    DDX_Radio(pDX, 1044, m_nGameMode);
}

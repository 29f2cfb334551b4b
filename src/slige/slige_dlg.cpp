/*
 * Holds the options for one generator run and exchanges them with the dialog's controls. The same
 * DoDataExchange serves both directions, so a new option needs its initial value and its exchange
 * line here.
 */
#include "slige/slige_dlg.h"

#include "res/ids.h"
#include "res/slige_dialogs.h"

using namespace res::slige_dialog;

// These values ask for nothing: SligeArguments turns an untouched dialog into the output path
// alone.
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
    DDX_Check(pDX, IDC_ARENA, m_bArena);
    DDX_Check(pDX, IDC_BIG_MONSTERS, m_bBigMonsters);
    DDX_Check(pDX, IDC_BIGGEST_MONSTERS, m_bBiggestMonsters);
    DDX_Check(pDX, IDC_BIG_WEAPONS, m_bBigWeapons);
    DDX_Check(pDX, IDC_NO_CUSTOM_GRAPHICS, m_bNoCustomGraphics);
    DDX_Check(pDX, IDC_NO_SECRET_MONSTERS, m_bNoSecretMonsters);
    DDX_Text(pDX, IDC_LEVELS, m_nLevels);
    DDX_Text(pDX, IDC_MACHO_LEVEL, m_nMachoLevel);
    DDX_Text(pDX, IDC_MIN_LIGHT, m_nMinLight);
    DDX_Text(pDX, IDC_ROOMS, m_nRooms);
    DDX_Text(pDX, IDC_ALT_CONFIG, m_strAltConfig);
    DDX_Text(pDX, IDC_SEED, m_lSeed);
    // Names the group's first button; the field holds the checked button's index, not its id.
    DDX_Radio(pDX, IDC_GAME_DOOM, m_nGameMode);
}

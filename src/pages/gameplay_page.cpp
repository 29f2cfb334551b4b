#include "pages/gameplay_page.h"

#include "args/arglist.h"
#include "base/number.h"
#include "res/ids.h"

CGameplayPage::CGameplayPage(CWnd* pParent)
    : CDialog(res::IDD_GAMEPLAY_PAGE, pParent), m_bAvg(0), m_bFastMonsters(0), m_bNoMonsters(0), m_nSkill(-1),
      m_bRespawnMonsters(0), m_bOklEnables(0) {}

void CGameplayPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1027, m_bAvg);
    DDX_Text(pDX, 1010, m_strDogs);
    DDX_Text(pDX, 1025, m_strEpisode);
    DDX_Text(pDX, 1026, m_strTimer);
    DDX_Text(pDX, 1023, m_strTurbo);
    DDX_Text(pDX, 1024, m_strWarp);
    DDX_Check(pDX, 1009, m_bFastMonsters);
    DDX_Check(pDX, 1022, m_bNoMonsters);
    DDX_Radio(pDX, 1014, m_nSkill);
    DDX_Check(pDX, 1008, m_bRespawnMonsters);
    DDX_Check(pDX, 1043, m_bOklEnables);
}

BOOL CGameplayPage::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nSkill = 0; // "Default"
    UpdateData(FALSE);
    return TRUE;
}

void CGameplayPage::WriteArgs(std::ostream& out) {
    CArgList args;
    args.AddSwitch("-avg", m_bAvg != 0, false);
    args.AddSwitch("-fast", m_bFastMonsters != 0, false);
    args.AddSwitch("-nomonsters", m_bNoMonsters != 0, false);
    args.AddSwitch("-respawn", m_bRespawnMonsters != 0, false);
    // The index is the engine's skill number; "Default" leaves it to the engine.
    args.AddInt("-skill", m_nSkill, 0);
    args.AddInt("-episode", TextToInt(m_strEpisode), 0);
    args.AddInt("-dogs", TextToInt(m_strDogs), 0);
    args.AddInt("-timer", TextToInt(m_strTimer), 0);
    args.AddInt("-turbo", TextToInt(m_strTurbo), 0);
    args.AddString("-warp", m_strWarp, "");
    args.AddSwitch("-oklenables", m_bOklEnables != 0, false);
    args.WriteAll(out);
}

/*
 * Turns the monster, skill and level settings into arguments. Numbers are kept as typed text in
 * the fields and converted only in WriteArgs, so the page shows the user's own text again after a
 * refresh. WriteArgs depends on an earlier transfer from the controls through DoDataExchange.
 */
#include "pages/gameplay_page.h"

#include "args/arglist.h"
#include "base/number.h"
#include "res/gameplay_page.h"
#include "res/ids.h"

using namespace res::gameplay_page;

CGameplayPage::CGameplayPage(CWnd* pParent)
    : COptionPage(res::IDD_GAMEPLAY_PAGE, "Gameplay Options", pParent), m_bAvg(0), m_bFastMonsters(0), m_bNoMonsters(0),
      m_nSkill(-1), m_bRespawnMonsters(0), m_bOklEnables(0) {}

void CGameplayPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_AVG, m_bAvg);
    DDX_Text(pDX, IDC_DOGS, m_strDogs);
    DDX_Text(pDX, IDC_EPISODE, m_strEpisode);
    DDX_Text(pDX, IDC_TIMER, m_strTimer);
    DDX_Text(pDX, IDC_TURBO, m_strTurbo);
    DDX_Text(pDX, IDC_WARP, m_strWarp);
    DDX_Check(pDX, IDC_FAST_MONSTERS, m_bFastMonsters);
    DDX_Check(pDX, IDC_NO_MONSTERS, m_bNoMonsters);
    // Names the first button of the group; the index counts on from it, so the buttons' order in
    // the template fixes the skill numbers.
    DDX_Radio(pDX, IDC_SKILL_DEFAULT, m_nSkill);
    DDX_Check(pDX, IDC_RESPAWN_MONSTERS, m_bRespawnMonsters);
    DDX_Check(pDX, IDC_OKL_ENABLES, m_bOklEnables);
}

BOOL CGameplayPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // The constructor's -1 would differ from the default 0 that WriteArgs compares with, so the
    // index is set before the page is used.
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
    // A number that converts to 0 equals the default and writes no line.
    args.AddInt("-episode", TextToInt(m_strEpisode), 0);
    args.AddInt("-dogs", TextToInt(m_strDogs), 0);
    args.AddInt("-timer", TextToInt(m_strTimer), 0);
    args.AddInt("-turbo", TextToInt(m_strTurbo), 0);
    // Stays text: an entry such as 1 3 is passed on whole instead of being reduced to one number.
    args.AddString("-warp", m_strWarp, "");
    args.AddSwitch("-oklenables", m_bOklEnables != 0, false);
    args.WriteAll(out);
}

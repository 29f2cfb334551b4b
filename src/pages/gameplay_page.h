// The Gameplay Options page: monsters, skill, episode, warp and the timed
// and turbo values, typed as text and turned into numbers only when written.
#pragma once

#include <ostream>

#include "base/cstring.h"
#include "pages/option_page.h"

class CGameplayPage : public COptionPage {
public:
    explicit CGameplayPage(CWnd* pParent);
    ~CGameplayPage() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void WriteArgs(std::ostream& out) override;

    BOOL m_bAvg;
    CString m_strDogs;
    CString m_strEpisode;
    CString m_strTimer;
    CString m_strTurbo;
    CString m_strWarp;
    BOOL m_bFastMonsters;
    BOOL m_bNoMonsters;
    int m_nSkill; // radio index: 0 "Default" up to 5 "Nightmare!"; -1 none
    BOOL m_bRespawnMonsters;
    BOOL m_bOklEnables;
};

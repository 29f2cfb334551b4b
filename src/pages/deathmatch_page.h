// The DM Options page: the game type, five deathmatch flags packed into one
// number, and the frag limit.
#pragma once

#include <ostream>

#include "base/cstring.h"
#include "pages/option_page.h"

class CDeathmatchPage : public COptionPage {
public:
    explicit CDeathmatchPage(CWnd* pParent);
    ~CDeathmatchPage() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void WriteArgs(std::ostream& out) override;

    BOOL m_bBarrelsRespawn;
    BOOL m_bItemsRespawn;
    BOOL m_bDropBackpacks;
    BOOL m_bSuperItemsRespawn;
    BOOL m_bWeaponsStay;
    // Radio index in page order: 0 "Single/Coop", 1 "Deathmatch",
    // 2 "Altdeath", 3 "Trideath"; -1 none.
    int m_nGameType;
    CString m_strFragLimit;
};

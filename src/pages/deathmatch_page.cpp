/*
 * Turns the deathmatch controls into command-line arguments. DoDataExchange moves values between
 * the controls and the fields, and WriteArgs reads only the fields, so the controls have to be
 * transferred before it runs. The game type becomes at most one switch, while the check boxes are
 * packed into a single number through a table.
 */
#include "pages/deathmatch_page.h"

#include "args/arglist.h"
#include "base/number.h"
#include "res/deathmatch_page.h"
#include "res/ids.h"

using namespace res::deathmatch_page;

namespace {

// The flag values follow the boxes from top to bottom, not the fields.
struct DmFlag {
    // A pointer to member, so one loop can read each box from whichever page it runs on.
    BOOL CDeathmatchPage::*field;
    int value;
};

// Each value is a separate bit, so the boxes combine without disturbing one another.
constexpr DmFlag kDmFlags[] = {
    {&CDeathmatchPage::m_bItemsRespawn, 1},       {&CDeathmatchPage::m_bWeaponsStay, 2},
    {&CDeathmatchPage::m_bBarrelsRespawn, 4},     {&CDeathmatchPage::m_bDropBackpacks, 8},
    {&CDeathmatchPage::m_bSuperItemsRespawn, 16},
};

} // namespace

CDeathmatchPage::CDeathmatchPage(CWnd* pParent)
    : COptionPage(res::IDD_DEATHMATCH_PAGE, "DM Options", pParent), m_bBarrelsRespawn(0), m_bItemsRespawn(0),
      m_bDropBackpacks(0), m_bSuperItemsRespawn(0), m_bWeaponsStay(0), m_nGameType(-1) {}

void CDeathmatchPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_BARRELS_RESPAWN, m_bBarrelsRespawn);
    DDX_Check(pDX, IDC_ITEMS_RESPAWN, m_bItemsRespawn);
    DDX_Check(pDX, IDC_DROP_BACKPACKS, m_bDropBackpacks);
    DDX_Check(pDX, IDC_SUPER_ITEMS_RESPAWN, m_bSuperItemsRespawn);
    DDX_Check(pDX, IDC_WEAPONS_STAY, m_bWeaponsStay);
    DDX_Radio(pDX, IDC_SINGLE_COOP, m_nGameType);
    DDX_Text(pDX, IDC_FRAG_LIMIT, m_strFragLimit);
}

BOOL CDeathmatchPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // Replaces the constructor's -1 after the base class has set up the dialog; UpdateData then
    // checks the first button.
    m_nGameType = 0; // "Single/Coop"
    UpdateData(FALSE);
    return TRUE;
}

void CDeathmatchPage::WriteArgs(std::ostream& out) {
    CArgList args;
    switch (m_nGameType) {
    case 1:
        args.AddSwitch("-deathmatch", true, false);
        break;
    case 2:
        args.AddSwitch("-altdeath", true, false);
        break;
    case 3:
        args.AddSwitch("-trideath", true, false);
        break;
    default: // "Single/Coop", or no button
        break;
    }
    // Items respawn and barrels respawn together give 1 | 4 = 5. With no box checked the mask
    // stays 0, the default, and no -dmflags line is written.
    int mask = 0;
    for (const DmFlag& flag : kDmFlags)
        if (this->*flag.field != 0)
            mask |= flag.value;
    args.AddInt("-dmflags", mask, 0);
    args.AddInt("-frags", TextToInt(m_strFragLimit), 0);
    args.WriteAll(out);
}

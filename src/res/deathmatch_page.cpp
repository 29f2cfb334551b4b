// Template 132, the Deathmatch Options page.
#include "res/deathmatch_page.h"
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;
using namespace deathmatch_page;

// The game-type group runs on to "Frag limit:", the next control with
// WS_GROUP; the frame and check boxes in between are not radio buttons.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, "Game Type", 7, 7, 112, 76, kFrame},
    {IDC_SINGLE_COOP, ControlKind::RadioButton, "Single/Coop", 15, 20, 55, 9, kRadio | WS_GROUP},
    {IDC_DEATHMATCH, ControlKind::RadioButton, "Deathmatch", 15, 35, 55, 9, kRadio},
    {IDC_ALTDEATH, ControlKind::RadioButton, "Altdeath", 15, 50, 55, 9, kRadio},
    {IDC_TRIDEATH, ControlKind::RadioButton, "Trideath", 15, 65, 55, 9, kRadio},
    {IDC_STATIC, ControlKind::GroupBox, "DM Flags", 7, 95, 112, 87, kFrame},
    {IDC_ITEMS_RESPAWN, ControlKind::CheckBox, "Items respawn", 15, 108, 89, 9, kCheck},
    {IDC_WEAPONS_STAY, ControlKind::CheckBox, "Weapons stay", 15, 122, 89, 9, kCheck},
    {IDC_BARRELS_RESPAWN, ControlKind::CheckBox, "Barrels respawn", 15, 136, 89, 9, kCheck},
    {IDC_DROP_BACKPACKS, ControlKind::CheckBox, "Players drop backpacks", 15, 150, 89, 9, kCheck},
    {IDC_SUPER_ITEMS_RESPAWN, ControlKind::CheckBox, "Super items respawn", 15, 164, 89, 9, kCheck},
    {IDC_STATIC, ControlKind::Static, "Frag limit:", 133, 9, 35, 10, kLabel},
    {IDC_FRAG_LIMIT, ControlKind::Edit, "", 169, 7, 28, 13, kEdit},
};

} // namespace

const DialogTemplate kDeathmatchPage = page::OptionPage(IDD_DEATHMATCH_PAGE, kControls);

} // namespace res

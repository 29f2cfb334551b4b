// Template 131, the Gameplay Options page.
#include "res/gameplay_page.h"
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;
using namespace gameplay_page;

// The skill buttons must stay in this order, because a button's place in the group is its skill
// number: Default is 0, "Hurt Me Plenty" is 3 and "Nightmare!" is 5. The order runs down the left
// column and then down the right one, not across the rows. WS_GROUP on Default starts the group,
// and nothing after it starts another. "Exit levels after" and "minutes" read as one sentence
// around the timer box: the first label ends at 56, the box spans 60 to 83 and the second label
// begins at 87.
constexpr ControlTemplate kControls[] = {
    {IDC_NO_MONSTERS, ControlKind::CheckBox, "No monsters", 7, 7, 55, 10, kCheck},
    {IDC_RESPAWN_MONSTERS, ControlKind::CheckBox, "Respawning monsters", 7, 25, 83, 10, kCheck},
    {IDC_FAST_MONSTERS, ControlKind::CheckBox, "Fast monsters", 7, 43, 83, 10, kCheck},
    {IDC_OKL_ENABLES, ControlKind::CheckBox, "Enable all OKL game modes", 7, 61, 105, 10, kCheck},
    {IDC_AVG, ControlKind::CheckBox, "AVG (Levels exit after 20 minutes)", 7, 79, 120, 11, kCheck},
    {IDC_STATIC, ControlKind::Static, "Exit levels after", 7, 97, 49, 9, kLabel},
    {IDC_TIMER, ControlKind::Edit, "", 60, 95, 23, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "minutes", 87, 97, 29, 9, kLabel},
    {IDC_STATIC, ControlKind::Static, "Number of MBF dogs:", 147, 9, 72, 9, kLabel},
    {IDC_DOGS, ControlKind::Edit, "", 227, 7, 23, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "Turbo:", 147, 28, 47, 10, kLabel},
    {IDC_TURBO, ControlKind::Edit, "", 227, 25, 23, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "Warp to level:", 147, 46, 53, 10, kLabel},
    {IDC_WARP, ControlKind::Edit, "", 227, 44, 23, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "Start on Episode:", 147, 65, 55, 10, kLabel},
    {IDC_EPISODE, ControlKind::Edit, "", 227, 62, 23, 13, kEdit},
    {IDC_STATIC, ControlKind::GroupBox, "Skill Level", 7, 120, 179, 61, kFrame},
    {IDC_SKILL_DEFAULT, ControlKind::RadioButton, "Default", 15, 134, 50, 10, kRadio | WS_GROUP},
    {IDC_SKILL_1, ControlKind::RadioButton, "I'm Too Young To Die", 15, 148, 82, 10, kRadio},
    {IDC_SKILL_2, ControlKind::RadioButton, "Hey Not Too Rough", 15, 162, 80, 10, kRadio},
    {IDC_SKILL_3, ControlKind::RadioButton, "Hurt Me Plenty", 105, 134, 61, 10, kRadio},
    {IDC_SKILL_4, ControlKind::RadioButton, "Ultra Violence", 105, 148, 57, 10, kRadio},
    {IDC_SKILL_5, ControlKind::RadioButton, "Nightmare!", 105, 162, 49, 10, kRadio},
};

} // namespace

// The number boxes on this page use kEdit, not kNumber, so the template lets any text be typed and
// code that reads them must cope with that.
const DialogTemplate kGameplayPage = page::OptionPage(IDD_GAMEPLAY_PAGE, kControls);

} // namespace res

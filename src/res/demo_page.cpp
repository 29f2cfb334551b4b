// Template 133, the Demo/Savegame Options page.
#include "res/demo_page.h"
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;
using namespace demo_page;

// Array order is also tab order and radio order. The mode group opens at Record, which carries
// WS_GROUP, and runs to the end, so the positions are Record 0 to None 5. Do not work out a
// position from the identifiers: None is 1020 and Record 1014, a difference of 6, not 5. A control
// added after None needs WS_GROUP to stay out of the group.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "Save Game Directory:", 7, 7, 72, 9, kLabel},
    {IDC_SAVE_DIR, ControlKind::Edit, "", 7, 18, 154, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "Load game from slot (1-8):", 191, 20, 83, 9, kLabel},
    {IDC_LOAD_SLOT, ControlKind::Edit, "", 278, 18, 25, 13, kEdit},
    {IDC_STATIC, ControlKind::GroupBox, "Play or Record a Demo", 7, 50, 313, 106, kFrame},
    {IDC_STATIC, ControlKind::Static, "Demo filename:", 17, 66, 49, 9, kLabel},
    {IDC_DEMO_FILE, ControlKind::Edit, "", 75, 64, 190, 13, kEdit},
    {IDC_BROWSE_DEMO, ControlKind::PushButton, "Browse...", 274, 63, 40, 14, kButton},
    {IDC_RECORD, ControlKind::RadioButton, "Record", 17, 86, 59, 10, kRadio | WS_GROUP},
    {IDC_RECORD_FROM_SLOT, ControlKind::RadioButton, "Record from save slot (select above)", 17, 97, 132, 10, kRadio},
    {IDC_PLAY, ControlKind::RadioButton, "Play", 17, 108, 85, 10, kRadio},
    {IDC_TIME_DEMO, ControlKind::RadioButton, "Time demo", 17, 119, 85, 10, kRadio},
    {IDC_FAST_DEMO, ControlKind::RadioButton, "Fast demo", 17, 130, 85, 10, kRadio},
    {IDC_DEMO_NONE, ControlKind::RadioButton, "None", 17, 141, 85, 10, kRadio},
};

} // namespace

// OptionPage takes the controls as a span, so kControls has to have static storage.
const DialogTemplate kDemoPage = page::OptionPage(IDD_DEMO_PAGE, kControls);

} // namespace res

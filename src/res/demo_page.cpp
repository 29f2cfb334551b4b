// Template 133, the Demo/Savegame Options page.
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;

// 1019 is not used on this page: "None" is 1020.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "Save Game Directory:", 7, 7, 72, 9, kLabel},
    {1003, ControlKind::Edit, "", 7, 18, 154, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "Load game from slot (1-8):", 191, 20, 83, 9, kLabel},
    {1004, ControlKind::Edit, "", 278, 18, 25, 13, kEdit},
    {IDC_STATIC, ControlKind::GroupBox, "Play or Record a Demo", 7, 50, 313, 106, kFrame},
    {IDC_STATIC, ControlKind::Static, "Demo filename:", 17, 66, 49, 9, kLabel},
    {1005, ControlKind::Edit, "", 75, 64, 190, 13, kEdit},
    {1036, ControlKind::PushButton, "Browse...", 274, 63, 40, 14, kButton},
    {1014, ControlKind::RadioButton, "Record", 17, 86, 59, 10, kRadio | WS_GROUP},
    {1015, ControlKind::RadioButton, "Record from save slot (select above)", 17, 97, 132, 10, kRadio},
    {1016, ControlKind::RadioButton, "Play", 17, 108, 85, 10, kRadio},
    {1017, ControlKind::RadioButton, "Time demo", 17, 119, 85, 10, kRadio},
    {1018, ControlKind::RadioButton, "Fast demo", 17, 130, 85, 10, kRadio},
    {1020, ControlKind::RadioButton, "None", 17, 141, 85, 10, kRadio},
};

} // namespace

const DialogTemplate kDemoPage = page::OptionPage(IDD_DEMO_PAGE, kControls);

} // namespace res

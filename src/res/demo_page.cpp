// Template 133, the Demo/Savegame Options page.
#include "res/catalogue.h"
#include "res/ids.h"

namespace res {
namespace {

constexpr Style kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr Style kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr Style kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr Style kFrame = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr Style kRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;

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

// One field a line: packed, the frame's numbers are hard to tell apart.
// clang-format off
const DialogTemplate kDemoPage = {
    IDD_DEMO_PAGE,
    nullptr,
    17, 27, 327, 206,
    WS_CHILD | WS_BORDER | DS_CONTROL | DS_SETFONT,
    0,
    "MS Sans Serif", 8,
    0,
    kControls,
};
// clang-format on

} // namespace res

// Template 135, "Configure IWADs": the five catalogue paths. No close box in
// its caption; Escape still cancels.
#include "res/iwad_dialog.h"
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;
using namespace iwad_config;

// The buttons come first in the array, so Tab goes from OK to Cancel and then down the five boxes.
// The labels come last and are matched to their boxes by position alone: rows are 17 units apart
// and a label sits 4 below the top of its box, as in 7 and 11.
constexpr ControlTemplate kControls[] = {
    {IDOK, ControlKind::PushButton, "OK", 44, 98, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 115, 98, 50, 14, kButton},
    {IDC_DOOM, ControlKind::Edit, "", 88, 7, 115, 12, kEdit},
    {IDC_DOOM2, ControlKind::Edit, "", 88, 24, 115, 12, kEdit},
    {IDC_FINAL_DOOM1, ControlKind::Edit, "", 88, 41, 115, 12, kEdit},
    {IDC_FINAL_DOOM2, ControlKind::Edit, "", 88, 58, 115, 12, kEdit},
    {IDC_CUSTOM, ControlKind::Edit, "", 88, 75, 115, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "DOOM IWAD:", 7, 11, 46, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "DOOM II IWAD:", 7, 28, 52, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "Final DOOM IWAD 1:", 7, 45, 69, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "Final DOOM IWAD 2:", 7, 62, 69, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "Custom IWAD:", 7, 79, 48, 8, kLabel},
};

} // namespace

// The size leaves a margin of 7 units: 88 + 115 + 7 = 210 across and 98 + 14 + 7 = 119 down.
// Adding a row means moving the buttons and raising the height.
const DialogTemplate kIwadConfigDialog = {
    IDD_IWAD_CONFIG,
    "Configure IWADs",
    0,
    0,
    210,
    119,
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    0,
    "MS Sans Serif",
    8,
    0,
    kControls,
};

} // namespace res

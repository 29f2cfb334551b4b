// Template 129, the File Options page.
#include "res/file_page.h"
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;
using namespace file_page;

// Each path takes three entries in a row: label, edit box, Browse button. Windows tabs through
// controls in array order, so keeping them together makes Tab go from a box to its own button.
// Rows in the left column are mostly 31 units apart: labels at 14, 45, 76, 107 and 138, with the
// box 13 below, as in 14 and 27. The "Don't load" check box has a line break in its text, so it
// needs BS_MULTILINE and a height of 18 where its neighbours have 11 or 12.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "Location of Corvane Executable", 7, 14, 107, 8, kLabel},
    {IDC_EXE_NAME, ControlKind::Edit, "", 7, 27, 103, 13, kEdit},
    {IDC_BROWSE_EXE, ControlKind::PushButton, "Browse...", 115, 27, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Location of IWAD", 7, 45, 100, 8, kLabel},
    {IDC_IWAD_PATH, ControlKind::Edit, "", 7, 58, 103, 13, kEdit},
    {IDC_BROWSE_IWAD, ControlKind::PushButton, "Browse...", 115, 58, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "PWADs to Play", 7, 76, 100, 8, kLabel},
    {IDC_PWAD_PATH, ControlKind::Edit, "", 7, 89, 103, 13, kEdit},
    {IDC_BROWSE_PWAD, ControlKind::PushButton, "Browse...", 115, 89, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "DeHackEd/BEX Patches", 7, 107, 100, 8, kLabel},
    {IDC_DEH_PATH, ControlKind::Edit, "", 7, 120, 103, 13, kEdit},
    {IDC_BROWSE_DEH, ControlKind::PushButton, "Browse...", 115, 120, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use Custom Configuration File", 7, 138, 100, 8, kLabel},
    {IDC_CFG_PATH, ControlKind::Edit, "", 7, 151, 103, 13, kEdit},
    {IDC_BROWSE_CFG, ControlKind::PushButton, "Browse...", 116, 151, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use GFS File", 7, 168, 92, 10, kLabel},
    {IDC_GFS_PATH, ControlKind::Edit, "", 7, 180, 103, 13, kEdit},
    {IDC_BROWSE_GFS, ControlKind::PushButton, "Browse...", 116, 180, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use Root OKL File", 169, 14, 84, 10, kLabel},
    {IDC_OKL_PATH, ControlKind::Edit, "", 169, 27, 103, 13, kEdit},
    {IDC_BROWSE_OKL, ControlKind::PushButton, "Browse...", 277, 27, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use existing response file (overrides options)", 169, 45, 143, 9, kLabel},
    {IDC_RESP_PATH, ControlKind::Edit, "", 169, 58, 103, 13, kEdit},
    {IDC_BROWSE_RESP, ControlKind::PushButton, "Browse...", 277, 58, 36, 13, kButton},
    {IDC_STATIC, ControlKind::GroupBox, "Special Options", 171, 108, 114, 91, kFrame},
    {IDC_CDROM, ControlKind::CheckBox, "Running from CDROM", 181, 120, 86, 12, kCheck},
    {IDC_NO_LOAD, ControlKind::CheckBox, "Don't load WAD/DEH\n specified in config file", 181, 138, 98, 18,
     kCheck | BS_MULTILINE},
    {IDC_NO_CONSOLE_SCRIPTS, ControlKind::CheckBox, "Don't run console scripts", 181, 162, 95, 12, kCheck},
    {IDC_SAVE_RSP, ControlKind::CheckBox, "Save generated RSP file", 181, 182, 93, 11, kCheck},
};

} // namespace

// The page is 327 by 206 units, set by OptionPage and not here. The controls have to fit inside
// it: the right-hand buttons end at 277 + 36 = 313 and the Special Options frame at 108 + 91 =
// 199, so little room is left below.
const DialogTemplate kFilePage = page::OptionPage(IDD_FILE_PAGE, kControls);

} // namespace res

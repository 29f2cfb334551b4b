// Template 129, the File Options page.
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;

constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "Location of Corvane Executable", 7, 14, 107, 8, kLabel},
    {1003, ControlKind::Edit, "", 7, 27, 103, 13, kEdit},
    {1009, ControlKind::PushButton, "Browse...", 115, 27, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Location of IWAD", 7, 45, 100, 8, kLabel},
    {1004, ControlKind::Edit, "", 7, 58, 103, 13, kEdit},
    {1010, ControlKind::PushButton, "Browse...", 115, 58, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "PWADs to Play", 7, 76, 100, 8, kLabel},
    {1005, ControlKind::Edit, "", 7, 89, 103, 13, kEdit},
    {1011, ControlKind::PushButton, "Browse...", 115, 89, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "DeHackEd/BEX Patches", 7, 107, 100, 8, kLabel},
    {1006, ControlKind::Edit, "", 7, 120, 103, 13, kEdit},
    {1012, ControlKind::PushButton, "Browse...", 115, 120, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use Custom Configuration File", 7, 138, 100, 8, kLabel},
    {1015, ControlKind::Edit, "", 7, 151, 103, 13, kEdit},
    {1016, ControlKind::PushButton, "Browse...", 116, 151, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use GFS File", 7, 168, 92, 10, kLabel},
    {1017, ControlKind::Edit, "", 7, 180, 103, 13, kEdit},
    {1018, ControlKind::PushButton, "Browse...", 116, 180, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use Root OKL File", 169, 14, 84, 10, kLabel},
    {1007, ControlKind::Edit, "", 169, 27, 103, 13, kEdit},
    {1014, ControlKind::PushButton, "Browse...", 277, 27, 36, 13, kButton},
    {IDC_STATIC, ControlKind::Static, "Use existing response file (overrides options)", 169, 45, 143, 9, kLabel},
    {1019, ControlKind::Edit, "", 169, 58, 103, 13, kEdit},
    {1020, ControlKind::PushButton, "Browse...", 277, 58, 36, 13, kButton},
    {IDC_STATIC, ControlKind::GroupBox, "Special Options", 171, 108, 114, 91, kFrame},
    {1021, ControlKind::CheckBox, "Running from CDROM", 181, 120, 86, 12, kCheck},
    {1008, ControlKind::CheckBox, "Don't load WAD/DEH\n specified in config file", 181, 138, 98, 18,
     kCheck | BS_MULTILINE},
    {1013, ControlKind::CheckBox, "Don't run console scripts", 181, 162, 95, 12, kCheck},
    {1034, ControlKind::CheckBox, "Save generated RSP file", 181, 182, 93, 11, kCheck},
};

} // namespace

const DialogTemplate kFilePage = page::OptionPage(IDD_FILE_PAGE, kControls);

} // namespace res

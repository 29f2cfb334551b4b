// Templates 136, "Create SLIGE WAD", and 137, "SLIGE Configuration". Their
// controls take the option pages' styles.
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;

constexpr Style kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr Style kDefaultButton = kButton | BS_DEFPUSHBUTTON;

// The radio group runs from DOOM to the next WS_GROUP control, the first
// label; the check boxes between are no part of the choice.
constexpr ControlTemplate kSligeControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, "Game Mode", 7, 7, 63, 49, kFrame},
    {1044, ControlKind::RadioButton, "DOOM", 15, 21, 38, 11, kRadio | WS_GROUP},
    {1045, ControlKind::RadioButton, "DOOM II", 15, 37, 44, 11, kRadio},
    {1046, ControlKind::CheckBox, "No custom graphics", 7, 64, 79, 12, kCheck},
    {1047, ControlKind::CheckBox, "Big Monsters", 7, 82, 59, 12, kCheck},
    {1048, ControlKind::CheckBox, "Biggest Monsters!", 7, 100, 73, 12, kCheck},
    {1049, ControlKind::CheckBox, "Big Weapons", 7, 119, 59, 12, kCheck},
    {1050, ControlKind::CheckBox, "No monsters in secrets", 7, 138, 90, 12, kCheck},
    {1051, ControlKind::CheckBox, "Arena mode on", 7, 156, 64, 12, kCheck},
    {IDC_STATIC, ControlKind::Static, "Macho Level:", 135, 14, 45, 10, kLabel},
    {1052, ControlKind::Edit, "", 237, 13, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Minimum Light Level:", 135, 32, 68, 10, kLabel},
    {1053, ControlKind::Edit, "", 237, 31, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Requested Number of Rooms:", 135, 50, 97, 10, kLabel},
    {1054, ControlKind::Edit, "", 237, 49, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Number of Levels:", 135, 68, 60, 10, kLabel},
    {1055, ControlKind::Edit, "", 237, 67, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Use Seed:", 135, 86, 36, 10, kLabel},
    {1056, ControlKind::Edit, "", 214, 85, 54, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Use Alternate Config File:", 135, 121, 85, 10, kLabel},
    {1057, ControlKind::Edit, "", 136, 138, 132, 12, kEdit},
    {IDOK, ControlKind::PushButton, "OK", 80, 175, 50, 14, kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 175, 50, 14, kButton},
};

constexpr ControlTemplate kConfigControls[] = {
    {IDOK, ControlKind::PushButton, "OK", 42, 57, 50, 14, kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 108, 57, 50, 14, kButton},
    {1053, ControlKind::Edit, "", 79, 7, 115, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "SLIGE Executable:", 7, 11, 61, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "BSP Executable:", 7, 35, 54, 8, kLabel},
    {1054, ControlKind::Edit, "", 79, 31, 115, 12, kEdit},
};

} // namespace

const DialogTemplate kSligeDialog = {
    IDD_SLIGE_DIALOG, "Create SLIGE WAD", 0, 0, 275, 196, kDialogStyle, 0, "MS Sans Serif", 8, 0, kSligeControls,
};

const DialogTemplate kSligeConfigDialog = {
    IDD_SLIGE_CONFIG, "SLIGE Configuration", 0, 0, 201, 78, kDialogStyle, 0, "MS Sans Serif", 8, 0, kConfigControls,
};

} // namespace res

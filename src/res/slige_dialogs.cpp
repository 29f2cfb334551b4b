// Templates 136, "Create SLIGE WAD", and 137, "SLIGE Configuration". Their
// controls take the option pages' styles.
#include "res/slige_dialogs.h"
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;

// Shared by both dialogs below. WS_SYSMENU puts the close box in the caption. DS_SETFONT tells
// Windows that the template carries a font, so the typeface and size given below depend on it.
constexpr Style kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// The low bits of a button style are a type number, not separate flags. BS_DEFPUSHBUTTON works
// here because kButton leaves them at zero. Two types must not be combined: 0x3 for a check box
// with 0x9 for a radio button gives 0xB, which is another type altogether.
constexpr Style kDefaultButton = kButton | BS_DEFPUSHBUTTON;

// The radio group runs from DOOM to the next WS_GROUP control, the first
// label; the check boxes between are no part of the choice.
constexpr ControlTemplate kSligeControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, "Game Mode", 7, 7, 63, 49, kFrame},
    {slige_dialog::IDC_GAME_DOOM, ControlKind::RadioButton, "DOOM", 15, 21, 38, 11, kRadio | WS_GROUP},
    {slige_dialog::IDC_GAME_DOOM2, ControlKind::RadioButton, "DOOM II", 15, 37, 44, 11, kRadio},
    {slige_dialog::IDC_NO_CUSTOM_GRAPHICS, ControlKind::CheckBox, "No custom graphics", 7, 64, 79, 12, kCheck},
    {slige_dialog::IDC_BIG_MONSTERS, ControlKind::CheckBox, "Big Monsters", 7, 82, 59, 12, kCheck},
    {slige_dialog::IDC_BIGGEST_MONSTERS, ControlKind::CheckBox, "Biggest Monsters!", 7, 100, 73, 12, kCheck},
    {slige_dialog::IDC_BIG_WEAPONS, ControlKind::CheckBox, "Big Weapons", 7, 119, 59, 12, kCheck},
    {slige_dialog::IDC_NO_SECRET_MONSTERS, ControlKind::CheckBox, "No monsters in secrets", 7, 138, 90, 12, kCheck},
    {slige_dialog::IDC_ARENA, ControlKind::CheckBox, "Arena mode on", 7, 156, 64, 12, kCheck},
    {IDC_STATIC, ControlKind::Static, "Macho Level:", 135, 14, 45, 10, kLabel},
    {slige_dialog::IDC_MACHO_LEVEL, ControlKind::Edit, "", 237, 13, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Minimum Light Level:", 135, 32, 68, 10, kLabel},
    {slige_dialog::IDC_MIN_LIGHT, ControlKind::Edit, "", 237, 31, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Requested Number of Rooms:", 135, 50, 97, 10, kLabel},
    {slige_dialog::IDC_ROOMS, ControlKind::Edit, "", 237, 49, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Number of Levels:", 135, 68, 60, 10, kLabel},
    {slige_dialog::IDC_LEVELS, ControlKind::Edit, "", 237, 67, 31, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Use Seed:", 135, 86, 36, 10, kLabel},
    {slige_dialog::IDC_SEED, ControlKind::Edit, "", 214, 85, 54, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "Use Alternate Config File:", 135, 121, 85, 10, kLabel},
    {slige_dialog::IDC_ALT_CONFIG, ControlKind::Edit, "", 136, 138, 132, 12, kEdit},
    {IDOK, ControlKind::PushButton, "OK", 80, 175, 50, 14, kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 175, 50, 14, kButton},
};

// The identifiers are written with their namespace because 1053 and 1054 are used in both dialogs:
// 1053 is the SLIGE path here and the minimum light level in the other. Tab order follows the
// array, so OK and Cancel come before the two path boxes.
constexpr ControlTemplate kConfigControls[] = {
    {IDOK, ControlKind::PushButton, "OK", 42, 57, 50, 14, kDefaultButton},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 108, 57, 50, 14, kButton},
    {slige_config::IDC_SLIGE_PATH, ControlKind::Edit, "", 79, 7, 115, 12, kEdit},
    {IDC_STATIC, ControlKind::Static, "SLIGE Executable:", 7, 11, 61, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "BSP Executable:", 7, 35, 54, 8, kLabel},
    {slige_config::IDC_BSP_PATH, ControlKind::Edit, "", 79, 31, 115, 12, kEdit},
};

} // namespace

// The zero after the style is the extended style, and the one after the font size is the menu
// number, so neither dialog has a menu. The size leaves 7 units of margin: 237 + 31 + 7 = 275
// across and 175 + 14 + 7 = 196 down.
const DialogTemplate kSligeDialog = {
    IDD_SLIGE_DIALOG, "Create SLIGE WAD", 0, 0, 275, 196, kDialogStyle, 0, "MS Sans Serif", 8, 0, kSligeControls,
};

// The margin is the same here: 79 + 115 + 7 = 201 and 57 + 14 + 7 = 78.
const DialogTemplate kSligeConfigDialog = {
    IDD_SLIGE_CONFIG, "SLIGE Configuration", 0, 0, 201, 78, kDialogStyle, 0, "MS Sans Serif", 8, 0, kConfigControls,
};

} // namespace res

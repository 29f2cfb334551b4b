// Template 102, the main dialog, and menu 134, its menu bar.
#include "res/catalogue.h"
#include "res/ids.h"

namespace res {
namespace {

// The option pages are laid over the tab control at a place fixed in option_page.h. They cover 17
// to 344 across and 27 to 233 down, inside the control's 7 to 364 and 7 to 250, so a change to its
// rectangle must be checked against them.
constexpr ControlTemplate kControls[] = {
    {IDC_TAB, ControlKind::TabControl, "Tab1", 7, 7, 357, 243, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {IDOK, ControlKind::PushButton, "Launch", 126, 260, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 195, 260, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};

constexpr MenuItem kFile[] = {
    {"E&xit", ID_FILE_EXIT, {}},
};
constexpr MenuItem kSelectIwad[] = {
    {"&DOOM", ID_IWADS_DOOM, {}},
    {"D&OOM 2", ID_IWADS_DOOM2, {}},
    {"&Final DOOM 1", ID_IWADS_FINALDOOM1, {}},
    {"F&inal DOOM 2", ID_IWADS_FINALDOOM2, {}},
    {"&Custom IWAD", ID_IWADS_CUSTOM, {}},
};
// An entry that opens a submenu has command 0 and a list of children; one that acts has a command
// and an empty list. Inner lists are defined before the lists that refer to them.
constexpr MenuItem kIwads[] = {
    {"&Select an IWAD", 0, kSelectIwad},
    {"&Configure IWADs...", ID_IWADS_CONFIGURE, {}},
};
constexpr MenuItem kSlige[] = {
    {"&Create SLIGE WAD...", ID_SLIGE_CREATE, {}},
    {"C&onfigure SLIGE...", ID_SLIGE_CONFIGURE, {}},
};
constexpr MenuItem kPopups[] = {
    {"&File", 0, kFile},
    {"&IWADs", 0, kIwads},
    {"&SLIGE", 0, kSlige},
};

} // namespace

// WS_EX_APPWINDOW gives the window a taskbar button.
const DialogTemplate kMainDialog = {
    IDD_FRONTEND_DIALOG,
    "Corvane Frontend v1.2",
    0,
    0,
    371,
    281,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    "MS Sans Serif",
    8,
    IDR_MAIN_MENU,
    kControls,
};

const MenuTemplate kMainMenu = {IDR_MAIN_MENU, kPopups};

} // namespace res

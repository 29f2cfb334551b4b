// Template 100, the About box.
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"
#include "res/version.h"

namespace res {
namespace {

using namespace page;

// A control's text is a string, so the icon number is spelled out in digits. Nothing ties it to
// the constant: if IDR_MAINFRAME changes, this must be changed by hand.
constexpr char kIconNumber[] = "128"; // IDR_MAINFRAME

constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Icon, kIconNumber, 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
    {IDC_STATIC, ControlKind::Static, "Corvane Frontend Version 1.2", 40, 10, 119, 8, kLabel | SS_NOPREFIX},
    {IDC_STATIC, ControlKind::Static, kAboutVersionLine, 40, 25, 119, 8, kLabel},
    {IDOK, ControlKind::PushButton, "OK", 178, 7, 50, 14, kButton | WS_GROUP | BS_DEFPUSHBUTTON},
};

} // namespace

// The catalogue.h include gives this const its external linkage. Without that extern declaration
// it would be private to this file and the dialog table would not link.
const DialogTemplate kAboutDialog = {
    IDD_ABOUTBOX,
    "About Corvane Frontend",
    0,
    0,
    235,
    55,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    "MS Sans Serif",
    8,
    0,
    kControls,
};

} // namespace res

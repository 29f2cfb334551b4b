// Template 130, the System/Debug Options page.
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;

// The three number boxes take digits only; the log file box takes any text.

// The logging group is 1014, 1015, 1017; 1016 is the blockmap box.
constexpr ControlTemplate kControls[] = {
    {1007, ControlKind::CheckBox, "Activate Developer Mode (devparm)", 7, 7, 131, 11, kCheck},
    {1009, ControlKind::CheckBox, "Disable all sound", 7, 21, 74, 11, kCheck},
    {1010, ControlKind::CheckBox, "Disable digital sound effects only", 7, 35, 119, 11, kCheck},
    {1011, ControlKind::CheckBox, "Disable MIDI music only", 7, 49, 98, 11, kCheck},
    {1012, ControlKind::CheckBox, "No screen drawing", 7, 63, 77, 11, kCheck},
    {1013, ControlKind::CheckBox, "No screen blitting", 7, 77, 77, 11, kCheck},
    {1016, ControlKind::CheckBox, "Generate MBF-format blockmaps", 7, 91, 120, 11, kCheck},
    {1032, ControlKind::CheckBox, "Verbose OKL logging", 7, 105, 120, 11, kCheck},
    {1018, ControlKind::CheckBox, "Verbose DeHackEd logging", 7, 119, 106, 11, kCheck},
    {IDC_STATIC, ControlKind::Static, "Output to file:", 21, 133, 57, 10, kLabel},
    {1028, ControlKind::Edit, "", 21, 146, 89, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "Max number of active particles", 155, 7, 100, 9, kLabel},
    {1029, ControlKind::Edit, "", 155, 20, 40, 13, kNumber},
    {IDC_STATIC, ControlKind::Static, "Zone heap size (default = 16 MB)", 155, 39, 108, 9, kLabel},
    {1030, ControlKind::Edit, "", 155, 52, 40, 13, kNumber},
    {IDC_STATIC, ControlKind::Static, "Percentage of real speed to run", 155, 71, 108, 9, kLabel},
    {1031, ControlKind::Edit, "", 155, 84, 40, 13, kNumber},
    {IDC_STATIC, ControlKind::GroupBox, "Debug Logging", 155, 107, 99, 55, kFrame},
    {1014, ControlKind::RadioButton, "Log to file", 161, 119, 84, 10, kRadio | WS_GROUP},
    {1015, ControlKind::RadioButton, "Log to stderr", 161, 132, 84, 10, kRadio},
    {1017, ControlKind::RadioButton, "No logging", 161, 145, 84, 10, kRadio},
};

} // namespace

const DialogTemplate kSystemPage = page::OptionPage(IDD_SYSTEM_PAGE, kControls);

} // namespace res

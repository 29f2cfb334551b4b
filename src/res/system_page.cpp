// Template 130, the System/Debug Options page.
#include "res/system_page.h"
#include "res/catalogue.h"
#include "res/ids.h"
#include "res/option_page.h"

namespace res {
namespace {

using namespace page;
using namespace system_page;

// The three number boxes take digits only; the log file box takes any text.

constexpr ControlTemplate kControls[] = {
    {IDC_DEVPARM, ControlKind::CheckBox, "Activate Developer Mode (devparm)", 7, 7, 131, 11, kCheck},
    {IDC_NO_SOUND, ControlKind::CheckBox, "Disable all sound", 7, 21, 74, 11, kCheck},
    {IDC_NO_SFX, ControlKind::CheckBox, "Disable digital sound effects only", 7, 35, 119, 11, kCheck},
    {IDC_NO_MUSIC, ControlKind::CheckBox, "Disable MIDI music only", 7, 49, 98, 11, kCheck},
    {IDC_NO_DRAW, ControlKind::CheckBox, "No screen drawing", 7, 63, 77, 11, kCheck},
    {IDC_NO_BLIT, ControlKind::CheckBox, "No screen blitting", 7, 77, 77, 11, kCheck},
    {IDC_BLOCKMAP, ControlKind::CheckBox, "Generate MBF-format blockmaps", 7, 91, 120, 11, kCheck},
    {IDC_VERBOSE_OKL, ControlKind::CheckBox, "Verbose OKL logging", 7, 105, 120, 11, kCheck},
    {IDC_VERBOSE_DEH, ControlKind::CheckBox, "Verbose DeHackEd logging", 7, 119, 106, 11, kCheck},
    {IDC_STATIC, ControlKind::Static, "Output to file:", 21, 133, 57, 10, kLabel},
    {IDC_DEH_OUT_FILE, ControlKind::Edit, "", 21, 146, 89, 13, kEdit},
    {IDC_STATIC, ControlKind::Static, "Max number of active particles", 155, 7, 100, 9, kLabel},
    {IDC_NUM_PARTICLES, ControlKind::Edit, "", 155, 20, 40, 13, kNumber},
    {IDC_STATIC, ControlKind::Static, "Zone heap size (default = 16 MB)", 155, 39, 108, 9, kLabel},
    {IDC_HEAP_SIZE, ControlKind::Edit, "", 155, 52, 40, 13, kNumber},
    {IDC_STATIC, ControlKind::Static, "Percentage of real speed to run", 155, 71, 108, 9, kLabel},
    {IDC_SPEED, ControlKind::Edit, "", 155, 84, 40, 13, kNumber},
    {IDC_STATIC, ControlKind::GroupBox, "Debug Logging", 155, 107, 99, 55, kFrame},
    {IDC_LOG_FILE, ControlKind::RadioButton, "Log to file", 161, 119, 84, 10, kRadio | WS_GROUP},
    {IDC_LOG_STDERR, ControlKind::RadioButton, "Log to stderr", 161, 132, 84, 10, kRadio},
    {IDC_NO_LOGGING, ControlKind::RadioButton, "No logging", 161, 145, 84, 10, kRadio},
};

} // namespace

// The order of the three logging buttons is a contract with m_nDebugLog in CSystemPage, which
// holds the position in the group: file 0, stderr 1, none 2. Swapping two entries would change
// what a stored index means. The group starts at "Log to file" and runs to the end of the array,
// so a control added there needs WS_GROUP. ES_NUMBER only filters typing: pasted text can still
// hold other characters, a minus sign cannot be typed, and an empty box is possible, so code that
// reads the numbers must allow for these.
const DialogTemplate kSystemPage = page::OptionPage(IDD_SYSTEM_PAGE, kControls);

} // namespace res

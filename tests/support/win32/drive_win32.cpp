// The Win32 side of the shared driver, over the window-message helpers.
#include "support/drive.h"

#include <windows.h>

#include "support/win32/driver.h"

namespace test::drive {

namespace {
HWND ControlOf(CWnd& window, int id) { return win32::Control(win32::HandleOf(window), id); }
} // namespace

long RunModal(CDialog& dlg, const std::function<void()>& script) {
    return static_cast<long>(win32::RunModal(dlg, [&](HWND) { script(); }));
}

void Type(CWnd& window, int id, const std::string& text) { win32::Type(ControlOf(window, id), text); }

void Focus(CWnd& window, int id) { SetFocus(ControlOf(window, id)); }

void Click(CWnd& window, int id) { win32::Click(ControlOf(window, id)); }

void PressEnter() { win32::Key(VK_RETURN); }
void PressEscape() { win32::Key(VK_ESCAPE); }

void AnswerNextBox(CWnd& owner, Box& box) {
    box = Box{};
    win32::OnNextOwnedDialog(GetAncestor(win32::HandleOf(owner), GA_ROOT), [&box](HWND dialog) {
        box.caption = win32::Text(dialog);
        // The box's text is its static control with text.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[16] = {};
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) == "Static" && GetWindowTextLengthA(child) > 0) {
                box.text = win32::Text(child);
                break;
            }
        }
        box.seen = true;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

void SetVariable(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

void ClearSettings() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Team Corvane\\cvfrontend"); }

bool PumpUntil(const std::function<bool()>& cond, int timeoutMs) { return win32::PumpUntil(cond, timeoutMs); }

} // namespace test::drive

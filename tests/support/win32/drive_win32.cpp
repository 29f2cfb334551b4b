// The Win32 side of the shared driver, over the window-message helpers.
#include "support/drive.h"

#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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

void Press(Key key, unsigned modifiers) {
    UINT vk = VK_TAB;
    switch (key) {
    case Key::Tab:
        vk = VK_TAB;
        break;
    case Key::PageUp:
        vk = VK_PRIOR;
        break;
    case Key::PageDown:
        vk = VK_NEXT;
        break;
    case Key::Up:
        vk = VK_UP;
        break;
    case Key::Down:
        vk = VK_DOWN;
        break;
    }
    // The modifiers are held in the thread's key state, where GetKeyState
    // reads them while the key's messages are handled.
    BYTE before[256] = {};
    GetKeyboardState(before);
    BYTE held[256];
    std::copy(std::begin(before), std::end(before), held);
    if (modifiers & kCtrl)
        held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    if (modifiers & kShift)
        held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
    SetKeyboardState(held);
    win32::Key(vk);
    SetKeyboardState(before);
}

int FocusedId(CWnd& window) {
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != win32::HandleOf(window))
        return 0;
    return GetDlgCtrlID(focus);
}

void ClickTab(CWnd& tabCtrl, int index) {
    HWND tab = win32::HandleOf(tabCtrl);
    RECT rect{};
    ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
    win32::ClickAt(tab, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void CancelNextOpenDialog(CWnd& owner, OpenSeen& seen) {
    seen = OpenSeen{};
    win32::OnNextOwnedDialog(GetAncestor(win32::HandleOf(owner), GA_ROOT), [&seen](HWND dialog) {
        char folder[MAX_PATH] = {};
        if (SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder)) > 0)
            seen.folder = folder;
        seen.seen = true;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
}

void PickInNextOpenDialog(CWnd& owner, const std::string& path, OpenSeen& seen) {
    seen = OpenSeen{};
    win32::OnNextOwnedDialog(GetAncestor(win32::HandleOf(owner), GA_ROOT), [path, &seen](HWND dialog) {
        char folder[MAX_PATH] = {};
        if (SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder)) > 0)
            seen.folder = folder;
        seen.seen = true;
        // The name box is a combo box in the Explorer-style dialog, an edit
        // in the older one.
        HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
        SetWindowTextA(name, path.c_str());
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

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

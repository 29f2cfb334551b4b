// The Win32 side of the shared driver, over the window-message helpers.
#include "support/drive.h"

#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "base/utf16.h"
#include "gui/backend.h"
#include "res/templates.h"
#include "support/win32/driver.h"

namespace test::drive {

namespace {
// The folder an Open dialog shows; the program's is a Unicode dialog, which
// answers in UTF-16.
std::string OpenDialogFolder(HWND dialog) {
    wchar_t folder[MAX_PATH] = {};
    // The message answers the number of characters copied, or a negative number on failure, so
    // zero or less gives an empty folder and the buffer is not converted.
    if (SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) <= 0)
        return std::string();
    return text::Utf8FromUtf16(folder);
}
// A missing control fails the test inside win32::Control, and the caller goes on with nullptr.
HWND ControlOf(CWnd& window, int id) { return win32::Control(win32::HandleOf(window), id); }
} // namespace

// The script takes no window handle, so the wrapper drops the one it is given. Capturing script by
// reference holds because win32::RunModal returns only after the dialog's modal loop has ended.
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
    // The whole table is kept, so that the last step can put back exactly what was there.
    GetKeyboardState(before);
    BYTE held[256];
    std::copy(std::begin(before), std::end(before), held);
    // The general and the left-hand code are set together, as a press of the left key does; 0x80
    // is the bit that means down.
    if (modifiers & kCtrl)
        held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    if (modifiers & kShift)
        held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
    SetKeyboardState(held);
    // win32::Key pumps the queue before it returns, so the key's messages are handled while the
    // modifiers are still held. Restoring the table any earlier would turn Ctrl+Tab into a plain
    // Tab.
    win32::Key(vk);
    SetKeyboardState(before);
}

// Only a direct child of window counts: focus in a control of a nested page has another parent and
// gives 0, the same answer as no focus at all.
int FocusedId(CWnd& window) {
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != win32::HandleOf(window))
        return 0;
    return GetDlgCtrlID(focus);
}

void ClickTab(CWnd& tabCtrl, int index) {
    HWND tab = win32::HandleOf(tabCtrl);
    RECT rect{};
    // The rectangle is in the tab control's client coordinates, which ClickAt takes: a tab from 2
    // to 62 across and 2 to 22 down is clicked at (32, 12). An index with no tab fails the test
    // and leaves before the click.
    ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
    win32::ClickAt(tab, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// Only arms the answer. The handler fills seen later, from the dialog's own modal loop, so seen
// must outlive the dialog; path is copied. An empty path cancels the dialog.
void AnswerNextOpenDialog(CWnd& owner, const std::string& path, OpenSeen& seen) {
    seen = OpenSeen{};
    // A dialog's owner is a top-level window, so the root above owner is what the search must
    // compare with; a child window would not match.
    win32::OnNextOwnedDialog(GetAncestor(win32::HandleOf(owner), GA_ROOT), [&seen, path](HWND dialog) {
        seen.title = win32::Text(dialog);
        seen.filter = win32::Text(GetDlgItem(dialog, cmb1));
        seen.folder = OpenDialogFolder(dialog);
        seen.seen = true;
        if (path.empty()) {
            // Posted, so that the handler returns first and the dialog then closes from its own
            // loop.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
        // The name box is a combo box on the Explorer-style dialog.
        HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
        SetWindowTextW(name, text::Utf16FromUtf8<wchar_t>(path).c_str());
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

const char* const kProgramFilterShown = "Executable Files (*.exe)";

// Turns seen true only for a dialog with the expected caption. Another dialog fails the test and
// is cancelled, since the step that showed it would otherwise stay in its modal loop. The variable
// behind seen must live until then.
void AcceptNextDialog(CWnd& owner, int id, bool& seen) {
    seen = false;
    const res::DialogTemplate* tpl = res::FindDialog(id);
    ASSERT_NE(tpl, nullptr) << "no template " << id;
    const std::string caption = tpl->caption ? tpl->caption : "";
    win32::OnNextOwnedDialog(GetAncestor(win32::HandleOf(owner), GA_ROOT), [&seen, caption, id](HWND dialog) {
        // A dialog is known by its template's caption.
        if (win32::Text(dialog) != caption) {
            ADD_FAILURE() << "expected dialog " << id << ", got \"" << win32::Text(dialog) << "\"";
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
        seen = true;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

// Goes down one menu level for each entry of path: with {"File", "Exit"} level 0 steps into the
// submenu of File and level 1 sends the command of Exit. An empty path gives false without failing
// the test.
bool ChooseFromMenu(CWnd& window, const std::vector<std::string>& path) {
    HWND hwnd = win32::HandleOf(window);
    HMENU menu = GetMenu(hwnd);
    // Each text is looked up as a person reads the menu; the chosen command
    // reaches the window as a click on it sends it.
    for (std::size_t level = 0; level < path.size(); ++level) {
        // An entry without a submenu leaves menu null for the next level; counting zero items then
        // ends in the failure below.
        const int count = menu ? GetMenuItemCount(menu) : 0;
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            char text[128] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            if (path[level] == text)
                found = i;
        }
        if (found < 0) {
            ADD_FAILURE() << "no menu item " << path[level];
            return false;
        }
        if (level + 1 < path.size()) {
            menu = GetSubMenu(menu, found);
            continue;
        }
        const UINT command = GetMenuItemID(menu, found);
        // An item that opens a submenu has the ID -1. The state is checked because a sent
        // WM_COMMAND would reach the window even for a greyed item, which a user cannot choose.
        if (command == static_cast<UINT>(-1) ||
            (GetMenuState(menu, found, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))) {
            ADD_FAILURE() << "the menu item " << path[level] << " cannot be chosen";
            return false;
        }
        // Sent, so the command has run when this returns, with any modal dialog it opens; an
        // answer for such a dialog must be armed beforehand.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        return true;
    }
    return false;
}

std::string Text(CWnd& window, int id) { return win32::Text(ControlOf(window, id)); }

// Takes client coordinates, while the message carries screen coordinates. It is sent, so if the
// window tracks a menu in answer, CloseNextPopup must have been called first.
void RequestContextMenu(CWnd& window, int x, int y) {
    HWND hwnd = win32::HandleOf(window);
    POINT at{x, y};
    ClientToScreen(hwnd, &at);
    SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(at.x, at.y));
}

namespace {
// The result to fill while a popup is awaited, nullptr otherwise. There is one slot: arming again
// replaces it.
PopupSeen* g_popup = nullptr;
DWORD g_popupArmed = 0;

// "#32768" is the system's window class for menus. FALSE ends the enumeration at the first visible
// one.
BOOL CALLBACK FindPopupMenu(HWND hwnd, LPARAM lParam) {
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (IsWindowVisible(hwnd) && std::string(name) == "#32768") {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Runs from the menu's own modal loop, which dispatches the thread's timers.
void CALLBACK ReadAndClosePopup(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = nullptr;
    EnumWindows(FindPopupMenu, reinterpret_cast<LPARAM>(&popup));
    // No menu yet: the timer stays and looks again until ten seconds have passed since arming.
    // Unsigned subtraction survives a wrap of the tick count: armed at 0xFFFFFFF0 and read at 0x10
    // gives 32.
    if (g_popup && !popup && GetTickCount() - g_popupArmed < 10000)
        return;
    KillTimer(nullptr, timer);
    if (!popup || !g_popup) {
        if (g_popup)
            ADD_FAILURE() << "no popup menu appeared";
        g_popup = nullptr;
        return;
    }
    PopupSeen& seen = *g_popup;
    g_popup = nullptr;
    seen.seen = true;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        // A separator has no text and is added as an empty string, so indexes in items match
        // positions in the menu.
        seen.items.push_back(text);
    }
    RECT rect{};
    GetWindowRect(popup, &rect);
    seen.left = rect.left;
    seen.top = rect.top;
    // Ends the menu's modal loop with nothing chosen, which lets the step that opened it go on.
    EndMenu();
}
} // namespace

// Call it before the step that opens the menu, as that step does not return while the menu is up.
// The object behind seen must live until the popup is read or the ten seconds are over.
void CloseNextPopup(PopupSeen& seen) {
    seen = PopupSeen{};
    g_popup = &seen;
    g_popupArmed = GetTickCount();
    SetTimer(nullptr, 0, 20, ReadAndClosePopup);
}

void ScreenPoint(CWnd& window, int& x, int& y) {
    POINT at{x, y};
    ClientToScreen(win32::HandleOf(window), &at);
    x = at.x;
    y = at.y;
}

// Has no cancelling, unlike AnswerNextOpenDialog: even an empty path is put in the name box and OK
// pressed. Only folder and seen are filled in.
void PickInNextOpenDialog(CWnd& owner, const std::string& path, OpenSeen& seen) {
    seen = OpenSeen{};
    win32::OnNextOwnedDialog(GetAncestor(win32::HandleOf(owner), GA_ROOT), [path, &seen](HWND dialog) {
        seen.folder = OpenDialogFolder(dialog);
        seen.seen = true;
        // The name box is a combo box in the Explorer-style dialog, an edit
        // in the older one.
        HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
        SetWindowTextW(name, text::Utf16FromUtf8<wchar_t>(path).c_str());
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
            // A message box's icon is a Static control too; asking for text passes over it.
            if (std::string(name) == "Static" && GetWindowTextLengthA(child) > 0) {
                box.text = win32::Text(child);
                break;
            }
        }
        box.seen = true;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

namespace {
std::function<bool()> g_whileWaiting;

void CALLBACK WhileWaitingTick(HWND, UINT, UINT_PTR timer, DWORD) {
    // step is not called before the program waits for a child. From then on it is called at each
    // tick until it answers true, which ends the timer.
    if (!gui::IsWaitingForChild() || !g_whileWaiting || !g_whileWaiting())
        return;
    KillTimer(nullptr, timer);
    g_whileWaiting = nullptr;
}
} // namespace

void WhileWaiting(const std::function<bool()>& step) {
    // A thread timer's message is no input: the wait dispatches it.
    g_whileWaiting = step;
    SetTimer(nullptr, 0, 5, WhileWaitingTick);
}

// Each way posts its message, so the window has not yet reacted when this returns; the caller has
// to let messages be handled.
void RequestClose(CWnd& window, CloseWay way) {
    HWND hwnd = win32::HandleOf(window);
    RECT frame{};
    // The close box message carries screen coordinates, hence the window's rectangle: a right edge
    // of 500 and a top of 50 give the point (492, 58).
    GetWindowRect(hwnd, &frame);
    switch (way) {
    case CloseWay::CloseBox:
        // What the system posts for a press on the close box.
        PostMessageA(hwnd, WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(frame.right - 8, frame.top + 8));
        break;
    case CloseWay::AltF4:
        // Bit 29 says that Alt is down. Like real keys it goes to the focus, or to the window when
        // this thread has none.
        PostMessageA(GetFocus() ? GetFocus() : hwnd, WM_SYSKEYDOWN, VK_F4, 1 | (1u << 29));
        break;
    case CloseWay::WindowManager:
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case CloseWay::OtherProgram:
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    }
}

// A null value removes the variable.
void SetVariable(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

// The result is ignored, because a key that does not exist already is the state wanted.
void ClearSettings() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Team Corvane\\cvfrontend"); }

} // namespace test::drive

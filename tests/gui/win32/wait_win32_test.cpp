// The wait for a child under the dialog manager: it lasts until the child has
// ended, keeps dispatching what the system sends (timers, painting), drops
// what the user does meanwhile (keys, clicks) and keeps a close request for
// its end; the window is disabled and shows the busy cursor meanwhile.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/dialog.h"
#include "gui/wait.h"
#include "res/ids.h"
#include "res/templates.h"
#include "support/wait.h"
#include "support/win32/driver.h"

namespace {

using namespace test::win32;
using res::ControlKind;

constexpr int kEdit = 1001;

constexpr res::ControlTemplate kControls[] = {
    {kEdit, ControlKind::Edit, "", 5, 5, 80, 13, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {IDOK, ControlKind::PushButton, "OK", 5, 25, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 50, 25, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
constexpr res::DialogTemplate kDialog = {
    901,
    "Wait",
    0,
    0,
    100,
    45,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    "MS Sans Serif",
    8,
    0,
    kControls,
};

// A file name of its own in the temporary folder, not there yet.
std::string FreshTempName(const char* what) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "cvf-wait-" + what + "-" + std::to_string(GetCurrentProcessId());
    DeleteFileA(path.c_str());
    return path;
}

void CreateEmptyFile(const std::string& path) {
    CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

// The stand-in program, alive until a file named release exists.
class HeldChild {
public:
    explicit HeldChild(std::string release) : m_release(std::move(release)) {
        SetEnvironmentVariableA("CVF_FAKE_HOLD", m_release.c_str());
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string line = std::string("\"") + CVF_FAKEPROG + "\"";
        m_started = CreateProcessA(CVF_FAKEPROG, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &m_info) != FALSE;
        SetEnvironmentVariableA("CVF_FAKE_HOLD", nullptr);
    }
    ~HeldChild() {
        if (!m_started)
            return;
        // A test that stopped early still lets its child go.
        CreateEmptyFile(m_release);
        WaitForSingleObject(m_info.hProcess, INFINITE);
        CloseHandle(m_info.hProcess);
        CloseHandle(m_info.hThread);
        DeleteFileA(m_release.c_str());
    }
    HeldChild(const HeldChild&) = delete;
    HeldChild& operator=(const HeldChild&) = delete;
    bool Started() const { return m_started; }
    std::intptr_t Handle() const { return reinterpret_cast<std::intptr_t>(m_info.hProcess); }
    bool Ended() const { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; }

private:
    std::string m_release;
    PROCESS_INFORMATION m_info{};
    bool m_started = false;
};

std::string g_release;
int g_ticks = 0;

// The wait's timers run: the child is let go only after a few ticks.
void CALLBACK TickThenRelease(HWND, UINT, UINT_PTR, DWORD) {
    if (++g_ticks == 3)
        CreateEmptyFile(g_release);
}

// What the window procedures get of the messages still queued, so that one
// the wait kept back instead of dropping would show.
void DispatchQueued() {
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

TEST(Win32Wait, LastsUntilTheChildEndsDispatchesTimersAndDropsTheUsersKeys) {
    g_release = FreshTempName("ticks");
    CDialog dlg(kDialog);
    bool endedAfterWait = false;
    bool stillOpen = false;
    std::string text;
    int ticks = 0;
    RunModal(dlg, [&](HWND hwnd) {
        HeldChild child(g_release);
        ASSERT_TRUE(child.Started());
        HWND edit = Control(hwnd, kEdit);
        SetFocus(edit);
        // What the user does while the child runs.
        PostMessageA(edit, WM_CHAR, 'x', 1);
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
        g_ticks = 0;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, TickThenRelease);
        gui::WaitWhileResponsive(child.Handle());
        KillTimer(nullptr, timer);
        ticks = g_ticks;
        endedAfterWait = child.Ended();
        DispatchQueued(); // nothing is left to replay
        stillOpen = IsWindowVisible(hwnd) != FALSE;
        text = Text(edit);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(endedAfterWait);
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(text, "");
}

// Counts the end-of-session saves and the cancels a close request brings.
class Closing : public CDialog {
public:
    Closing() : CDialog(kDialog) {}
    void OnEndSession(BOOL ending) override { sessionEnds += ending ? 1 : 0; }
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
    int sessionEnds = 0;
    int cancels = 0;
};

struct BusySeen {
    HWND dialog = nullptr;
    bool looked = false;
    bool disabled = false;
    bool busyCursor = false;
    bool focusKept = false;
    int sessionEnds = -1;
    int cancels = -1;
    Closing* dlg = nullptr;
};
BusySeen g_busy;

// From the wait's loop: the mouse moved over the edit (the system then sends
// WM_SETCURSOR to the window under it), and every way of asking the window
// to close, posted and sent; then the child let go.
void CALLBACK LookThenRelease(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND edit = Control(g_busy.dialog, kEdit);
    SendMessageA(edit, WM_SETCURSOR, reinterpret_cast<WPARAM>(edit), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    g_busy.busyCursor = GetCursor() == LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT));
    g_busy.disabled = !IsWindowEnabled(g_busy.dialog);
    g_busy.focusKept = GetFocus() == edit;
    PostMessageA(g_busy.dialog, WM_CLOSE, 0, 0);
    PostMessageA(g_busy.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageA(g_busy.dialog, WM_CLOSE, 0, 0);
    PostMessageA(g_busy.dialog, WM_NCLBUTTONDOWN, HTCLOSE, 0);
    g_busy.looked = true;
    CreateEmptyFile(g_release);
}

TEST(Win32Wait, TheWindowIsBusyMeanwhileAndACloseRequestEndsItAfter) {
    g_release = FreshTempName("busy");
    Closing dlg;
    g_busy = BusySeen{};
    bool enabledAfter = false, focusAfter = false;
    RunModal(dlg, [&](HWND hwnd) {
        HeldChild child(g_release);
        ASSERT_TRUE(child.Started());
        HWND edit = Control(hwnd, kEdit);
        SetFocus(edit);
        g_busy.dialog = hwnd;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, LookThenRelease);
        gui::WaitWhileResponsive(child.Handle());
        KillTimer(nullptr, timer);
        g_busy.sessionEnds = dlg.sessionEnds;
        g_busy.cancels = dlg.cancels;
        enabledAfter = IsWindowEnabled(hwnd) != FALSE;
        focusAfter = GetFocus() == edit;
        DispatchQueued();
        ASSERT_TRUE(test::WaitUntil([&] { return !IsWindowVisible(hwnd); })) << "the close request was dropped";
    });
    EXPECT_TRUE(g_busy.looked);
    EXPECT_TRUE(g_busy.disabled);
    EXPECT_TRUE(g_busy.busyCursor) << "the edit's own cursor took the busy one's place";
    EXPECT_TRUE(g_busy.focusKept);
    EXPECT_EQ(g_busy.sessionEnds, 1) << "saved at once, once";
    EXPECT_EQ(g_busy.cancels, 0) << "not before the wait was over";
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(focusAfter);
    EXPECT_EQ(dlg.cancels, 1);
}

// Records the commands that reach it.
class CommandLog : public CDialog {
public:
    CommandLog() : CDialog(kDialog) {}
    BOOL OnCommand(UINT nID) override {
        commands.push_back(static_cast<int>(nID));
        return TRUE;
    }
    void OnSysCommand(UINT nID, LPARAM) override { commands.push_back(static_cast<int>(nID)); }
    std::vector<int> commands;
};

HWND g_cancel = nullptr;

// From the wait's loop, after the posted messages: a click sent to a button
// (as an accessibility client's default action is), then the child let go.
void CALLBACK PressThenRelease(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SendMessageA(g_cancel, BM_CLICK, 0, 0);
    CreateEmptyFile(g_release);
}

// Commands that do not come from input, posted or sent while a child runs:
// none runs, so no dialog opens inside the wait.
TEST(Win32Wait, CommandsPostedOrSentDuringTheWaitAreDropped) {
    g_release = FreshTempName("release");
    CommandLog dlg;
    std::vector<int> during;
    bool stillOpen = false;
    RunModal(dlg, [&](HWND hwnd) {
        HeldChild child(g_release);
        ASSERT_TRUE(child.Started());
        g_cancel = Control(hwnd, IDCANCEL);
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Control(hwnd, IDOK)));
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(res::ID_SLIGE_CREATE, 0), 0); // a menu's command
        PostMessageA(hwnd, WM_SYSCOMMAND, res::IDM_ABOUTBOX, 0);                // an entry of the system menu
        SetTimer(nullptr, 0, 10, PressThenRelease);
        gui::WaitWhileResponsive(child.Handle());
        during = dlg.commands;
        stillOpen = IsWindowVisible(hwnd) != FALSE;
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(during, std::vector<int>{});
    EXPECT_TRUE(stillOpen);
}

} // namespace

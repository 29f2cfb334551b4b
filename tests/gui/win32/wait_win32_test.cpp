// The wait for a child under the dialog manager: it lasts until the child has
// ended, keeps dispatching what the system sends (timers, painting), and
// drops what the user does meanwhile (keys, clicks, close requests).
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

TEST(Win32Wait, LastsUntilTheChildEndsDispatchesTimersAndDropsTheUsersKeysAndCloseRequests) {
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
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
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

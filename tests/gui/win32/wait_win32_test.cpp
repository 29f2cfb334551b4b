// The wait for a child under the dialog manager: it lasts until the child has
// ended, keeps dispatching what the system sends (timers, painting), and
// drops what the user does meanwhile (keys, clicks, close requests).
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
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

// The stand-in program, staying alive for a while.
class SleepingChild {
public:
    explicit SleepingChild(int ms) {
        SetEnvironmentVariableA("CVF_FAKE_SLEEP_MS", std::to_string(ms).c_str());
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string line = std::string("\"") + CVF_FAKEPROG + "\"";
        m_started = CreateProcessA(CVF_FAKEPROG, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &m_info) != FALSE;
        SetEnvironmentVariableA("CVF_FAKE_SLEEP_MS", nullptr);
    }
    ~SleepingChild() {
        if (!m_started)
            return;
        WaitForSingleObject(m_info.hProcess, INFINITE);
        CloseHandle(m_info.hProcess);
        CloseHandle(m_info.hThread);
    }
    SleepingChild(const SleepingChild&) = delete;
    SleepingChild& operator=(const SleepingChild&) = delete;
    bool Started() const { return m_started; }
    std::intptr_t Handle() const { return reinterpret_cast<std::intptr_t>(m_info.hProcess); }
    bool Ended() const { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION m_info{};
    bool m_started = false;
};

int g_ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }

TEST(Win32Wait, LastsUntilTheChildEndsDispatchesTimersAndDropsTheUsersKeysAndCloseRequests) {
    CDialog dlg(kDialog);
    bool endedAfterWait = false;
    bool stillOpen = false;
    std::string text;
    long long waitedMs = 0;
    int ticks = 0;
    RunModal(dlg, [&](HWND hwnd) {
        SleepingChild child(1500);
        ASSERT_TRUE(child.Started());
        HWND edit = Control(hwnd, kEdit);
        SetFocus(edit);
        // What the user does while the child runs.
        PostMessageA(edit, WM_CHAR, 'x', 1);
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        g_ticks = 0;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
        const auto start = std::chrono::steady_clock::now();
        gui::WaitWhileResponsive(child.Handle());
        waitedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        KillTimer(nullptr, timer);
        ticks = g_ticks;
        endedAfterWait = child.Ended();
        test::WaitUntil([] { return false; }, 200); // nothing is left to replay
        stillOpen = IsWindowVisible(hwnd) != FALSE;
        text = Text(edit);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(endedAfterWait);
    EXPECT_GE(waitedMs, 1000);
    EXPECT_GT(ticks, 3);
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

std::string g_release;
HWND g_cancel = nullptr;

// From the wait's loop, after the posted messages: a click sent to a button
// (as an accessibility client's default action is), then the child let go.
void CALLBACK PressThenRelease(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SendMessageA(g_cancel, BM_CLICK, 0, 0);
    CloseHandle(CreateFileA(g_release.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

// Commands that do not come from input, posted or sent while a child runs:
// none runs, so no dialog opens inside the wait.
TEST(Win32Wait, CommandsPostedOrSentDuringTheWaitAreDropped) {
    char folder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(MAX_PATH, folder), 0u);
    g_release = std::string(folder) + "cvf-wait-release-" + std::to_string(GetCurrentProcessId());
    DeleteFileA(g_release.c_str());
    CommandLog dlg;
    std::vector<int> during;
    bool stillOpen = false;
    RunModal(dlg, [&](HWND hwnd) {
        SetEnvironmentVariableA("CVF_FAKE_HOLD", g_release.c_str());
        SleepingChild child(0);
        SetEnvironmentVariableA("CVF_FAKE_HOLD", nullptr);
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
    DeleteFileA(g_release.c_str());
    EXPECT_EQ(during, std::vector<int>{});
    EXPECT_TRUE(stillOpen);
}

} // namespace

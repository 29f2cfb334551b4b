// The main dialog's window chrome and its sub-dialogs on Windows, through the
// real dialog manager: the About entry of the real system menu, system
// commands, the IWAD catalogue reached from the menu bar, and the end of the
// session.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "res/iwad_dialog.h"
#include "support/fake_log.h"
#include "support/wait.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace res::file_page;
using namespace res::iwad_config;

using namespace test::win32;

// The tests run the main dialog modally and, from the callback, send it the messages Windows would
// send: system commands, menu commands and the end-of-session pair. Results are copied into locals
// and checked after the modal loop returns, or read back from the registry. For a session ending
// during a launch, the click is still being handled, so a timer callback sends the messages
// instead and shares its findings with the test through g_launch.
constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr UINT kAbout = res::IDM_ABOUTBOX;

// The buffer starts zeroed, so a failed lookup gives an empty string; a text over 255 characters
// is cut.
std::string MenuText(HMENU menu, int pos) {
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
    return text;
}

class FrontendChrome : public FrontendFixture {};

TEST_F(FrontendChrome, TheSystemMenuEndsWithASeparatorAndTheAboutEntry) {
    UINT lastId = 0, beforeType = 0;
    std::string lastText;
    RunModal(m_dlg, [&](HWND hwnd) {
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        const int count = GetMenuItemCount(menu);
        lastId = GetMenuItemID(menu, count - 1);
        lastText = MenuText(menu, count - 1);
        MENUITEMINFOA info{};
        // The call checks this size to know the structure's version, and fails if it is left at
        // zero.
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        // TRUE makes count - 2 a position, not a command id: with nine items, the separator is
        // looked for at 7 and About at 8.
        GetMenuItemInfoA(menu, static_cast<UINT>(count - 2), TRUE, &info);
        beforeType = info.fType;
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(lastId, kAbout);
    EXPECT_EQ(lastText, "&About Corvane Frontend...");
    EXPECT_TRUE(beforeType & MFT_SEPARATOR);
}

class AboutCommand : public FrontendChrome, public ::testing::WithParamInterface<UINT> {};

TEST_P(AboutCommand, OpensTheAboutBoxWhichOkCloses) {
    std::string caption;
    bool closed = false;
    bool mainStaysOpen = false;
    RunModal(m_dlg, [&](HWND hwnd) {
        // Armed before the command is sent, because the send below returns only when the About box
        // has closed.
        OnNextOwnedDialog(hwnd, [&](HWND about) {
            caption = Text(about);
            Key(VK_RETURN); // OK has the focus and is the default button
        });
        SendMessageA(hwnd, WM_SYSCOMMAND, GetParam(), 0);
        // The box's modal loop is over by now, so a dialog still found here means Return did not
        // close it.
        closed = FindModal(hwnd) == nullptr;
        mainStaysOpen = IsWindowVisible(hwnd) != FALSE;
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(caption, "About Corvane Frontend");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(mainStaysOpen);
}

// The low four bits of a system command are ignored.
INSTANTIATE_TEST_SUITE_P(LowBitsIgnored, AboutCommand, ::testing::Values(0x0010u, 0x0013u, 0x001Fu),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             char name[16];
                             // Test names may hold only letters, digits and underscores. Four hex
                             // digits give 13 characters, such as Command0x0013, which fit the
                             // buffer with their terminator.
                             std::snprintf(name, sizeof name, "Command0x%04X", info.param);
                             return std::string(name);
                         });

TEST_F(FrontendChrome, CloseFromTheSystemMenuEndsTheDialogAsCancelDoes) {
    const INT_PTR result = RunModal(m_dlg, [&](HWND hwnd) {
        // The callback never calls EndDialog, so the result checked below comes from the close
        // command alone.
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        test::WaitUntil([&] { return !IsWindowVisible(hwnd); }, 5000);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(FrontendChrome, TheIwadCatalogueFromTheMenuBarFeedsTheSelectCommand) {
    std::string iwad;
    RunModal(m_dlg, [&](HWND hwnd) {
        // The catalogue is modal: the first send returns once Return has accepted it, so the path
        // is already stored when the second command looks it up.
        OnNextOwnedDialog(hwnd, [&](HWND catalogue) {
            Type(Control(catalogue, IDC_DOOM2), "C:\\Games\\doom2.wad");
            Key(VK_RETURN);
        });
        // The menu bar's command, as a click on "&Configure IWADs..." sends it.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(res::ID_IWADS_CONFIGURE, 0), 0);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(res::ID_IWADS_DOOM2, 0), 0); // "D&OOM 2"
        iwad = Text(PageControl(hwnd, kFilePage, IDC_IWAD_PATH));
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(iwad, "C:\\Games\\doom2.wad");
    // The member is checked as well as the field, showing that the catalogue's entry was kept in
    // the dialog and not merely shown on the page.
    EXPECT_EQ(m_dlg.m_strDoom2Iwad, "C:\\Games\\doom2.wad");
}

TEST_F(FrontendChrome, TheEndOfTheSessionEndsTheDialogAndSavesWhatWasTyped) {
    RunModal(m_dlg, [&](HWND hwnd) {
        Type(PageControl(hwnd, kFilePage, IDC_EXE_NAME), "C:\\Games\\engine.exe");
        // Windows asks first and then announces the end, so both messages are sent in that order.
        // Nothing here calls EndDialog; the modal loop must end through the second message.
        SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0);
        SendMessageA(hwnd, WM_ENDSESSION, TRUE, 0);
    });
    EXPECT_FALSE(m_dlg.IsWindow());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    char value[512] = {};
    // One byte is held back so the zeroed buffer still ends the string if the stored value has no
    // terminator.
    DWORD size = sizeof value - 1;
    RegQueryValueExA(key, "ExeName", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    EXPECT_STREQ(value, "C:\\Games\\engine.exe");
}

// Gives an empty string when the key cannot be opened or the value cannot be read, which never
// equals the engine path expected by the launch test.
std::string SavedExeName() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    char value[512] = {};
    DWORD size = sizeof value - 1;
    RegQueryValueExA(key, "ExeName", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return value;
}

struct DuringTheLaunch {
    HWND window = nullptr;
    std::string log, release;
    bool ended = false;
    std::string saved; // ExeName in the registry once WM_ENDSESSION has returned
};
// A timer callback takes no pointer of the caller's, so the test and the callback meet in this
// global.
DuringTheLaunch g_launch;

// From the wait's loop once the engine runs: the session ends, then the
// engine is let go.
void CALLBACK EndTheSessionOnceTheEngineRuns(HWND, UINT, UINT_PTR timer, DWORD) {
    // Until the engine has logged its start, each tick leaves without effect and the timer tries
    // again.
    if (!std::filesystem::exists(g_launch.log) || test::ReadFakeLog(g_launch.log).empty())
        return;
    // Stopped before the messages go out, so a tick handled while they are processed cannot run
    // this a second time.
    KillTimer(nullptr, timer);
    SendMessageA(g_launch.window, WM_QUERYENDSESSION, 0, 0);
    SendMessageA(g_launch.window, WM_ENDSESSION, TRUE, 0);
    g_launch.ended = true;
    // Read before the release file is created, while the engine is still held, so a save made only
    // after the engine's exit would not be seen.
    g_launch.saved = SavedExeName();
    CloseHandle(CreateFileA(g_launch.release.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

// The system ends the process soon after WM_ENDSESSION returns, while the
// engine may run on: the settings are saved by then.
TEST_F(FrontendChrome, TheEndOfTheSessionDuringALaunchSavesAtOnce) {
    const std::string engine = PlaceTool("Games", "engine.exe");
    // Clears what an earlier run in the same process left, or ended could be true from the start.
    g_launch = {};
    g_launch.log = m_log;
    g_launch.release = m_dir / "release engine";
    // Set before the launch, since a child process takes its environment when it is created.
    SetEnvironmentVariableA("CVF_FAKE_HOLD", g_launch.release.c_str());
    RunModal(m_dlg, [&](HWND hwnd) {
        g_launch.window = hwnd;
        Type(PageControl(hwnd, kFilePage, IDC_EXE_NAME), engine);
        // Started before the click because the launch waits inside the click's handling; the timer
        // fires from the message loop running there, about every 10 ms.
        SetTimer(nullptr, 0, 10, EndTheSessionOnceTheEngineRuns);
        Click(Control(hwnd, IDOK));
        test::WaitUntil([] { return g_launch.ended; });
        m_dlg.EndDialog(IDCANCEL);
    });
    // Passing null removes the variable, so engines started by later tests are not held.
    SetEnvironmentVariableA("CVF_FAKE_HOLD", nullptr);
    EXPECT_TRUE(g_launch.ended) << "the engine never ran";
    EXPECT_EQ(g_launch.saved, engine);
}

} // namespace

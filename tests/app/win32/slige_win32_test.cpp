// A random level set on Windows, where only the dialog manager can show it:
// the run that succeeds is the shared table's (tests/app/both).
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace res::file_page;

using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr UINT kCreateSlige = res::ID_SLIGE_CREATE;

class Win32Slige : public FrontendFixture {};

// A regeneration that fails keeps the level set of the run before, and the
// PWAD field that names it: a file of the same folder that is no program.
TEST_F(Win32Slige, AFailedRegenerationKeepsTheLastLevelSet) {
    const std::string slige = PlaceTool("Slige", "slige.exe");
    const std::string bsp = PlaceTool("Bsp", "bsp.exe");
    const std::string folder = std::filesystem::path(slige).parent_path().string();
    const std::string wad = folder + "\\cvslige.wad";
    const std::string notAProgram = folder + "\\readme.exe";
    test::WriteFile(notAProgram, "not a program");
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "1");
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    MessageSeen seen;
    std::string pwad;
    bool keptAfterFailure = false;
    RunModal(m_dlg, [&](HWND hwnd) {
        OnNextOwnedDialog(hwnd, [](HWND options) { PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); });
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kCreateSlige, 0), 0);
        m_dlg.m_strSligeExe = notAProgram.c_str();
        OnNextOwnedDialog(hwnd, [](HWND options) { PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); });
        AnswerNextMessageBox(hwnd, seen);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kCreateSlige, 0), 0);
        pwad = Text(PageControl(hwnd, kFilePage, IDC_PWAD_PATH));
        keptAfterFailure = std::filesystem::exists(wad);
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(seen.text, "Couldn't create SLIGE process.");
    EXPECT_TRUE(keptAfterFailure);
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    EXPECT_EQ(test::ReadFakeLog(m_log).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(wad)) << "still this run's file, removed when the dialog goes";
}

} // namespace

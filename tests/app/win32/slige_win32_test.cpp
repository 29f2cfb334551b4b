// A random level set on Windows: "Create SLIGE WAD..." from the menu bar, its
// options dialog answered through the dialog manager, SLIGE and then BSP
// (the stand-in program) started in their own folders with the 8.3 path of
// the generated WAD, and the WAD's quoted long path in the PWAD field.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "res/file_page.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace res::file_page;

using namespace test::win32;

constexpr int kFilePage = 129;
constexpr UINT kCreateSlige = 32784;

class Win32Slige : public FrontendFixture {};

TEST_F(Win32Slige, SligeThenBspMakeTheWadThatTheFilePageThenNames) {
    const std::string slige = PlaceTool("Slige Tools", "slige.exe");
    const std::string bsp = PlaceTool("Bsp Tools", "bsp.exe");
    const std::string sligeFolder = std::filesystem::path(slige).parent_path().string();
    const std::string bspFolder = std::filesystem::path(bsp).parent_path().string();
    const std::string wad = sligeFolder + "\\cvslige.wad";
    const std::string shortWad = ShortPath(sligeFolder) + "\\cvslige.wad";
    // The unquoted tool path holds one blank, so the WAD is the third piece
    // of SLIGE's command line.
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "2");
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    std::string pwad;
    bool wadThere = false;
    RunModal(m_dlg, [&](HWND hwnd) {
        OnNextOwnedDialog(hwnd, [](HWND options) { PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); });
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kCreateSlige, 0), 0);
        pwad = Text(PageControl(hwnd, kFilePage, IDC_PWAD_PATH));
        wadThere = std::filesystem::exists(wad);
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    EXPECT_TRUE(wadThere);
    // Made in this run, so it goes when the dialog does.
    EXPECT_FALSE(std::filesystem::exists(wad));
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].commandLine.substr(0, slige.size() + 1 + shortWad.size()), slige + " " + shortWad);
    EXPECT_EQ(runs[0].cwd, sligeFolder);
    EXPECT_EQ(runs[1].commandLine, bsp + " " + shortWad + " " + shortWad);
    EXPECT_EQ(runs[1].cwd, bspFolder);
}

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
        pwad = Text(PageControl(hwnd, kFilePage, 1005));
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

// A SLIGE installed where the user may not write (a read-only Program Files
// folder): the level set goes to %LOCALAPPDATA%\cvfrontend, and SLIGE and
// BSP get its short path.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32/read_only_folder.h"
#include "support/win32_helpers.h"

namespace {

using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr UINT kCreateSlige = res::ID_SLIGE_CREATE;

class Win32SligeUserFolder : public FrontendFixture {};

TEST_F(Win32SligeUserFolder, ASligeInAReadOnlyFolderWritesToLocalAppData) {
    std::filesystem::create_directory(m_dir / "ProgramFiles");
    const std::string slige = PlaceTool("ProgramFiles\\Slige", "slige.exe");
    const std::string bsp = PlaceTool("Bsp", "bsp.exe");
    const std::string folder = m_dir / "ProgramFiles\\Slige";
    const std::string local = m_dir / "Local App Data";
    std::filesystem::create_directory(local);
    const test::ScopedEnv appData("LOCALAPPDATA", local);
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "1");
    // Comes after PlaceTool, which has to write slige.exe into this folder, and stays in scope
    // while the dialog runs.
    const ReadOnlyFolder readOnly(folder);
    if (readOnly.Impossible())
        GTEST_SKIP() << "SLIGE's folder cannot be made read-only here: " << readOnly.Problem();
    ASSERT_TRUE(readOnly.ReadOnly()) << readOnly.Problem();
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    std::string pwad;
    bool made = false;
    const std::string wad = local + "\\cvfrontend\\cvslige.wad";
    RunModal(m_dlg, [&](HWND hwnd) {
        // Arranged before the command is sent, since the send waits for the options dialog to be
        // answered.
        OnNextOwnedDialog(hwnd, [](HWND options) { PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); });
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kCreateSlige, 0), 0);
        // The field and the file are both read before EndDialog: the window goes with the dialog,
        // and so does the level set.
        pwad = Text(PageControl(hwnd, kFilePage, res::file_page::IDC_PWAD_PATH));
        made = std::filesystem::exists(wad);
        m_dlg.EndDialog(IDCANCEL);
    });
    // Only the folder is shortened, as the file is gone by now; cvslige.wad already fits the 8.3
    // form. The long path has blanks from "Local App Data", which would split it into several
    // arguments on the tools' unquoted command lines.
    const std::string shortWad = ShortPath(local + "\\cvfrontend") + "\\cvslige.wad";
    ASSERT_EQ(shortWad.find(' '), std::string::npos) << shortWad;
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 2u) << "SLIGE's output went nowhere";
    EXPECT_EQ(runs[0].commandLine, slige + " " + shortWad);
    EXPECT_EQ(runs[0].cwd, folder) << "SLIGE still starts in its own folder";
    EXPECT_EQ(runs[1].commandLine, bsp + " " + shortWad + " " + shortWad);
    // The field shows the long path in quotes; the short one is only for the command lines.
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    EXPECT_TRUE(made);
    EXPECT_FALSE(std::filesystem::exists(wad)) << "removed when the dialog goes";
}

} // namespace

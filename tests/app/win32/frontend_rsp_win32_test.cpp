// Where the Windows launch puts and names its response file, through the real
// dialog and the real files of the Wine prefix: an engine under a Program
// Files folder the user may not write, and a response file of the user's
// that does not exist.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32/read_only_folder.h"
#include "support/win32_helpers.h"

namespace {

using namespace res::file_page;

using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;

class FrontendRspWin32 : public FrontendFixture {};

TEST_F(FrontendRspWin32, AnEngineInAReadOnlyProgramFilesFolderReadsItsFileFromLocalAppData) {
    std::filesystem::create_directory(m_dir / "Program Files");
    const std::string engine = PlaceTool("Program Files\\My Engine", "engine.exe");
    const std::string folder = m_dir / "Program Files\\My Engine";
    const std::string local = m_dir / "Local App Data";
    std::filesystem::create_directory(local);
    const test::ScopedEnv appData("LOCALAPPDATA", local);
    const ReadOnlyFolder readOnly(folder);
    if (readOnly.Impossible())
        GTEST_SKIP() << "the engine's folder cannot be made read-only here: " << readOnly.Problem();
    ASSERT_TRUE(readOnly.ReadOnly()) << readOnly.Problem();

    bool removed = false;
    RunModal(m_dlg, [&](HWND hwnd) {
        Type(PageControl(hwnd, kFilePage, IDC_EXE_NAME), engine);
        Type(PageControl(hwnd, kFilePage, IDC_IWAD_PATH), "doom2.wad");
        Key(VK_RETURN);
        test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
        removed = test::WaitUntil([&] { return !std::filesystem::exists(local + "\\cvfrontend\\temp.rsp"); });
        m_dlg.EndDialog(IDCANCEL);
    });
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u) << "no engine started: the file went nowhere";
    const std::string rsp = ShortPath(local + "\\cvfrontend") + "\\temp.rsp";
    ASSERT_EQ(rsp.find(' '), std::string::npos) << rsp;
    EXPECT_EQ(runs[0].commandLine, "\"" + engine + "\" @" + rsp);
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{engine, "@" + rsp}));
    EXPECT_EQ(runs[0].cwd, folder) << "the engine still starts in its own folder";
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-iwad doom2.wad\r\n");
    EXPECT_TRUE(removed);
    EXPECT_FALSE(std::filesystem::exists(folder + "\\temp.rsp"));
}

// A typo in the response file's name: the engine is told the name, and says
// it cannot open it, rather than getting a bare "@".
TEST_F(FrontendRspWin32, AMissingResponseFileOfTheUsersIsPassedAsTyped) {
    const std::string engine = PlaceTool("Games", "engine.exe");
    RunModal(m_dlg, [&](HWND hwnd) {
        Type(PageControl(hwnd, kFilePage, IDC_EXE_NAME), engine);
        Type(PageControl(hwnd, kFilePage, IDC_RESP_PATH), "C:\\nope.rsp");
        Key(VK_RETURN);
        test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
        m_dlg.EndDialog(IDCANCEL);
    });
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].commandLine, engine + " @C:\\nope.rsp") << "no blank in the engine's path: not quoted";
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{engine, "@C:\\nope.rsp"}));
    EXPECT_EQ(runs[0].unreadable, std::vector<std::string>{"C:\\nope.rsp"});
}

} // namespace

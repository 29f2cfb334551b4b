// Paths with blanks and in quotes on the Windows command line, through the
// real dialog and real child programs: the tools under a Program Files
// folder, a response file whose path keeps its blank, an engine path copied
// with Explorer's "Copy as path".
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32/share.h"

namespace {

using namespace res::file_page;
using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;

class FrontendBlanksWin32 : public FrontendFixture {
protected:
    // Types into the File page, launches, and gives back the engine's run.
    // exeShown and exeField receive the engine field's text and the value the
    // settings save.
    test::FakeRun LaunchWith(const std::vector<std::pair<int, std::string>>& fields, std::string* exeShown = nullptr,
                             std::string* exeField = nullptr) {
        RunModal(m_dlg, [&](HWND hwnd) {
            for (const auto& [id, text] : fields)
                Type(PageControl(hwnd, kFilePage, id), text);
            Key(VK_RETURN);
            test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
            if (exeShown)
                *exeShown = Text(PageControl(hwnd, kFilePage, IDC_EXE_NAME));
            if (exeField)
                *exeField = m_dlg.FilePage()->m_strExeName.str();
            m_dlg.EndDialog(IDCANCEL);
        });
        const auto runs = test::ReadFakeLog(m_log);
        EXPECT_EQ(runs.size(), 1u);
        return runs.empty() ? test::FakeRun{} : runs.front();
    }
};

// SLIGE and BSP under folders with blanks each get their own path as argv[0]
// and the level set as their first argument.
TEST_F(FrontendBlanksWin32, SligeAndBspInFoldersWithBlanksGetTheirArgumentsWhole) {
    std::filesystem::create_directory(m_dir / "Program Files");
    const std::string slige = PlaceTool("Program Files\\SLIGE Gen", "slige.exe");
    const std::string bsp = PlaceTool("Program Files\\Node Builder", "bsp.exe");
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "1");
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    std::string pwad;
    RunModal(m_dlg, [&](HWND hwnd) {
        OnNextOwnedDialog(hwnd, [](HWND options) { PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); });
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(res::ID_SLIGE_CREATE, 0), 0);
        pwad = Text(PageControl(hwnd, kFilePage, IDC_PWAD_PATH));
        m_dlg.EndDialog(IDCANCEL);
    });
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 2u) << "SLIGE failed, or BSP never ran";
    const std::string wad = std::filesystem::path(slige).parent_path().string() + "\\cvslige.wad";
    const std::string shortWad = ShortPath(std::filesystem::path(slige).parent_path().string()) + "\\cvslige.wad";
    ASSERT_GE(runs[0].argv.size(), 2u);
    EXPECT_EQ(runs[0].argv[0], slige);
    EXPECT_EQ(runs[0].argv[1], shortWad);
    EXPECT_EQ(runs[1].argv, (std::vector<std::string>{bsp, shortWad, shortWad}));
    EXPECT_EQ(pwad, "\"" + wad + "\"");
}

// Explorer's "Copy as path" in the engine field: the engine starts in its
// folder with its file beside it; the field keeps what was typed.
TEST_F(FrontendBlanksWin32, AnEnginePathInQuotesStartsTheEngineItNames) {
    const std::string engine = PlaceTool("My Games", "engine.exe");
    std::string shown, field;
    const test::FakeRun run = LaunchWith({{IDC_EXE_NAME, "\"" + engine + "\""}}, &shown, &field);
    ASSERT_FALSE(run.argv.empty());
    EXPECT_EQ(run.argv[0], engine);
    EXPECT_EQ(run.cwd, std::filesystem::path(engine).parent_path().string());
    EXPECT_EQ(run.responseFiles.size(), 1u);
    EXPECT_EQ(shown, "\"" + engine + "\"");
    EXPECT_EQ(field, "\"" + engine + "\"");
}

// A response file of the user's that is not there yet: its long path, blank
// and all, arrives as one argument.
TEST_F(FrontendBlanksWin32, AMissingResponseFileWithABlankArrivesWhole) {
    const std::string engine = PlaceTool("Games", "engine.exe");
    const std::string rsp = m_dir / "My Files\\mine.rsp";
    const test::FakeRun run = LaunchWith({{IDC_EXE_NAME, engine}, {IDC_RESP_PATH, rsp}});
    EXPECT_EQ(run.argv, (std::vector<std::string>{engine, "@" + rsp}));
}

// A share, where no short form is to be had (support/win32/share.h): the
// path the engine is given still holds its blank.
class FrontendShareWin32 : public FrontendBlanksWin32 {
protected:
    void SetUp() override {
        FrontendBlanksWin32::SetUp();
        if (!m_scoped.Ready())
            GTEST_SKIP() << "no Wine prefix to put a share in";
        m_share = m_scoped.Path();
    }
    ScopedShare m_scoped;
    std::string m_share;
};

TEST_F(FrontendShareWin32, AnExistingResponseFileOnAShareArrivesWhole) {
    const std::string engine = PlaceTool("Games", "engine.exe");
    const std::string rsp = m_share + "\\mine.rsp";
    test::WriteFile(rsp, "-iwad doom2.wad\r\n");
    ASSERT_EQ(ShortPath(rsp).find(' ') == std::string::npos && !ShortPath(rsp).empty(), false)
        << "the share has short names here: " << ShortPath(rsp);
    const test::FakeRun run = LaunchWith({{IDC_EXE_NAME, engine}, {IDC_RESP_PATH, rsp}});
    EXPECT_EQ(run.argv, (std::vector<std::string>{engine, "@" + rsp}));
    EXPECT_EQ(run.responseFiles.count(rsp), 1u);
}

TEST_F(FrontendShareWin32, TheGeneratedFileBesideAnEngineOnAShareArrivesWhole) {
    const std::string engine = m_share + "\\engine.exe";
    std::filesystem::copy_file(CVF_FAKEPROG, engine);
    const test::FakeRun run = LaunchWith({{IDC_EXE_NAME, engine}, {IDC_IWAD_PATH, "doom2.wad"}});
    const std::string rsp = m_share + "\\temp.rsp";
    ASSERT_EQ(run.argv.size(), 2u) << run.commandLine;
    EXPECT_EQ(run.argv[1], "@" + rsp);
    ASSERT_EQ(run.responseFiles.count(rsp), 1u);
    EXPECT_EQ(run.responseFiles.at(rsp), "-iwad doom2.wad\r\n");
}

} // namespace

// Folders outside the ANSI code page where the program puts its own files:
// a profile whose name the code page cannot hold (the response file's and
// the level set's fallback folder), and a SLIGE folder whose name, in code
// page 932, ends in a byte a backslash has. Run under 1252 and again under
// 932 (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/drive.h"
#include "support/fake_log.h"
#include "support/wait.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32/read_only_folder.h"
#include "support/win32/unicode.h"

namespace {

using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;
const std::string kLukasz = "\xc5\x81ukasz";                       // Łukasz
const std::string kTools = "\xe3\x83\x84\xe3\x83\xbc\xe3\x83\xab"; // ツール
const std::string kFeature = "\xe6\xa9\x9f\xe8\x83\xbd";           // 機能: 0x5C ends 能 in 932

class TextFolders : public FrontendFixture {
protected:
    // A per-user folder under a profile of that name, as LOCALAPPDATA.
    std::string Profile() {
        const std::string profile = m_dir.path() + "\\" + kLukasz;
        MakeFolder(profile);
        MakeFolder(profile + "\\AppData");
        MakeFolder(profile + "\\AppData\\Local");
        return profile + "\\AppData\\Local";
    }
    // Runs SLIGE and BSP from the menu; the PWAD field after it.
    std::string CreateLevelSet() {
        std::string pwad;
        RunModal(m_dlg, [&](HWND hwnd) {
            OnNextOwnedDialog(hwnd, [](HWND options) { PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); });
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(res::ID_SLIGE_CREATE, 0), 0);
            pwad = Shown(PageControl(hwnd, kFilePage, res::file_page::IDC_PWAD_PATH));
            m_dlg.EndDialog(IDCANCEL);
        });
        return pwad;
    }
};

// The engine's folder refuses the file; the profile's folder takes it.
TEST_F(TextFolders, TheResponseFileGoesToAProfileOutsideTheCodePage) {
    const std::string engine = PlaceTool("Games", "engine.exe");
    const std::string folder = m_dir / "Games";
    const std::string local = Profile();
    const ScopedWideEnv appData(L"LOCALAPPDATA", local);
    const ReadOnlyFolder readOnly(folder);
    if (readOnly.Impossible())
        GTEST_SKIP() << "the engine's folder cannot be made read-only here: " << readOnly.Problem();
    ASSERT_TRUE(readOnly.ReadOnly()) << readOnly.Problem();
    MessageSeen seen;
    RunModal(m_dlg, [&](HWND hwnd) {
        AnswerNextMessageBox(hwnd, seen);
        Type(PageControl(hwnd, kFilePage, res::file_page::IDC_EXE_NAME), engine);
        Type(PageControl(hwnd, kFilePage, res::file_page::IDC_IWAD_PATH), "doom2.wad");
        Key(VK_RETURN);
        test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(seen.text, "") << "the launch was refused";
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].responseFiles.size(), 1u) << runs[0].wideCommandLine;
    EXPECT_EQ(runs[0].responseFiles.begin()->second, "-iwad doom2.wad\r\n");
    EXPECT_TRUE(Exists(local + "\\cvfrontend"));
    EXPECT_FALSE(Exists(local + "\\cvfrontend\\temp.rsp")) << "removed after the run";
}

// The same for SLIGE's level set, when SLIGE's folder refuses it.
TEST_F(TextFolders, TheLevelSetGoesToAProfileOutsideTheCodePage) {
    std::filesystem::create_directory(m_dir / "ProgramFiles");
    const std::string slige = PlaceTool("ProgramFiles\\Slige", "slige.exe");
    const std::string bsp = PlaceTool("Bsp", "bsp.exe");
    const std::string local = Profile();
    const ScopedWideEnv appData(L"LOCALAPPDATA", local);
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "1");
    const ReadOnlyFolder readOnly(m_dir / "ProgramFiles\\Slige");
    if (readOnly.Impossible())
        GTEST_SKIP() << "SLIGE's folder cannot be made read-only here: " << readOnly.Problem();
    ASSERT_TRUE(readOnly.ReadOnly()) << readOnly.Problem();
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    const std::string pwad = CreateLevelSet();
    EXPECT_EQ(test::ReadFakeLog(m_log).size(), 2u) << "SLIGE's output went nowhere";
    EXPECT_EQ(pwad, "\"" + local + "\\cvfrontend\\cvslige.wad\"");
    EXPECT_FALSE(Exists(local + "\\cvfrontend\\cvslige.wad")) << "removed when the dialog goes";
}

// SLIGE's folder is split at its last backslash, never inside a letter: the
// level set is found where SLIGE wrote it, and removed at the end.
TEST_F(TextFolders, ALevelSetBesideSligeInAFolderEndingInATrailByteIsFound) {
    const std::string folder = m_dir.path() + "\\" + kTools + "\\" + kFeature;
    MakeFolder(m_dir.path() + "\\" + kTools);
    MakeFolder(folder);
    const std::string slige = folder + "\\slige.exe";
    CopyFakeTo(slige);
    const std::string bsp = PlaceTool("Bsp", "bsp.exe");
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "1");
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    const std::string pwad = CreateLevelSet();
    EXPECT_EQ(test::ReadFakeLog(m_log).size(), 2u) << "SLIGE's output was not found";
    EXPECT_EQ(pwad, "\"" + folder + "\\cvslige.wad\"");
    EXPECT_FALSE(Exists(folder + "\\cvslige.wad")) << "removed when the dialog goes";
    EXPECT_FALSE(Exists(m_dir.path() + "\\" + kTools + "\\" + kFeature + "cvslige.wad"));
}

// An engine in a folder outside the code page, picked with Browse: the
// field shows its path and the launch starts it there.
TEST_F(TextFolders, AnEnginePickedWithBrowseInAFolderOutsideTheCodePageStarts) {
    const std::string folder = m_dir.path() + "\\" + kLukasz;
    MakeFolder(folder);
    const std::string engine = folder + "\\engine.exe";
    CopyFakeTo(engine);
    test::drive::OpenSeen seen;
    std::string shown;
    RunModal(m_dlg, [&](HWND hwnd) {
        test::drive::PickInNextOpenDialog(m_dlg, engine, seen);
        Click(PageControl(hwnd, kFilePage, res::file_page::IDC_BROWSE_EXE));
        shown = Shown(PageControl(hwnd, kFilePage, res::file_page::IDC_EXE_NAME));
        Key(VK_RETURN);
        test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(seen.seen) << "no Open dialog";
    EXPECT_EQ(shown, engine);
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u) << "the engine did not start";
    EXPECT_EQ(runs[0].wideCwd, folder);
}

} // namespace

// A random level set through the main dialog, as both builds make it:
// "Create SLIGE WAD..." from the menu bar, its options dialog answered with
// OK, SLIGE and then BSP (the stand-in program) started in their own folders
// with the short path of the generated WAD, and the WAD's quoted long path in
// the PWAD field; the file goes with the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "base/folder.h"
#include "gui/app.h"
#include "os/path.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/drive.h"
#include "support/fake_log.h"
#include "support/fake_run.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

namespace drive = test::drive;
namespace fs = std::filesystem;

class SligeBoth : public ::testing::Test {
protected:
    void SetUp() override {
        m_log = m_dir / "fake.log";
        drive::SetVariable("CVF_FAKE_LOG", m_log.c_str());
        // The WAD is SLIGE's last argument; BSP's is the same file.
        drive::SetVariable("CVF_FAKE_TOUCH_ARG", "-1");
        drive::ClearSettings();
        AfxGetThread()->m_pMainWnd = &m_dlg;
    }
    void TearDown() override {
        AfxGetThread()->m_pMainWnd = nullptr;
        drive::SetVariable("CVF_FAKE_LOG", nullptr);
        drive::SetVariable("CVF_FAKE_TOUCH_ARG", nullptr);
        drive::ClearSettings();
    }
    // The stand-in program as folderName/name under the test's folder.
    std::string PlaceTool(const std::string& folderName, const std::string& name) {
        const std::string folder = m_dir / folderName;
        fs::create_directory(folder);
        const std::string tool = folder + os::PathSeparator() + name;
        fs::copy_file(CVF_FAKEPROG, tool);
        return tool;
    }

    test::TempDir m_dir{"slige"};
    std::string m_log;
    CFrontendDlg m_dlg;
};

TEST_F(SligeBoth, SligeThenBspMakeTheWadThatTheFilePageThenNames) {
    // Folders with blanks: the tools get the short form where the platform
    // has one, the field the long path.
    const std::string slige = PlaceTool("Slige Tools", "slige.exe");
    const std::string bsp = PlaceTool("Bsp Tools", "bsp.exe");
    const std::string sligeFolder = TextBeforeLastSeparatorOrDot(slige, os::PathSeparator());
    const std::string bspFolder = TextBeforeLastSeparatorOrDot(bsp, os::PathSeparator());
    const std::string wad = sligeFolder + os::PathSeparator() + "cvslige.wad";
    const std::string shortWad = os::ShortPath(sligeFolder) + os::PathSeparator() + "cvslige.wad";
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    bool options = false, chosen = false, wadThere = false;
    std::string pwad, field;
    drive::RunModal(m_dlg, [&] {
        drive::Type(*m_dlg.FilePage(), res::file_page::IDC_PWAD_PATH, "mine.wad");
        drive::AcceptNextDialog(m_dlg, res::IDD_SLIGE_DIALOG, options);
        chosen = drive::ChooseFromMenu(m_dlg, {"&SLIGE", "&Create SLIGE WAD..."});
        pwad = drive::Text(*m_dlg.FilePage(), res::file_page::IDC_PWAD_PATH);
        field = m_dlg.FilePage()->m_strPwadPath.str();
        wadThere = fs::exists(wad);
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(options) << "the options dialog came up";
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    EXPECT_EQ(field, "\"" + wad + "\"");
    EXPECT_TRUE(wadThere);
    EXPECT_EQ(m_dlg.m_strSligeWadPath.str(), wad);
    // Made in this run, so it goes when the dialog does.
    EXPECT_FALSE(fs::exists(wad));
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_FALSE(runs[0].argv.empty());
    EXPECT_EQ(runs[0].argv.back(), shortWad);
    EXPECT_TRUE(fs::equivalent(runs[0].cwd, sligeFolder));
    ASSERT_GE(runs[1].argv.size(), 3u);
    EXPECT_EQ(runs[1].argv[runs[1].argv.size() - 2], shortWad);
    EXPECT_EQ(runs[1].argv.back(), shortWad);
    EXPECT_TRUE(fs::equivalent(runs[1].cwd, bspFolder));
}

// A node builder that ends with a status other than 0 has built nothing: the
// user is told, the PWAD field keeps what it held, and the file SLIGE made is
// still removed at the end.
TEST_F(SligeBoth, ABspThatFailsIsReportedAndThePwadFieldStays) {
    const std::string slige = PlaceTool("Slige", "slige.exe");
    const std::string wad =
        TextBeforeLastSeparatorOrDot(slige, os::PathSeparator()) + os::PathSeparator() + "cvslige.wad";
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = PlaceTool("Bsp", "bsp.exe").c_str();
    drive::SetVariable("CVF_FAKE_EXIT_bsp", "1");
    bool options = false, wadThere = false;
    drive::Box box;
    std::string pwad;
    drive::RunModal(m_dlg, [&] {
        drive::Type(*m_dlg.FilePage(), res::file_page::IDC_PWAD_PATH, "mine.wad");
        drive::AcceptNextDialog(m_dlg, res::IDD_SLIGE_DIALOG, options);
        drive::AnswerNextBox(m_dlg, box);
        drive::ChooseFromMenu(m_dlg, {"&SLIGE", "&Create SLIGE WAD..."});
        pwad = drive::Text(*m_dlg.FilePage(), res::file_page::IDC_PWAD_PATH);
        wadThere = fs::exists(wad);
        drive::Click(m_dlg, IDCANCEL);
    });
    drive::SetVariable("CVF_FAKE_EXIT_bsp", nullptr);
    ASSERT_TRUE(options);
    EXPECT_EQ(test::ReadFakeLog(m_log).size(), 2u) << "SLIGE and BSP ran";
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "BSP failed to build the level set.");
    EXPECT_EQ(pwad, "mine.wad");
    EXPECT_TRUE(wadThere);
    EXPECT_FALSE(fs::exists(wad)) << "made in this run, so it goes at the end";
}

// A second copy of the program makes its level set where this one made its
// own (one SLIGE for both), and its PWAD field names it: this copy's end
// leaves that file alone, whether the other SLIGE wrote over it or replaced it.
class SecondCopy : public SligeBoth, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondCopy, ItsLevelSetStaysWhenThisCopyEnds) {
    const bool replaced = GetParam();
    const std::string slige = PlaceTool("Slige", "slige.exe");
    const std::string wad =
        TextBeforeLastSeparatorOrDot(slige, os::PathSeparator()) + os::PathSeparator() + "cvslige.wad";
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = PlaceTool("Bsp", "bsp.exe").c_str();
    bool options = false;
    std::string pwad;
    drive::RunModal(m_dlg, [&] {
        drive::AcceptNextDialog(m_dlg, res::IDD_SLIGE_DIALOG, options);
        drive::ChooseFromMenu(m_dlg, {"&SLIGE", "&Create SLIGE WAD..."});
        pwad = drive::Text(*m_dlg.FilePage(), res::file_page::IDC_PWAD_PATH);
        // The other copy's generation: its SLIGE writes a level of its own,
        // larger than the stand-in's four bytes.
        if (replaced)
            fs::remove(wad);
        const std::string otherLog = m_dir / "other.log";
        drive::SetVariable("CVF_FAKE_LOG", otherLog.c_str());
        drive::SetVariable("CVF_FAKE_LEVEL_ARG", "1");
        test::RunToEnd(slige, {wad}, TextBeforeLastSeparatorOrDot(slige, os::PathSeparator()), otherLog);
        drive::SetVariable("CVF_FAKE_LEVEL_ARG", nullptr);
        drive::SetVariable("CVF_FAKE_LOG", m_log.c_str());
        drive::Click(m_dlg, IDCANCEL);
    });
    ASSERT_TRUE(options);
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    ASSERT_TRUE(fs::exists(wad)) << "the second copy's level set was removed";
    EXPECT_GT(fs::file_size(wad), 4u);
}

INSTANTIATE_TEST_SUITE_P(Ways, SecondCopy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Replaced" : "WrittenOver"; });

// A close request while SLIGE runs: the generation goes on to its end (BSP
// too), and then the dialog ends as its close box ends it, removing the level
// set it made.
TEST_F(SligeBoth, ACloseRequestWhileSligeRunsEndsTheDialogAfterTheGeneration) {
    const std::string slige = PlaceTool("Slige", "slige.exe");
    const std::string wad =
        TextBeforeLastSeparatorOrDot(slige, os::PathSeparator()) + os::PathSeparator() + "cvslige.wad";
    const std::string release = m_dir / "release";
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = PlaceTool("Bsp", "bsp.exe").c_str();
    drive::SetVariable("CVF_FAKE_HOLD_slige", release.c_str());
    bool options = false, asked = false, ended = false;
    drive::RunModal(m_dlg, [&] {
        drive::AcceptNextDialog(m_dlg, res::IDD_SLIGE_DIALOG, options);
        drive::WhileWaiting([&] {
            if (test::ReadFakeLog(m_log).empty())
                return false; // SLIGE is not up yet
            asked = true;
            drive::RequestClose(m_dlg, drive::CloseWay::WindowManager);
            test::WriteFile(release, "");
            return true;
        });
        drive::ChooseFromMenu(m_dlg, {"&SLIGE", "&Create SLIGE WAD..."});
        ended = test::WaitUntil([&] { return !m_dlg.IsWindow() || !m_dlg.IsWindowVisible(); });
        if (!ended)
            drive::Click(m_dlg, IDCANCEL);
    });
    drive::SetVariable("CVF_FAKE_HOLD_slige", nullptr);
    ASSERT_TRUE(options);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ended) << "the close request was dropped";
    EXPECT_EQ(test::ReadFakeLog(m_log).size(), 2u) << "SLIGE and BSP ran";
    EXPECT_FALSE(fs::exists(wad));
}

} // namespace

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
#include "support/temp_dir.h"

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

} // namespace

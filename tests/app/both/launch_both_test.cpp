// The main dialog as both builds show it, driven the same way: a launch by
// Enter with the stand-in engine in a folder whose name holds a blank, the
// warning for a missing engine, and the paths saved when the dialog ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "base/folder.h"
#include "gui/app.h"
#include "gui/backend.h"
#include "os/path.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "settings/settings_store.h"
#include "support/drive.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

using namespace res::file_page;

namespace drive = test::drive;

// Lines of a text file without the platform's carriage returns.
std::string Lines(std::string text) {
    std::erase(text, '\r');
    return text;
}

class LaunchBoth : public ::testing::Test {
protected:
    void SetUp() override {
        m_log = m_dir / "fake.log";
        drive::SetVariable("CVF_FAKE_LOG", m_log.c_str());
        drive::ClearSettings();
        AfxGetThread()->m_pMainWnd = &m_dlg;
    }
    void TearDown() override {
        AfxGetThread()->m_pMainWnd = nullptr;
        drive::SetVariable("CVF_FAKE_LOG", nullptr);
        drive::ClearSettings();
    }
    // The stand-in engine, copied into a folder whose name holds a blank.
    std::string PlaceEngine() {
        const std::string folder = m_dir / "Corvane Games";
        std::filesystem::create_directory(folder);
        const std::string engine = folder + os::PathSeparator() + "engine.exe";
        std::filesystem::copy_file(CVF_FAKEPROG, engine);
        return engine;
    }

    test::TempDir m_dir{"both"};
    std::string m_log;
    CFrontendDlg m_dlg;
};

TEST_F(LaunchBoth, EnterStartsTheEngineInItsFolderWithTheShortPathOfTheGeneratedFile) {
    const std::string engine = PlaceEngine();
    const std::string folder = TextBeforeLastSeparatorOrDot(engine, os::PathSeparator());
    const std::string generated = folder + os::PathSeparator() + "temp.rsp";
    bool ran = false;
    bool removed = false;
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, IDC_EXE_NAME, engine);
        drive::Type(page, IDC_IWAD_PATH, "doom2.wad");
        drive::Type(page, IDC_RESP_PATH, "");
        drive::Focus(page, IDC_PWAD_PATH);
        drive::PressEnter();
        ran = test::WaitUntil([&] { return !test::ReadFakeLog(m_log).empty(); });
        removed = test::WaitUntil([&] { return !std::filesystem::exists(generated); });
        drive::PressEscape();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(removed);
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_FALSE(runs[0].argv.empty());
    const std::string at = runs[0].argv.back();
    ASSERT_EQ(at.substr(0, 1), "@");
    // The file beside the engine, by its short form where the platform has
    // one (no blank on the command line), else by its path.
    const std::string rsp = at.substr(1);
    EXPECT_EQ(rsp, os::ShortPath(folder) + os::PathSeparator() + "temp.rsp");
    EXPECT_EQ(std::filesystem::equivalent(runs[0].cwd, folder), true);
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(Lines(runs[0].responseFiles.at(rsp)), "-iwad doom2.wad\n");
}

TEST_F(LaunchBoth, LaunchWithoutAnEngineWarnsAndStartsNothing) {
    drive::Box box;
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, IDC_EXE_NAME, "");
        drive::Focus(page, IDC_IWAD_PATH);
        drive::AnswerNextBox(m_dlg, box);
        drive::PressEnter();
        test::WaitUntil([&] { return box.seen; });
        drive::Click(m_dlg, IDCANCEL);
    });
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "You must provide the name of an executable to launch!");
    EXPECT_FALSE(std::filesystem::exists(m_log));
}

TEST_F(LaunchBoth, WhatWasTypedIsSavedWhenTheDialogEnds) {
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, IDC_IWAD_PATH, "typed.wad");
        drive::Type(page, IDC_PWAD_PATH, "\"one.wad\" \"two.wad\"");
        drive::Focus(page, IDC_EXE_NAME);
        drive::PressEscape();
    });
    CString iwad, pwad;
    const SettingBinding table[] = {{"IWADPath", &iwad}, {"PWADPath", &pwad}};
    ASSERT_TRUE(SettingsStore::Load(table).ValuesRead());
    EXPECT_EQ(iwad, "typed.wad");
    EXPECT_EQ(pwad, "\"one.wad\" \"two.wad\"");
}

// An engine that removes temp.rsp and makes its own file of that name: the
// file system may give the new file the number the removed one had (ext4
// does, Wine's file index follows it), and still the engine's file stays.
TEST_F(LaunchBoth, AFileTheEngineMadeInPlaceOfTheRemovedOneStays) {
    const std::string engine = PlaceEngine();
    const std::string generated =
        TextBeforeLastSeparatorOrDot(engine, os::PathSeparator()) + os::PathSeparator() + "temp.rsp";
    drive::SetVariable("CVF_FAKE_REPLACE_RSP", "2");
    bool ran = false;
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, IDC_EXE_NAME, engine);
        drive::Type(page, IDC_IWAD_PATH, "doom2.wad");
        drive::Focus(page, IDC_PWAD_PATH);
        drive::PressEnter();
        ran = test::WaitUntil([&] { return !test::ReadFakeLog(m_log).empty() && !gui::IsWaitingForChild(); });
        drive::PressEscape();
    });
    drive::SetVariable("CVF_FAKE_REPLACE_RSP", nullptr);
    ASSERT_TRUE(ran);
    ASSERT_TRUE(std::filesystem::exists(generated)) << "the engine's own file was removed";
    EXPECT_EQ(Lines(test::ReadFile(generated)), "-engine's own\n");
}

// New files of launches killed while writing are removed by a later launch
// in that folder once they are older than any write takes; a fresh one may be
// another copy's write in progress and stays, as does a name not of that form.
TEST_F(LaunchBoth, ALaunchRemovesStaleNewFilesOfKilledLaunches) {
    namespace fs = std::filesystem;
    const std::string engine = PlaceEngine();
    const fs::path folder = TextBeforeLastSeparatorOrDot(engine, os::PathSeparator());
    const fs::path stale = folder / "temp.rsp.new-k1lled00";
    const fs::path fresh = folder / "temp.rsp.new-writing0";
    const fs::path other = folder / "temp.rsp.new-notours";
    for (const fs::path& file : {stale, fresh, other})
        test::WriteFile(file.string(), "-fast\n");
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(stale, dayAgo);
    fs::last_write_time(other, dayAgo);
    bool ran = false;
    drive::RunModal(m_dlg, [&] {
        drive::Type(*m_dlg.FilePage(), IDC_EXE_NAME, engine);
        drive::Focus(*m_dlg.FilePage(), IDC_PWAD_PATH);
        drive::PressEnter();
        ran = test::WaitUntil([&] { return !test::ReadFakeLog(m_log).empty() && !gui::IsWaitingForChild(); });
        drive::PressEscape();
    });
    ASSERT_TRUE(ran);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other)) << "seven letters, not eight";
    EXPECT_FALSE(fs::exists(folder / "temp.rsp"));
}

// A close request while the engine runs: the settings are saved at once, as
// at the end of the session (whoever asked may end the program next), the
// window stays until the engine has ended, and then the dialog ends.
const char* NameOf(drive::CloseWay way) {
    switch (way) {
    case drive::CloseWay::CloseBox:
        return "CloseBox";
    case drive::CloseWay::AltF4:
        return "AltF4";
    case drive::CloseWay::WindowManager:
        return "WindowManager";
    case drive::CloseWay::OtherProgram:
        return "OtherProgram";
    }
    return "?";
}

class CloseDuringLaunch : public LaunchBoth, public ::testing::WithParamInterface<drive::CloseWay> {};

TEST_P(CloseDuringLaunch, SavesAtOnceAndEndsTheDialogWhenTheEngineEnds) {
    const std::string engine = PlaceEngine();
    const std::string release = m_dir / "release";
    drive::SetVariable("CVF_FAKE_HOLD", release.c_str());
    bool asked = false, savedAtOnce = false, openMeanwhile = false, ended = false;
    drive::RunModal(m_dlg, [&] {
        CFilePage& page = *m_dlg.FilePage();
        drive::Type(page, IDC_EXE_NAME, engine);
        drive::Type(page, IDC_IWAD_PATH, "typed.wad");
        drive::Focus(page, IDC_PWAD_PATH);
        drive::WhileWaiting([&] {
            if (test::ReadFakeLog(m_log).empty())
                return false; // the engine is not up yet
            asked = true;
            drive::RequestClose(m_dlg, GetParam());
            savedAtOnce = test::WaitUntil([&] {
                CString iwad;
                const SettingBinding table[] = {{"IWADPath", &iwad}};
                return SettingsStore::Load(table).ValuesRead() && iwad == "typed.wad";
            });
            openMeanwhile = m_dlg.IsWindowVisible() != FALSE;
            test::WriteFile(release, "");
            return true;
        });
        drive::PressEnter();
        ended = test::WaitUntil([&] { return !m_dlg.IsWindow() || !m_dlg.IsWindowVisible(); });
        if (!ended)
            drive::PressEscape();
    });
    drive::SetVariable("CVF_FAKE_HOLD", nullptr);
    EXPECT_TRUE(asked) << "the engine was never seen running";
    EXPECT_TRUE(savedAtOnce);
    EXPECT_TRUE(openMeanwhile) << "the window went before the engine ended";
    EXPECT_TRUE(ended) << "the close request was dropped";
    EXPECT_EQ(test::ReadFakeLog(m_log).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseDuringLaunch,
                         ::testing::Values(drive::CloseWay::CloseBox, drive::CloseWay::AltF4,
                                           drive::CloseWay::WindowManager, drive::CloseWay::OtherProgram),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

} // namespace

namespace test::drive {
void PrintTo(CloseWay way, std::ostream* os) { *os << NameOf(way); }
} // namespace test::drive

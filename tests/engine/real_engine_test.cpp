// A real engine behind the real main dialog: Debian's chocolate-doom reads the
// response file the dialog generated and loads the Freedoom IWAD and the demo
// it names, with no display and no sound, and ends by itself.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/frontend_dlg.h"
#include "engine/engine_helpers.h"
#include "gui/app.h"
#include "pages/file_page.h"
#include "res/demo_page.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "res/slige_dialogs.h"
#include "res/system_page.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::demo_page;
using namespace res::file_page;
using namespace res::slige_dialog;
using namespace res::system_page;

constexpr char kEngine[] = "/usr/games/chocolate-doom";
// Not the IWAD the engine finds by itself (it prefers freedoom2.wad), so
// loading it shows that the -iwad line was read.
constexpr char kIwad[] = "/usr/share/games/doom/freedoom1.wad";

using engine_test::ChooseTimeDemo;
using engine_test::HeadlessEngine;
using engine_test::kWatchdogMs;
using engine_test::LaunchUnderWatchdog;
using engine_test::ScopedEnv;

TEST(RealEngine, ReadsTheGeneratedFileAndLoadsTheIwadAndDemoItNames) {
    if (!fs::exists(kEngine))
        GTEST_SKIP() << "chocolate-doom is not installed (" << kEngine << ")";
    if (!fs::exists(kIwad))
        GTEST_SKIP() << "the Freedoom IWAD is not installed (" << kIwad << ")";

    // Blanks in both folders: the engine's one argument and the quoted IWAD
    // path must each arrive whole.
    test::TempDir dir("engine");
    const std::string games = dir / "my games";
    const std::string wads = dir / "my wads";
    fs::create_directories(games);
    fs::create_directories(wads);
    const std::string engine = games + "/engine";
    const std::string iwad = wads + "/freedoom1.wad";
    fs::create_symlink(kEngine, engine);
    fs::create_symlink(kIwad, iwad);
    const std::string rsp = games + "/temp.rsp";
    const std::string output = dir / "engine.out";

    const HeadlessEngine headless(dir);

    bool watchdogFired = false;
    std::string iwadField;
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* filePage = test::Control(window, res::IDD_FILE_PAGE);
        test::Type(test::ControlAs<QLineEdit>(filePage, IDC_EXE_NAME), QString::fromStdString(engine));
        test::AnswerNextOpenDialog(iwad);
        test::Click(test::Control(filePage, IDC_BROWSE_IWAD));
        iwadField = test::ControlAs<QLineEdit>(filePage, IDC_IWAD_PATH)->text().toStdString();

        ChooseTimeDemo(window, "demo1");
        watchdogFired = LaunchUnderWatchdog(window, output);
        test::Click(test::Control(window, IDCANCEL));
    });

    const std::string log = test::ReadFile(output);
    ASSERT_FALSE(watchdogFired) << "the engine ran past " << kWatchdogMs / 1000 << " s and was killed:\n" << log;
    EXPECT_EQ(iwadField, "\"" + iwad + "\"");
    EXPECT_NE(log.find("Found response file " + rsp + "!"), std::string::npos);
    EXPECT_NE(log.find(" adding " + iwad + "\n"), std::string::npos) << "the IWAD the file names";
    EXPECT_NE(log.find("Playing demo demo1.lmp."), std::string::npos);
    EXPECT_NE(log.find("timed "), std::string::npos) << "the time demo ran to its end";
    EXPECT_FALSE(fs::exists(rsp)) << "the generated file is removed after the engine ends";
    if (HasFailure())
        std::cerr << "The engine's output:\n" << log;
}

// A generated level set played by the real engine. The stand-in program plays
// the level generator and writes a one-room level without nodes; Debian's
// zdbsp, behind the two-line wrapper a user would write, is the node builder.
// The engine plays a demo in which the player presses the exit switch in
// front of him; -statdump then records the finished level. The same run with
// a node builder that does nothing shows that the engine cannot load the
// level without what BSP adds.
constexpr char kZdbsp[] = "/usr/bin/zdbsp";
constexpr char kDoom2Iwad[] = "/usr/share/games/doom/freedoom2.wad";

struct NodeBuilder {
    const char* name;
    const char* script; // the BSP program the user configures
    bool plays;
};

void PrintTo(const NodeBuilder& c, std::ostream* os) { *os << c.name; }

class RealSlige : public ::testing::TestWithParam<NodeBuilder> {};

void WriteProgram(const std::string& path, const std::string& text) {
    test::WriteFile(path, text);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

// A demo of MAP01 (version 1.9, skill 3, one player): ten idle tics, one
// with the use button, forty idle ones for the exit to take, and the end.
std::string ExitDemo() {
    std::string demo = {109, 2, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const std::string idle(4, '\0');
    const std::string use = {0, 0, 0, 2};
    for (int i = 0; i < 10; ++i)
        demo += idle;
    demo += use;
    for (int i = 0; i < 40; ++i)
        demo += idle;
    demo += static_cast<char>(0x80);
    return demo;
}

TEST_P(RealSlige, TheEnginePlaysTheGeneratedLevelOnlyOnceBspBuiltItsNodes) {
    const NodeBuilder& c = GetParam();
    if (!fs::exists(kEngine))
        GTEST_SKIP() << "chocolate-doom is not installed (" << kEngine << ")";
    if (!fs::exists(kDoom2Iwad))
        GTEST_SKIP() << "the Freedoom IWAD is not installed (" << kDoom2Iwad << ")";
    if (!fs::exists(kZdbsp))
        GTEST_SKIP() << "zdbsp is not installed (" << kZdbsp << ")";

    test::TempDir dir("slige");
    const std::string tools = dir / "my tools";
    const std::string games = dir / "my games";
    fs::create_directories(tools);
    fs::create_directories(games);
    const std::string slige = tools + "/slige";
    fs::copy_file(CVF_FAKEPROG, slige);
    fs::permissions(slige, fs::perms::owner_all);
    const std::string bsp = tools + "/bsp";
    WriteProgram(bsp, c.script);
    // The engine, behind a script that asks it for the level statistics.
    const std::string stats = dir / "stats.txt";
    const std::string engine = games + "/engine";
    WriteProgram(engine, "#!/bin/sh\nexec " + std::string(kEngine) + " -statdump '" + stats + "' \"$@\"\n");
    const std::string demo = dir / "exit.lmp";
    test::WriteFile(demo, ExitDemo());
    const std::string wad = tools + "/cvslige.wad";
    const std::string output = dir / "engine.out";

    const ScopedEnv level("CVF_FAKE_LEVEL_ARG", "1");
    const ScopedEnv fakeLog("CVF_FAKE_LOG", (dir / "fake.log").c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").c_str());
    const HeadlessEngine headless(dir);

    bool watchdogFired = false;
    std::string pwadField;
    bool builtBeforeLaunch = false;
    CFrontendDlg dlg;
    AfxGetThread()->m_pMainWnd = &dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        dlg.m_strSligeExe = slige;
        dlg.m_strBspExe = bsp;
        QWidget* filePage = test::Control(window, res::IDD_FILE_PAGE);
        test::Type(test::ControlAs<QLineEdit>(filePage, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(test::ControlAs<QLineEdit>(filePage, IDC_IWAD_PATH), kDoom2Iwad);
        dlg.FilePage()->UpdateData(TRUE); // taken, so that the generation keeps them

        // Create SLIGE WAD..., DOOM II, OK.
        test::OnNextDialog(res::IDD_SLIGE_DIALOG, [](QWidget* options) {
            test::Click(test::Control(options, IDC_GAME_DOOM2));
            test::Click(test::Control(options, IDOK));
        });
        dlg.OnCommand(res::ID_SLIGE_CREATE);
        pwadField = test::ControlAs<QLineEdit>(filePage, IDC_PWAD_PATH)->text().toStdString();
        builtBeforeLaunch = test::ReadFile(wad).find("NODES") != std::string::npos;

        ChooseTimeDemo(window, QString::fromStdString(demo));
        watchdogFired = LaunchUnderWatchdog(window, output);
        test::Click(test::Control(window, IDCANCEL));
    });
    AfxGetThread()->m_pMainWnd = nullptr;

    const std::string log = test::ReadFile(output);
    const std::string statistics = test::ReadFile(stats);
    ASSERT_FALSE(watchdogFired) << "the engine ran past " << kWatchdogMs / 1000 << " s and was killed:\n" << log;
    EXPECT_EQ(pwadField, "\"" + wad + "\"");
    EXPECT_EQ(builtBeforeLaunch, c.plays) << "the node builder's work on the file";
    EXPECT_NE(log.find(" adding " + wad + "\n"), std::string::npos) << "the engine loads the generated file";
    if (c.plays) {
        EXPECT_NE(log.find("timed 51 gametics"), std::string::npos) << "the demo ran to its end";
        // The finished level: our room, with its three bonuses left.
        EXPECT_NE(statistics.find("MAP01"), std::string::npos) << statistics;
        EXPECT_NE(statistics.find("Items: 0 / 3"), std::string::npos) << statistics;
    } else {
        EXPECT_EQ(log.find("timed "), std::string::npos);
        EXPECT_NE(log.find(">= numlumps"), std::string::npos) << "the engine looks for the missing lumps";
        EXPECT_EQ(statistics.find("MAP01"), std::string::npos) << statistics;
    }
    EXPECT_FALSE(fs::exists(wad)) << "the generated file is removed when the dialog goes";
    if (HasFailure())
        std::cerr << "The engine's output:\n" << log << "\nStatistics:\n" << statistics;
}

INSTANTIATE_TEST_SUITE_P(NodeBuilders, RealSlige,
                         ::testing::Values(NodeBuilder{"Zdbsp", "#!/bin/sh\nexec zdbsp -o \"$2\" \"$1\"\n", true},
                                           NodeBuilder{"NoNodes", "#!/bin/sh\nexit 0\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

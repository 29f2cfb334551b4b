// A real engine behind the real main dialog: Debian's chocolate-doom reads the
// response file the dialog generated and loads the Freedoom IWAD and the demo
// it names, with no display and no sound, and ends by itself.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/frontend_dlg.h"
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
constexpr int kWatchdogMs = 60000;

// Sets an environment variable, or removes it for null, until it goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Sends standard output and error to a file while it lives: the engine
// inherits both, and this is where it says what it loaded.
class CapturedOutput {
public:
    explicit CapturedOutput(const std::string& path) {
        std::fflush(stdout);
        std::fflush(stderr);
        // Close-on-exec, so the engine holds no copy of the real ones.
        m_out = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
        m_err = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
    }
    ~CapturedOutput() {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_out, 1);
        ::dup2(m_err, 2);
        ::close(m_out);
        ::close(m_err);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

private:
    int m_out = -1;
    int m_err = -1;
};

// Kills this process's children that run the engine program.
void KillEngineChildren() {
    std::error_code ec;
    const fs::path program = fs::canonical(kEngine, ec);
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream statFile(entry.path() / "stat");
        std::string stat;
        std::getline(statFile, stat);
        // The program name may hold blanks and parentheses: the parent id
        // is the second field after the last ')'.
        const auto nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        if (!(fields >> state >> parent) || parent != ::getpid())
            continue;
        if (fs::read_symlink(entry.path() / "exe", ec) == program)
            ::kill(std::stoi(name), SIGKILL);
    }
}

QWidget* ShowPage(QWidget* window, int tab, int pageId) {
    auto* tabs = test::ControlAs<QTabWidget>(window, res::IDC_TAB);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    return test::Control(window, pageId);
}

// SDL's dummy drivers, and no display: a timedemo ends through the engine's
// error exit, which on a display waits for a click on its box. The engine's
// configuration and saves go to the temporary folder.
struct HeadlessEngine {
    explicit HeadlessEngine(const test::TempDir& dir)
        : home("HOME", dir.path().c_str()), data("XDG_DATA_HOME", (dir / "data").c_str()) {}
    const ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    const ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    const ScopedEnv display{"DISPLAY", nullptr};
    const ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    const ScopedEnv home;
    const ScopedEnv data;
};

// Sets the pages for a time demo with no sound and no screen drawing.
void ChooseTimeDemo(QWidget* window, const QString& demo) {
    QWidget* demoPage = ShowPage(window, 3, res::IDD_DEMO_PAGE);
    test::Click(test::Control(demoPage, IDC_TIME_DEMO)); // Time demo
    test::Type(test::ControlAs<QLineEdit>(demoPage, IDC_DEMO_FILE), demo);
    QWidget* system = ShowPage(window, 4, res::IDD_SYSTEM_PAGE);
    test::Click(test::Control(system, IDC_NO_SOUND)); // Disable all sound
    test::Click(test::Control(system, IDC_NO_DRAW));  // No screen drawing
}

// Presses Launch with the engine's output going to the file output. The
// watchdog runs inside the launch's wait, which returns once the engine is
// gone; true when it had to kill the engine.
bool LaunchUnderWatchdog(QWidget* window, const std::string& output) {
    bool fired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        fired = true;
        KillEngineChildren();
    });
    watchdog.start(kWatchdogMs);
    {
        const CapturedOutput capture(output);
        test::Click(test::Control(window, IDOK));
    }
    watchdog.stop();
    return fired;
}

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

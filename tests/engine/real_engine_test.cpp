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
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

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
    auto* tabs = window->findChild<QTabWidget*>("1002");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    return test::Control(window, pageId);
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

    // SDL's dummy drivers, and no display: a timedemo ends through the
    // engine's error exit, which on a display waits for a click on its box.
    // Its configuration and saves go to the temporary folder.
    const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const ScopedEnv display("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnv home("HOME", dir.path().c_str());
    const ScopedEnv data("XDG_DATA_HOME", (dir / "data").c_str());

    bool watchdogFired = false;
    std::string iwadField;
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* filePage = test::Control(window, 129);
        test::Type(test::ControlAs<QLineEdit>(filePage, 1003), QString::fromStdString(engine));
        test::AnswerNextOpenDialog(iwad);
        test::Click(test::Control(filePage, 1010));
        iwadField = test::ControlAs<QLineEdit>(filePage, 1004)->text().toStdString();

        QWidget* demo = ShowPage(window, 3, 133);
        test::Click(test::Control(demo, 1017)); // Time demo
        test::Type(test::ControlAs<QLineEdit>(demo, 1005), "demo1");
        QWidget* system = ShowPage(window, 4, 130);
        test::Click(test::Control(system, 1009)); // Disable all sound
        test::Click(test::Control(system, 1012)); // No screen drawing

        // Runs inside the launch's wait, which returns once the engine is gone.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            watchdogFired = true;
            KillEngineChildren();
        });
        watchdog.start(kWatchdogMs);
        {
            const CapturedOutput capture(output);
            test::Click(test::Control(window, 1));
        }
        watchdog.stop();
        test::Click(test::Control(window, 2));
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

} // namespace

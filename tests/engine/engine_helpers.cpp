/*
 * Drives the main window as a user would, through its tabs and controls, and runs a launch that
 * cannot hang the tests for good. ChooseTimeDemo sets up the run, and LaunchUnderWatchdog then
 * presses IDOK with stdout and stderr sent to a file. Environment and output changes last as long
 * as the object that made them, so such objects must end in reverse order of creation.
 */
#include "engine/engine_helpers.h"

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
#include <map>
#include <sstream>
#include <vector>

#include "res/demo_page.h"
#include "res/ids.h"
#include "res/styles.h"
#include "res/system_page.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace engine_test {

// A null value unsets the variable for the object's lifetime. The old value is saved first, since
// setenv may invalidate the pointer from getenv.
ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name))
        m_old = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (m_old)
        ::setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

// Flushing first keeps text already buffered out of the file. If the file cannot be opened, output
// goes on to where it went before.
CapturedOutput::CapturedOutput(const std::string& path) {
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

// Flushes while 1 and 2 still point at the file, so buffered text lands there and not on the
// restored output.
CapturedOutput::~CapturedOutput() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_out, 1);
    ::dup2(m_err, 2);
    ::close(m_out);
    ::close(m_err);
}

namespace {

// Kills every process below this one, the deepest first.
void KillDescendants() {
    std::multimap<pid_t, pid_t> children; // parent -> child
    std::error_code ec;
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
        // A process that ended since the listing leaves an empty line and is skipped.
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent)
            children.emplace(parent, static_cast<pid_t>(std::stoi(name)));
    }
    // Parents enter the list before their children. If this process has children 20 and 21, and 20
    // has child 30, the list is 20, 21, 30 and the kills go 30, 21, 20.
    std::vector<pid_t> below;
    std::vector<pid_t> next = {::getpid()};
    while (!next.empty()) {
        const pid_t pid = next.back();
        next.pop_back();
        const auto [first, last] = children.equal_range(pid);
        for (auto it = first; it != last; ++it) {
            below.push_back(it->second);
            next.push_back(it->second);
        }
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        ::kill(*it, SIGKILL);
}

} // namespace

QWidget* ShowPage(QWidget* window, int tab, int pageId) {
    auto* tabs = test::ControlAs<QTabWidget>(window, res::IDC_TAB);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    return test::Control(window, pageId);
}

void ChooseTimeDemo(QWidget* window, const QString& demo) {
    using namespace res::demo_page;
    using namespace res::system_page;
    QWidget* demoPage = ShowPage(window, 3, res::IDD_DEMO_PAGE);
    test::Click(test::Control(demoPage, IDC_TIME_DEMO)); // Time demo
    test::Type(test::ControlAs<QLineEdit>(demoPage, IDC_DEMO_FILE), demo);
    QWidget* system = ShowPage(window, 4, res::IDD_SYSTEM_PAGE);
    test::Click(test::Control(system, IDC_NO_SOUND)); // Disable all sound
    test::Click(test::Control(system, IDC_NO_DRAW));  // No screen drawing
}

// Returns true if the time ran out and the descendants were killed. The timer can fire only while
// the click's handling runs an event loop.
bool LaunchUnderWatchdog(QWidget* window, const std::string& output) {
    bool fired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        fired = true;
        KillDescendants();
    });
    watchdog.start(kWatchdogMs);
    {
        const CapturedOutput capture(output);
        test::Click(test::Control(window, IDOK));
    }
    watchdog.stop();
    return fired;
}

} // namespace engine_test

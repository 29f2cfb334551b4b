// Start-up and launch, each side by side with its floor, in one run:
//
// 1. The front end and a hand-written Qt dialog with the same widgets
//    (bare_dialog.cpp), alternately, each as a whole process from before its
//    exec to its first painted window; a preloaded hook (firstpaint_hook.cpp)
//    stamps the clock at that paint and ends the program. Fresh HOME and
//    XDG_CONFIG_HOME per run, offscreen platform. Medians, their ratio, and the
//    peak resident sizes from wait4.
// 2. Launch pressed in the main dialog to the engine's exec, against the same
//    response file written (by the front end's own writer; by hand, a write a
//    line as that writer flushes each line; and in one write) followed by a
//    direct posix_spawn. The engine (stamp_engine.cpp, static where it can
//    be) stamps the clock as it starts.
#include <QApplication>
#include <QPushButton>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "base/number.h"
#include "gui/app.h"
#include "os/path.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"
#include "paired_runs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::optional<long long> ParseStamp(const std::string& text) {
    long long value = 0;
    if (!ParseWholeNumber(text.c_str(), 0, (1LL << 62), value))
        return std::nullopt;
    return value;
}

std::string MakeTempDir(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / stem).string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

using bench::Median;

struct Series {
    const char* name;
    std::string exe;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    std::vector<double> rssKiB;
};

// One whole process: exec to first paint in milliseconds, and its peak
// resident size, or nothing when it did not paint within the time-out.
// A returning user: each fresh HOME holds a settings file with the key, so the
// front end reads it instead of making it (a first run's durable write).
bool g_returning = false;

bool RunOnce(Series& series, const std::string& hook) {
    const std::string home = MakeTempDir("cvf-startup");
    const std::string config = home + "/.config";
    const std::string runtime = home + "/run";
    ::mkdir(config.c_str(), 0700);
    ::mkdir(runtime.c_str(), 0700);
    if (g_returning) {
        fs::create_directories(config + "/cvfrontend");
        std::ofstream(config + "/cvfrontend/registry.reg")
            << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";
    }
    std::vector<std::string> env = {
        "HOME=" + home,        "XDG_CONFIG_HOME=" + config, "XDG_RUNTIME_DIR=" + runtime,
        "LANG=C.UTF-8",        "QT_QPA_PLATFORM=offscreen", "LD_PRELOAD=" + hook,
        "CVF_FIRSTPAINT_FD=3",
    };
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {series.exe.data(), nullptr};

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());

    const long long start = NowNs();
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, series.exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", series.exe.c_str(), std::strerror(rc));
        std::exit(1);
    }

    std::string text;
    pollfd watch{pipeFds[0], POLLIN, 0};
    while (::poll(&watch, 1, 20000) > 0) {
        char buffer[64];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    // "<monotonic clock> <processor time>", both in nanoseconds.
    const std::size_t blank = text.find(' ');
    const std::optional<long long> stamp = ParseStamp(text.substr(0, blank));
    const std::optional<long long> cpu = blank == std::string::npos ? std::nullopt : ParseStamp(text.substr(blank + 1));
    if (!stamp || !cpu)
        ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    fs::remove_all(home);
    if (!stamp || !cpu) {
        std::fprintf(stderr, "%s did not paint a window\n", series.exe.c_str());
        return false;
    }
    series.ms.push_back(static_cast<double>(*stamp - start) / 1e6);
    series.cpuMs.push_back(static_cast<double>(*cpu) / 1e6);
    series.rssKiB.push_back(static_cast<double>(usage.ru_maxrss));
    return true;
}

void PrintSeries(const Series& s) {
    const auto [lo, hi] = std::minmax_element(s.ms.begin(), s.ms.end());
    std::printf("  %-12s median %7.2f ms  (min %6.2f, max %6.2f)  processor %6.2f ms  peak RSS median %6.2f MiB\n",
                s.name, Median(s.ms), *lo, *hi, Median(s.cpuMs), Median(s.rssKiB) / 1024.0);
}

int StartupBench(int runs, const std::string& frontend, const std::string& bare, const std::string& hook) {
    Series program{"cvfrontend", frontend, {}, {}, {}};
    Series floor{"bare dialog", bare, {}, {}, {}};
    // One of each to warm the page cache; not counted.
    if (!RunOnce(program, hook) || !RunOnce(floor, hook))
        return 1;
    for (Series* s : {&program, &floor}) {
        s->ms.clear();
        s->cpuMs.clear();
        s->rssKiB.clear();
    }
    if (!bench::RunInTurns(
            runs, [&] { return RunOnce(program, hook); }, [&] { return RunOnce(floor, hook); }))
        return 1;
    std::printf("Start-up, exec to first painted window, offscreen, fresh HOME%s, %d runs each, alternating\n",
                g_returning ? " holding a settings file" : " (a first run)", runs);
    PrintSeries(program);
    PrintSeries(floor);
    bench::PrintRatios(program.ms, floor.ms, program.cpuMs, floor.cpuMs);
    std::printf("  peak RSS over the bare dialog: %+.2f MiB\n",
                (Median(program.rssKiB) - Median(floor.rssKiB)) / 1024.0);
    return 0;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The time from start to the engine's stamp, in microseconds; the stamp file
// is consumed.
std::optional<double> Elapsed(long long start, const std::string& stampPath) {
    const std::optional<long long> stamp = ParseStamp(ReadFile(stampPath));
    ::unlink(stampPath.c_str());
    if (!stamp)
        return std::nullopt;
    return static_cast<double>(*stamp - start) / 1e3;
}

// The floor of a launch: the response file written by writeFile, and the
// engine spawned the way the front end does it (its own folder, no
// descriptors), then waited for.
std::optional<double> DirectLaunch(const std::string& engine, const std::string& directory, const std::string& rspPath,
                                   const std::function<bool()>& writeFile, const std::string& stampPath) {
    const long long start = NowNs();
    if (!writeFile())
        return std::nullopt;
    std::string argument = "@" + rspPath;
    std::vector<char*> argv = {const_cast<char*>(engine.c_str()), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, engine.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::optional<double> elapsed = Elapsed(start, stampPath);
    ::unlink(rspPath.c_str());
    return elapsed;
}

// The response file written by hand: a write a line (as the front end
// flushes each line), or all of it at once.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines, bool perLine) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool written = true;
    if (perLine) {
        for (const std::string& line : lines)
            written = written && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    } else {
        std::string whole;
        for (const std::string& line : lines)
            whole += line;
        written = ::write(fd, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
    }
    return ::close(fd) == 0 && written;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::size_t to = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(from, to - from));
        from = to;
    }
    return lines;
}

QPushButton* LaunchButton() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "102")
            if (auto* button = top->findChild<QPushButton*>("1"))
                return button;
    return nullptr;
}

int LaunchBench(int pairs, const std::string& engineBuilt, int& argc, char** argv) {
    const std::string work = MakeTempDir("cvf-launch");
    ::setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);
    const std::string directory = work + "/engine";
    fs::create_directories(directory);
    const std::string engine = directory + "/engine";
    fs::copy_file(engineBuilt, engine);
    const std::string stampPath = work + "/stamp";
    ::setenv("CVF_BENCH_STAMP", stampPath.c_str(), 1);
    const std::string rspPath = directory + "/temp.rsp";

    AfxWinInit(argc, argv);
    int result = 0;
    {
        CFrontendDlg dlg;
        dlg.Create(nullptr);
        dlg.FilePage()->m_strExeName = engine.c_str();
        dlg.FilePage()->m_strIwadPath = "\"/usr/share/games/doom/freedoom2.wad\"";
        dlg.FilePage()->m_strPwadPath = "\"/wads/one.wad\" \"/wads/two.wad\"";
        dlg.FilePage()->UpdateData(FALSE);
        dlg.FindPage<CGameplayPage>()->m_nSkill = 4;
        dlg.FindPage<CGameplayPage>()->m_strWarp = "1 5";
        dlg.FindPage<CGameplayPage>()->UpdateData(FALSE);
        QPushButton* launch = LaunchButton();
        const std::string expected = work + "/expected.rsp";
        if (!launch || dlg.WriteResponseFile(expected.c_str()) != os::WriteResult::Written) {
            std::fprintf(stderr, "no Launch button, or no response file\n");
            return 1;
        }
        const std::string rsp = ReadFile(expected);
        const std::vector<std::string> lines = Lines(rsp);

        // Launch pressed, then three floors: the front end's own file write
        // and posix_spawn; the same lines written by hand, a write a line;
        // the file in one write. In turns that rotate.
        const std::function<bool()> writers[] = {
            [&] { return dlg.WriteResponseFile(rspPath.c_str()) == os::WriteResult::Written; },
            [&] { return WriteLines(rspPath, lines, true); },
            [&] { return WriteLines(rspPath, lines, false); },
        };
        constexpr int kWays = 4;
        std::vector<double> times[kWays];
        for (int i = 0; i < pairs + 5; ++i) {
            for (int turn = 0; turn < kWays; ++turn) {
                const int which = (turn + i) % kWays;
                std::optional<double> elapsed;
                if (which == 0) {
                    const long long start = NowNs();
                    launch->click(); // returns once the engine has ended
                    elapsed = Elapsed(start, stampPath);
                } else {
                    elapsed = DirectLaunch(engine, directory, rspPath, writers[which - 1], stampPath);
                }
                if (!elapsed) {
                    std::fprintf(stderr, "the engine did not start\n");
                    result = 1;
                } else if (i >= 5) { // the first few warm the caches
                    times[which].push_back(*elapsed);
                }
            }
        }
        if (result == 0) {
            std::printf("Launch to the engine's exec, %d launches each, in turns (%zu lines, %zu bytes of response "
                        "file)\n",
                        pairs, lines.size(), rsp.size());
            const char* names[kWays] = {
                "Launch pressed",
                "the front end's file write + posix_spawn",
                "the lines by hand, a write each + posix_spawn",
                "the file in one write + posix_spawn",
            };
            for (int way = 0; way < kWays; ++way)
                std::printf("  %-46s median %7.1f us\n", names[way], Median(times[way]));
            std::printf("  ratio Launch / the same file write and posix_spawn: %.3f   (to the lines by hand: %.3f;"
                        " to one write: %.3f)\n",
                        Median(times[0]) / Median(times[1]), Median(times[0]) / Median(times[2]),
                        Median(times[0]) / Median(times[3]));
        }
        dlg.DestroyWindow();
    }
    AfxWinTerm();
    fs::remove_all(work);
    return result;
}

int Count(const char* text) { return std::max(1, TextToInt(text)); }

} // namespace

int main(int argc, char** argv) {
    int runs = 21;
    int launches = 201;
    std::string frontend = CVF_FRONTEND_EXE;
    bool skipLaunch = false;
    bool skipStartup = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = Count(argv[++i]);
        else if (arg == "--launches" && i + 1 < argc)
            launches = Count(argv[++i]);
        else if (arg == "--frontend" && i + 1 < argc)
            frontend = fs::absolute(argv[++i]).string(); // the programs run in their own folder
        else if (arg == "--startup-only")
            skipLaunch = true;
        else if (arg == "--launch-only")
            skipStartup = true;
        else if (arg == "--returning")
            g_returning = true;
        else {
            std::fprintf(
                stderr,
                "usage: %s [--runs N] [--launches N] [--frontend PATH] [--startup-only | --launch-only] [--returning]\n"
                "  --frontend: another build of the front end to measure (default: this build's)\n"
                "  --returning: a settings file in each fresh HOME, as a returning user has\n",
                argv[0]);
            return 2;
        }
    }
    if (!skipStartup && StartupBench(runs, frontend, CVF_BARE_EXE, CVF_HOOK_LIB) != 0)
        return 1;
    if (skipLaunch)
        return 0;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    return LaunchBench(launches, CVF_STAMP_ENGINE, qtArgc, argv);
}

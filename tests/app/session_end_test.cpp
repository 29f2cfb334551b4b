// The end of the session across processes: the real program (in the probe)
// gets SIGTERM, SIGHUP or SIGINT and must end as its close box ends it, so
// that what was typed reaches the settings file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "os/posix/hive.h"
#include "res/file_page.h"
#include "support/child.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

const char* const kKey = "HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend";

enum class When { Idle, OverAMessageBox, WhileTheEngineRuns };

struct SessionCase {
    int signal;
    When when;
};

std::string Name(const SessionCase& c) {
    const std::string signal = c.signal == SIGTERM ? "Term" : c.signal == SIGHUP ? "Hup" : "Int";
    const char* when = c.when == When::Idle              ? "Idle"
                       : c.when == When::OverAMessageBox ? "OverAMessageBox"
                                                         : "WhileTheEngineRuns";
    return signal + when;
}

void PrintTo(const SessionCase& c, std::ostream* os) { *os << Name(c); }

class SessionEnd : public ::testing::TestWithParam<SessionCase> {
protected:
    // A value of the saved settings file, without its NUL; nothing when the
    // file or the value is missing.
    std::optional<std::string> Saved(const char* name) const {
        const auto hive = os::hive::Parse(test::ReadFile(config / "cvfrontend/registry.reg"));
        const os::hive::Key* key = hive ? hive->FindKey(kKey) : nullptr;
        const os::hive::Value* value = key ? os::hive::Hive::FindValue(*key, name) : nullptr;
        if (!value || value->data.empty())
            return std::nullopt;
        return value->data.substr(0, value->data.size() - 1);
    }

    test::TempDir config{"session-config"};
    test::TempDir dir{"session"};
};

TEST_P(SessionEnd, EndsTheDialogAsItsCloseBoxDoesAndSaves) {
    const SessionCase& c = GetParam();
    const std::string engine = dir / "engine";
    fs::copy_file(CVF_FAKEPROG, engine);
    const std::string log = dir / "fake.log";
    const std::string typedIwad = dir / "typed by hand.wad";
    const std::string release = dir / "release engine";

    std::vector<std::string> script = {"--type", std::to_string(IDC_IWAD_PATH), typedIwad};
    if (c.when == When::OverAMessageBox)
        script.insert(script.end(), {"--leave-boxes", "--launch-async"}); // no engine: a warning comes up
    if (c.when == When::WhileTheEngineRuns)
        script.insert(script.end(), {"--type", std::to_string(IDC_EXE_NAME), engine, "--launch-async"});
    test::Child probe(CVF_DIALOG_PROBE, script,
                      {{"XDG_CONFIG_HOME", config.path()}, {"CVF_FAKE_LOG", log}, {"CVF_FAKE_HOLD", release}});
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(probe.WaitFor("ready")) << "the probe never came up";
    if (c.when == When::OverAMessageBox) {
        ASSERT_EQ(probe.ReadLine(), "message You must provide the name of an executable to launch!");
    }
    if (c.when == When::WhileTheEngineRuns) {
        const bool started = test::WaitUntil([&] { return !test::ReadFakeLog(log).empty(); }, 10000);
        if (!started)
            test::WriteFile(release, "");
        ASSERT_TRUE(started) << "no engine started";
    }
    ASSERT_EQ(::kill(probe.Pid(), c.signal), 0);
    // The engine is let go once the signal has been handled: the save comes
    // at once, during the wait.
    if (c.when == When::WhileTheEngineRuns) {
        EXPECT_TRUE(test::WaitUntil([&] { return Saved("IWADPath") == typedIwad; }, 10000));
    }
    test::WriteFile(release, "");

    // That the dialog ends only after the engine is held, without a wait for
    // a time, by SessionEndDuringALaunch below.
    const int status = probe.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)));
    EXPECT_EQ(Saved("IWADPath"), typedIwad) << "what was typed was not saved";
    if (c.when == When::WhileTheEngineRuns) {
        EXPECT_EQ(Saved("ExeName"), engine);
        EXPECT_EQ(test::ReadFakeLog(log).size(), 1u);
        EXPECT_FALSE(fs::exists(dir / "temp.rsp")) << "the launch did not finish its clean-up";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd,
                         ::testing::Values(SessionCase{SIGTERM, When::Idle}, SessionCase{SIGHUP, When::Idle},
                                           SessionCase{SIGINT, When::Idle}, SessionCase{SIGTERM, When::OverAMessageBox},
                                           SessionCase{SIGTERM, When::WhileTheEngineRuns},
                                           SessionCase{SIGHUP, When::WhileTheEngineRuns}),
                         [](const auto& info) { return Name(info.param); });

// The session manager may kill the program soon after the signal, long
// before the engine ends: the settings are on disk at once, and the dialog
// still ends only after the engine.
class SessionEndDuringALaunch : public SessionEnd {};

TEST_P(SessionEndDuringALaunch, SavesAtOnceAndEndsAfterTheEngine) {
    const std::string engine = dir / "engine";
    fs::copy_file(CVF_FAKEPROG, engine);
    const std::string log = dir / "fake.log";
    const std::string release = dir / "release engine";
    const std::string typedIwad = dir / "typed by hand.wad";
    test::Child probe(CVF_DIALOG_PROBE,
                      {"--type", std::to_string(IDC_IWAD_PATH), typedIwad, "--type", std::to_string(IDC_EXE_NAME),
                       engine, "--launch-async"},
                      {{"XDG_CONFIG_HOME", config.path()}, {"CVF_FAKE_LOG", log}, {"CVF_FAKE_HOLD", release}});
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(probe.WaitFor("ready")) << "the probe never came up";
    const bool started = test::WaitUntil([&] { return !test::ReadFakeLog(log).empty(); }, 10000);
    if (!started)
        test::WriteFile(release, "");
    ASSERT_TRUE(started) << "no engine started";
    ASSERT_EQ(::kill(probe.Pid(), GetParam().signal), 0);

    const bool savedAtOnce = test::WaitUntil([&] { return Saved("IWADPath") == typedIwad; }, 10000);
    const bool runningMeanwhile = ::waitpid(probe.Pid(), nullptr, WNOHANG) == 0;
    test::WriteFile(release, "");
    EXPECT_TRUE(savedAtOnce) << "nothing saved while the engine ran";
    EXPECT_TRUE(runningMeanwhile) << "ended while the engine still ran";
    EXPECT_EQ(Saved("ExeName"), engine);

    const int status = probe.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Saved("IWADPath"), typedIwad);
    EXPECT_EQ(test::ReadFakeLog(log).size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "temp.rsp")) << "the launch did not finish its clean-up";
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndDuringALaunch,
                         ::testing::Values(SessionCase{SIGTERM, When::WhileTheEngineRuns},
                                           SessionCase{SIGHUP, When::WhileTheEngineRuns}),
                         [](const auto& info) { return Name(info.param); });

} // namespace

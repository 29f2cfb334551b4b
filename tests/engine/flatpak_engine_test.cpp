// A sandboxed engine behind the real main dialog: chocolate-doom as a Flatpak
// app with no filesystem permission of its own (scripts/flatpak-rig.sh builds
// it once per build folder), named by its exported launcher. It must find the
// response file and the IWAD and PWAD the pages name, all outside the
// sandbox, and play its time demo to the end; as root and as a user without
// privileges with a home of its own.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include "app/frontend_dlg.h"
#include "engine/engine_helpers.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/child.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;
using engine_test::ChooseTimeDemo;
using engine_test::HeadlessEngine;
using engine_test::kWatchdogMs;
using engine_test::LaunchUnderWatchdog;
using engine_test::ScopedEnv;

constexpr char kRig[] = CVF_FLATPAK_RIG;
// Set in the copy of this test that runs as the user without privileges.
constexpr char kAsUserVariable[] = "CVF_FLATPAK_TEST_AS_USER";

std::string RigApp() {
    std::string app = test::ReadFile(std::string(kRig) + "/ready");
    while (!app.empty() && (app.back() == '\n' || app.back() == ' '))
        app.pop_back();
    return app;
}

// Why the rig is not there, for the skip message; empty when it stands.
std::string RigMissing() {
    if (!RigApp().empty())
        return std::string();
    const std::string why = test::ReadFile(std::string(kRig) + "/skip");
    return why.empty() ? "the rig was not built (the test FlatpakRig.Build makes it)" : why;
}

std::string Installation() { return std::string(kRig) + "/user"; }

// The runtime's own Freedoom: the same file the sandbox has at /usr, copied
// out so that the engine can load it only from where the pages name it.
std::string RuntimeIwad() {
    return Installation() + "/runtime/org.corvane.test.DebianRuntime/x86_64/stable/active/files/share/games/doom/"
                            "freedoom1.wad";
}

// A PWAD of one lump, which the engine lists as it adds the file.
std::string SmallPwad() {
    std::string wad = "PWAD";
    const auto put32 = [&](unsigned v) {
        for (int i = 0; i < 4; ++i)
            wad += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put32(1);  // lumps
    put32(16); // directory offset
    wad += "CVF!";
    put32(12); // the lump's offset and size
    put32(4);
    wad += std::string("CVFTEST\0", 8);
    return wad;
}

struct Case {
    const char* name;
    const char* iwadFolder;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Skips where the rig could not be built, saying why.
class FlatpakRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = RigMissing(); !why.empty())
            GTEST_SKIP() << why;
    }
};

class FlatpakEngine : public FlatpakRigTest, public ::testing::WithParamInterface<Case> {};
using FlatpakEngineRecording = FlatpakRigTest;

TEST_P(FlatpakEngine, FindsTheResponseFileAndTheWadsOutsideItsSandbox) {
    const Case& c = GetParam();
    test::TempDir dir("flatpak");
    const std::string iwads = dir / c.iwadFolder;
    const std::string pwads = dir / "pwads";
    fs::create_directories(iwads);
    fs::create_directories(pwads);
    const std::string iwad = iwads + "/freedoom1.wad";
    const std::string pwad = pwads + "/extra.wad";
    fs::copy_file(RuntimeIwad(), iwad);
    test::WriteFile(pwad, SmallPwad());
    const std::string engine = Installation() + "/exports/bin/" + RigApp();
    const std::string output = dir / "engine.out";

    const HeadlessEngine headless(dir);
    const ScopedEnv installation("FLATPAK_USER_DIR", Installation().c_str());
    // The user's session folder as a login makes it: flatpak puts the
    // sandbox's bus proxy there.
    const std::string session = "/run/user/" + std::to_string(::getuid());
    std::optional<ScopedEnv> sessionFolder;
    if (std::getenv(kAsUserVariable))
        sessionFolder.emplace("XDG_RUNTIME_DIR", session.c_str());

    bool watchdogFired = false;
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* filePage = test::Control(window, res::IDD_FILE_PAGE);
        test::Type(test::ControlAs<QLineEdit>(filePage, IDC_EXE_NAME), QString::fromStdString(engine));
        test::AnswerNextOpenDialog(iwad);
        test::Click(test::Control(filePage, IDC_BROWSE_IWAD));
        test::Type(test::ControlAs<QLineEdit>(filePage, IDC_PWAD_PATH), QString::fromStdString("\"" + pwad + "\""));
        ChooseTimeDemo(window, "demo1");
        watchdogFired = LaunchUnderWatchdog(window, output);
        test::Click(test::Control(window, IDCANCEL));
    });

    const std::string log = test::ReadFile(output);
    ASSERT_FALSE(watchdogFired) << "the engine ran past " << kWatchdogMs / 1000 << " s and was killed:\n" << log;
    // Beside the launcher when the installation is the user's to write,
    // else in the user's run folder.
    const std::string folder = Installation() + "/exports/bin";
    const std::string rsp =
        (::access(folder.c_str(), W_OK) == 0 ? folder : std::string(std::getenv("XDG_RUNTIME_DIR")) + "/cvfrontend") +
        "/temp.rsp";
    EXPECT_NE(log.find("Found response file " + rsp + "!"), std::string::npos) << "the engine read the response file";
    EXPECT_NE(log.find(" adding " + iwad + "\n"), std::string::npos) << "the IWAD the pages named";
    EXPECT_NE(log.find(" adding " + pwad + "\n"), std::string::npos) << "the PWAD the pages named";
    EXPECT_NE(log.find("Playing demo demo1.lmp."), std::string::npos);
    EXPECT_NE(log.find(" gametics in "), std::string::npos) << "the time demo ran to its end";
    EXPECT_FALSE(fs::exists(Installation() + "/exports/bin/temp.rsp")) << "the generated file is removed";
    if (HasFailure())
        std::cerr << "The engine's output:\n" << log;
}

const Case kCases[] = {
    {"Plain", "wads"},
    {"BlankInTheIwadsFolder", "my wads"},
    // flatpak takes a colon for the start of the grant's mode.
    {"ColonInTheIwadsFolder", "doom:wads"},
};

INSTANTIATE_TEST_SUITE_P(IwadFolders, FlatpakEngine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A response file of the user's own, which names the IWAD and a demo to
// record: the engine reads it and the IWAD from their folders and writes
// the demo into its folder, all outside the sandbox. The recording ends
// once the smallest demo buffer is full, after a few seconds of play.
TEST_F(FlatpakEngineRecording, WritesTheRecordedDemoIntoItsFolder) {
    test::TempDir dir("flatpak-record");
    const std::string own = dir / "my rsp";
    const std::string iwads = dir / "my wads";
    const std::string demos = dir / "my demos";
    for (const std::string& folder : {own, iwads, demos})
        fs::create_directories(folder);
    const std::string iwad = iwads + "/freedoom1.wad";
    fs::copy_file(RuntimeIwad(), iwad);
    const std::string rsp = own + "/own.rsp";
    const std::string text = "-iwad \"" + iwad + "\"\n-record \"" + demos + "/run\"\n-maxdemo 1\n-nosound\n-nodraw\n";
    test::WriteFile(rsp, text);
    const std::string engine = Installation() + "/exports/bin/" + RigApp();
    const std::string output = dir / "engine.out";

    const HeadlessEngine headless(dir);
    const ScopedEnv installation("FLATPAK_USER_DIR", Installation().c_str());

    bool watchdogFired = false;
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* filePage = test::Control(window, res::IDD_FILE_PAGE);
        test::Type(test::ControlAs<QLineEdit>(filePage, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(test::ControlAs<QLineEdit>(filePage, IDC_RESP_PATH), QString::fromStdString(rsp));
        watchdogFired = LaunchUnderWatchdog(window, output);
        test::Click(test::Control(window, IDCANCEL));
    });

    const std::string log = test::ReadFile(output);
    ASSERT_FALSE(watchdogFired) << "the engine ran past " << kWatchdogMs / 1000 << " s and was killed:\n" << log;
    EXPECT_NE(log.find("Found response file " + rsp + "!"), std::string::npos) << "the user's own file";
    EXPECT_NE(log.find(" adding " + iwad + "\n"), std::string::npos) << "the IWAD that file names";
    EXPECT_NE(log.find("Demo " + demos + "/run.lmp recorded"), std::string::npos);
    // The engine says so even when it could not write the file.
    ASSERT_TRUE(fs::is_regular_file(demos + "/run.lmp")) << "the demo stands outside the sandbox\n" << log;
    EXPECT_GT(fs::file_size(demos + "/run.lmp"), 0u);
    EXPECT_EQ(test::ReadFile(rsp), text) << "the user's file is left as it was";
    if (HasFailure())
        std::cerr << "The engine's output:\n" << log;
}

// The same launch by a user who may write neither the installation nor the
// engine's folder, with a home and a session bus of its own: this program
// runs itself again as that user, the test above with the blank in the
// folder's name.
TEST(FlatpakEngineAsUser, FindsTheResponseFileAndTheWadsOutsideItsSandbox) {
    if (std::getenv(kAsUserVariable))
        GTEST_SKIP() << "this is the copy that runs as the user";
    if (const std::string why = RigMissing(); !why.empty())
        GTEST_SKIP() << why;
    if (::geteuid() != 0)
        GTEST_SKIP() << "not root: the test above already runs as a user without privileges";
    if (const std::string why = test::CannotDropPrivileges(); !why.empty())
        GTEST_SKIP() << why;

    test::TempDir dir("flatpak-user");
    const std::string home = dir / "home";
    fs::create_directories(home);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    ASSERT_EQ(::chown(home.c_str(), test::kNobody, test::kNobody), 0);
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);

    // What a login makes for the user, unless one already has.
    const std::string session = "/run/user/" + std::to_string(test::kNobody);
    const bool madeSession = fs::create_directories(session);
    ASSERT_TRUE(fs::is_directory(session));
    ASSERT_EQ(::chown(session.c_str(), test::kNobody, test::kNobody), 0);
    fs::permissions(session, fs::perms::owner_all);
    struct RemoveSession {
        std::string path;
        bool made;
        ~RemoveSession() {
            std::error_code ec;
            if (made)
                fs::remove_all(path, ec);
        }
    } removeSession{session, madeSession};

    const std::string errors = dir / "stderr.txt";
    test::Child child("/usr/bin/dbus-run-session",
                      {"--", self, "--gtest_filter=IwadFolders/FlatpakEngine.*/BlankInTheIwadsFolder"},
                      {{kAsUserVariable, "1"},
                       {"HOME", home},
                       {"TMPDIR", home},
                       {"XDG_RUNTIME_DIR", ""},
                       {"XDG_CACHE_HOME", ""},
                       {"XDG_DATA_HOME", ""},
                       {"DBUS_SESSION_BUS_ADDRESS", ""}},
                      true, errors);
    ASSERT_TRUE(child.Started());
    std::string transcript;
    while (const auto line = child.ReadLine(kWatchdogMs * 2))
        transcript += *line + "\n";
    const int status = child.Wait(kWatchdogMs);
    transcript += test::ReadFile(errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << transcript;
    EXPECT_NE(transcript.find("[  PASSED  ] 1 test"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("SKIPPED"), std::string::npos) << transcript;
}

} // namespace

// An engine path of a Flatpak app that is not installed (a launcher left
// behind, a link to one, another branch or architecture installed): flatpak
// would say so on a terminal nobody sees and end, so the launch says it
// could not start the engine, and the generated file goes as after any
// failed start. The same when there is no flatpak command at all.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

constexpr char kApp[] = "com.example.Engine";

struct Missing {
    const char* name;
    // Makes what stands of the app in the installation; returns the engine
    // path to type.
    std::string (*prepare)(const std::string& installation);
};

void PrintTo(const Missing& c, std::ostream* os) { *os << c.name; }

std::string Launcher(const std::string& installation, const std::string& options) {
    const std::string path = installation + "/exports/bin/" + kApp;
    fs::create_directories(installation + "/exports/bin");
    test::WriteFile(path, "#!/bin/sh\nexec /usr/bin/flatpak run " + options + kApp + " \"$@\"\n");
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

const Missing kMissing[] = {
    {"LauncherLeftBehind",
     [](const std::string& installation) { return Launcher(installation, "--branch=stable --arch=x86_64 "); }},
    {"LauncherNamingNothingLeftBehind", [](const std::string& installation) { return Launcher(installation, ""); }},
    {"LinkToALauncherLeftBehind",
     [](const std::string& installation) {
         const std::string link = installation + "/../doom";
         fs::create_symlink(Launcher(installation, "--branch=stable --arch=x86_64 "), link);
         return link;
     }},
    {"OtherBranchInstalled",
     [](const std::string& installation) {
         fs::create_directories(installation + "/app/" + kApp + "/x86_64/beta/active/files/bin");
         return Launcher(installation, "--branch=stable --arch=x86_64 ");
     }},
    {"OtherArchitectureInstalled",
     [](const std::string& installation) {
         fs::create_directories(installation + "/app/" + kApp + "/aarch64/stable/active/files/bin");
         return Launcher(installation, "--branch=stable --arch=x86_64 ");
     }},
};

class FlatpakCannotStart : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("FLATPAK_USER_DIR", m_installation.c_str(), 1); }
    void TearDown() override { ::unsetenv("FLATPAK_USER_DIR"); }

    // Types the engine path, presses Launch and returns the message seen.
    static test::MessageSeen LaunchAndSee(const std::string& engine) {
        CFrontendDlg dlg;
        test::MessageSeen seen;
        test::RunModal(dlg, [&](QWidget* window) {
            QWidget* filePage = test::Control(window, res::IDD_FILE_PAGE);
            test::Type(test::ControlAs<QLineEdit>(filePage, IDC_EXE_NAME), QString::fromStdString(engine));
            test::AnswerNextMessageBox(seen);
            test::Click(test::Control(window, IDOK));
            test::Click(test::Control(window, IDCANCEL));
        });
        EXPECT_TRUE(seen.seen);
        EXPECT_EQ(seen.caption, "Error");
        EXPECT_TRUE(seen.warning);
        return seen;
    }

    test::TempDir m_dir{"flatpak"};
    const std::string m_installation = m_dir / "installation";
};

class FlatpakNotInstalled : public FlatpakCannotStart, public ::testing::WithParamInterface<Missing> {};

TEST_P(FlatpakNotInstalled, SaysTheEngineCouldNotBeStarted) {
    const std::string engine = GetParam().prepare(m_installation);
    EXPECT_EQ(LaunchAndSee(engine).text, "Couldn't create process.");
    EXPECT_FALSE(fs::exists(m_installation + "/exports/bin/temp.rsp"))
        << "the generated file is removed after a failed start";
}

INSTANTIATE_TEST_SUITE_P(Apps, FlatpakNotInstalled, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

// An installed app, and no flatpak command: /usr/bin hidden under an empty
// file system, in a mount namespace of this test's process only.
TEST_F(FlatpakCannotStart, NoFlatpakCommandSaysTheEngineCouldNotBeStarted) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "hiding /usr/bin/flatpak needs root to mount over it";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no private mount namespace here: " << std::strerror(errno);
    if (::mount("tmpfs", "/usr/bin", "tmpfs", MS_RDONLY, "size=4k,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount over /usr/bin: " << std::strerror(errno);
    struct Unmount {
        ~Unmount() { ::umount2("/usr/bin", MNT_DETACH); }
    } unmount;
    ASSERT_FALSE(fs::exists("/usr/bin/flatpak"));

    fs::create_directories(m_installation + "/app/" + kApp + "/x86_64/stable/active/files/bin");
    const std::string engine = Launcher(m_installation, "--branch=stable --arch=x86_64 ");
    const test::MessageSeen seen = LaunchAndSee(engine);
    EXPECT_EQ(seen.text, "Couldn't create process.");
    EXPECT_FALSE(fs::exists(m_installation + "/exports/bin/temp.rsp")) << "the generated file is removed";
}

} // namespace

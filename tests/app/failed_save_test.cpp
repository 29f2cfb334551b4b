// A save at exit that cannot be made: the disk filled up, or the settings
// folder was made read-only while the program ran. The real program (in the
// probe) must say so in one line on stderr naming the file and the reason,
// and the file it had stays as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "res/file_page.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

const char* const kOldFile = "REGEDIT4\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                             "\"ExeName\"=\"/opt/engine\"\n"
                             "\"IWADPath\"=\"/old/doom2.wad\"\n";

class FailedSave : public ::testing::Test {
protected:
    void SetUp() override {
        fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        m_probe = base / "probe";
        fs::copy_file(CVF_DIALOG_PROBE, m_probe);
        m_config = base / "config";
        fs::create_directories(m_config);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add, ec);
        if (m_mounted)
            ::umount2(m_config.c_str(), MNT_DETACH);
    }

    std::string Folder() const { return m_config + "/cvfrontend"; }
    std::string File() const { return Folder() + "/registry.reg"; }
    void WriteOldFile() {
        fs::create_directories(Folder());
        test::WriteFile(File(), kOldFile);
    }

    // Starts the program on the old file with a new IWAD typed, runs
    // `meanwhile` once its dialog is up, then ends it as a logout does (as
    // its close box would) and returns what it wrote on stderr.
    std::string RunAndEnd(bool unprivileged, const std::function<void()>& meanwhile) {
        const std::string errors = base / "stderr.txt";
        test::Child probe(m_probe, {"--type", std::to_string(IDC_IWAD_PATH), "/new/typed.wad"},
                          {{"XDG_CONFIG_HOME", m_config}}, unprivileged, errors);
        EXPECT_TRUE(probe.Started());
        EXPECT_TRUE(probe.WaitFor("ready")) << "the probe never came up";
        if (unprivileged) {
            EXPECT_NE(probe.Lines().front(), "uid 0") << "the test did not drop its privileges";
        }
        meanwhile();
        EXPECT_EQ(::kill(probe.Pid(), SIGTERM), 0);
        const int status = probe.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return test::ReadFile(errors);
    }

    // The lines that are the program's own (the platform may add warnings).
    static std::vector<std::string> OwnLines(const std::string& errors) {
        std::vector<std::string> lines;
        std::istringstream in(errors);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("cvfrontend:", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    void ExpectReported(const std::string& errors, int reason) {
        const auto lines = OwnLines(errors);
        ASSERT_EQ(lines.size(), 1u) << errors;
        EXPECT_NE(lines[0].find(File()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(std::strerror(reason)), std::string::npos) << lines[0];
    }

    void ExpectOldFileWhole() {
        EXPECT_EQ(test::ReadFile(File()), kOldFile);
        for (const auto& entry : fs::directory_iterator(Folder()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }

    test::TempDir base{"failed-save"};
    std::string m_probe;
    std::string m_config;
    bool m_mounted = false;
};

// A small file system of its own, in a mount namespace of this test's
// process only, so nothing outside sees it.
TEST_F(FailedSave, ADiskThatFilledUpIsReportedAndTheOldFileStays) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file system of a given size needs root to mount it";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no private mount namespace here: " << std::strerror(errno);
    if (::mount("tmpfs", m_config.c_str(), "tmpfs", 0, "size=512k,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
    m_mounted = true;
    WriteOldFile();

    const std::string errors = RunAndEnd(false, [&] {
        // Fill what is left, as other programs do to a disk.
        const int fd = ::open((m_config + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string chunk(4096, 'f');
        while (::write(fd, chunk.data(), chunk.size()) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    });
    ExpectReported(errors, ENOSPC);
    ExpectOldFileWhole();
}

// Root writes into a read-only folder regardless: this runs as a user.
TEST_F(FailedSave, AFolderMadeReadOnlyIsReportedAndTheOldFileStays) {
    if (const std::string why = test::CannotDropPrivileges(); !why.empty())
        GTEST_SKIP() << why;
    WriteOldFile();
    for (const std::string& path : {m_config, Folder(), File()})
        test::GiveToUnprivileged(path);

    const std::string errors = RunAndEnd(true, [&] {
        fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    });
    ExpectReported(errors, EACCES);
    ExpectOldFileWhole();
}

// What works is not reported: the same run with nothing in the way saves in
// silence.
TEST_F(FailedSave, ASaveThatWorksPrintsNothing) {
    WriteOldFile();
    const std::string errors = RunAndEnd(false, [] {});
    EXPECT_TRUE(OwnLines(errors).empty()) << errors;
    EXPECT_NE(test::ReadFile(File()).find("/new/typed.wad"), std::string::npos);
}

} // namespace

// The generated response file against what users' machines and other
// programs leave at its name, through the real main dialog and real files:
// nothing standing at temp.rsp is written through, blocks the launch, or is
// lost before the new file is whole; only the file the launch wrote goes
// afterwards; and no stored value adds a line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "settings/settings_store.h"
#include "support/launch_fixture.h"
#include "support/setting_fields.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

QLineEdit* Edit(QWidget* window, int id) {
    return test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), id);
}
QCheckBox* Check(QWidget* window, int id) {
    return test::ControlAs<QCheckBox>(test::Control(window, res::IDD_FILE_PAGE), id);
}

// Names in the folder that are neither the engine, the log nor temp.rsp:
// what a write under another name left behind.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "engine" && name != "temp.rsp" && name != "fake.log" && name != "filler")
            names.push_back(name);
    }
    return names;
}

// Ends a launch that blocks on a FIFO: after a generous time it opens the
// FIFO's other end, so a writer stuck in open() goes on and the test fails
// on what it sees instead of hanging until CTest's time-out.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string path) : m_path(std::move(path)) {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::seconds(20), [this] { return m_finished; }))
                return;
            m_reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            m_fired = true;
        });
    }
    ~FifoWatchdog() {
        Finish();
        if (m_reader >= 0)
            ::close(m_reader);
    }
    void Finish() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Fired() const { return m_fired; }

private:
    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_fired = false;
    int m_reader = -1;
    std::thread m_thread;
};

struct StandingCase {
    const char* name;
    // Puts something at temp.rsp; an empty text when the case cannot be
    // made here (then the test is skipped with that reason in `why`).
    bool (*prepare)(const std::string& rsp, const std::string& root, std::string& why);
    bool saveRsp;
};

void PrintTo(const StandingCase& c, std::ostream* os) { *os << c.name; }

class WhatStandsAtTempRsp : public test::EngineFixture, public ::testing::WithParamInterface<StandingCase> {
protected:
    std::string Notes() const { return dir / "notes.txt"; }
};

TEST_P(WhatStandsAtTempRsp, IsReplacedNeverWrittenThroughAndTheLaunchGoesOn) {
    const StandingCase& c = GetParam();
    const std::string engine = InstallEngine(dir / "games");
    const std::string rsp = dir / "games/temp.rsp";
    test::WriteFile(Notes(), "my notes\n");
    std::string why;
    if (!c.prepare(rsp, dir.path(), why))
        GTEST_SKIP() << why;
    FifoWatchdog watchdog(rsp);
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(Edit(window, IDC_IWAD_PATH), "doom2.wad");
        if (c.saveRsp)
            test::Click(Check(window, IDC_SAVE_RSP));
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });
    watchdog.Finish();
    EXPECT_FALSE(watchdog.Fired()) << "the launch blocked on what stood at temp.rsp";

    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{engine, "@" + rsp}));
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-iwad doom2.wad\n");
    EXPECT_EQ(test::ReadFile(Notes()), "my notes\n") << "a link's target is never written";
    EXPECT_FALSE(fs::exists(dir / "made-elsewhere.txt")) << "a dangling link's target is never made";
    if (c.saveRsp) {
        EXPECT_EQ(fs::symlink_status(rsp).type(), fs::file_type::regular);
        EXPECT_EQ(test::ReadFile(rsp), "-iwad doom2.wad\n");
    } else {
        EXPECT_EQ(fs::symlink_status(rsp).type(), fs::file_type::not_found);
    }
    EXPECT_EQ(Leftovers(dir / "games"), std::vector<std::string>{});
}

bool KeptFile(const std::string& rsp, const std::string&, std::string&) {
    test::WriteFile(rsp, "-file kept.wad\n-fast\n-nomonsters\n");
    return true;
}
bool LinkToAUsersFile(const std::string& rsp, const std::string& root, std::string&) {
    fs::create_symlink(root + "/notes.txt", rsp);
    return true;
}
bool DanglingLink(const std::string& rsp, const std::string& root, std::string&) {
    fs::create_symlink(root + "/made-elsewhere.txt", rsp);
    return true;
}
bool LinkToDevFull(const std::string& rsp, const std::string&, std::string&) {
    fs::create_symlink("/dev/full", rsp);
    return true;
}
bool Fifo(const std::string& rsp, const std::string&, std::string& why) {
    if (::mkfifo(rsp.c_str(), 0600) == 0)
        return true;
    why = "mkfifo failed";
    return false;
}
bool Device(const std::string& rsp, const std::string&, std::string& why) {
    // The null device's numbers: only root may make a device node.
    if (::mknod(rsp.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return true;
    why = "making a device node needs root";
    return false;
}

INSTANTIATE_TEST_SUITE_P(Things, WhatStandsAtTempRsp,
                         ::testing::Values(StandingCase{"KeptFile", KeptFile, false},
                                           StandingCase{"KeptFileKeptAgain", KeptFile, true},
                                           StandingCase{"LinkToAUsersFile", LinkToAUsersFile, false},
                                           StandingCase{"LinkToAUsersFileTicked", LinkToAUsersFile, true},
                                           StandingCase{"DanglingLink", DanglingLink, false},
                                           StandingCase{"LinkToDevFull", LinkToDevFull, false},
                                           StandingCase{"Fifo", Fifo, false}, StandingCase{"FifoTicked", Fifo, true},
                                           StandingCase{"Device", Device, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class GeneratedFile : public test::EngineFixture {};

// An engine that keeps its options in the file it was handed: what it put
// there is no longer the launch's to remove.
TEST_F(GeneratedFile, WhatTheEnginePutInItsPlaceIsNotRemoved) {
    const std::string engine = InstallEngine(dir / "games");
    const std::string rsp = dir / "games/temp.rsp";
    ::setenv("CVF_FAKE_REPLACE_RSP", "1", 1);
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(Edit(window, IDC_IWAD_PATH), "doom2.wad");
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });
    ::unsetenv("CVF_FAKE_REPLACE_RSP");
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-iwad doom2.wad\n");
    EXPECT_EQ(test::ReadFile(rsp), "-engine's own\n");
}

// A full disk, as root can meet it too: a small file system of its own,
// filled up. The file an earlier launch kept stays whole.
class FullDisk : public test::EngineFixture {
protected:
    void SetUp() override {
        test::EngineFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system to fill needs root";
        m_games = dir / "games";
        fs::create_directories(m_games);
        if (::mount("tmpfs", m_games.c_str(), "tmpfs", 0, "size=4m,mode=0755") != 0)
            GTEST_SKIP() << "could not mount a tmpfs: " << std::strerror(errno);
        m_mounted = true;
    }
    void TearDown() override {
        if (m_mounted)
            ::umount2(m_games.c_str(), MNT_DETACH);
    }
    // Writes to a filler file until the file system refuses.
    void Fill() {
        const int fd = ::open((m_games + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    std::string m_games;
    bool m_mounted = false;
};

TEST_F(FullDisk, AFailedWriteKeepsTheLastKeptFileAndLeavesNothing) {
    const std::string engine = InstallEngine(m_games);
    const std::string rsp = m_games + "/temp.rsp";
    CFrontendDlg dlg;
    test::MessageSeen seen;
    std::string kept;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(Edit(window, IDC_PWAD_PATH), "first.wad");
        test::Click(Check(window, IDC_SAVE_RSP));
        test::Click(test::Control(window, IDOK));
        kept = test::ReadFile(rsp);
        Fill();
        test::Type(Edit(window, IDC_PWAD_PATH), "second.wad");
        test::AnswerNextMessageBox(seen);
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_EQ(kept, "-file first.wad\n");
    EXPECT_EQ(seen.text, "Couldn't write response file.");
    EXPECT_EQ(Runs().size(), 1u) << "the engine is not started the second time";
    EXPECT_EQ(test::ReadFile(rsp), "-file first.wad\n") << "the kept file is whole";
    EXPECT_EQ(Leftovers(m_games), std::vector<std::string>{});
}

// Values with a line break, as a settings file (or another program) can
// hold them: each gives the engine its first line only, and is kept as it is.
TEST_F(GeneratedFile, AStoredValueWithALineBreakAddsNoOption) {
    const std::string engine = InstallEngine(dir / "games");
    {
        test::SettingFields stored;
        ASSERT_FALSE(stored.Load()) << "a first run makes the key the save fills";
        stored.values[0] = engine;
        stored.values[1] = "/w/doom2.wad\n-nomonsters";
        stored.values[2] = "a.wad\r-fast";
        stored.values[3] = "\n-respawn";
        stored.Save();
    }
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(dir / "games/temp.rsp"), "-iwad /w/doom2.wad\n-file a.wad\n");
    test::SettingFields after;
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(after.values[1], "/w/doom2.wad\n-nomonsters") << "the value is saved back as it was";
    EXPECT_EQ(after.values[2], "a.wad\r-fast");
}

} // namespace

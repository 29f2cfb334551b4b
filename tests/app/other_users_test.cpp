// What another user's files can make the real program do, with two real
// users: root started with an ordinary user's HOME (sudo -E), and an ordinary
// user beside another on a shared runtime folder. The program runs in a
// process of its own (the dialog probe), with its standard error kept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "res/file_page.h"
#include "res/ids.h"
#include "res/styles.h"
#include "support/child.h"
#include "support/fake_log.h"
#include "support/system_wide.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

const char* const kStored = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                            "\"ExeName\"=\"/usr/games/engine\"\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// The lines of the program's own (its messages start with its name).
std::vector<std::string> ProgramLines(const std::string& errors) {
    std::vector<std::string> own;
    for (const std::string& line : Lines(errors))
        if (line.rfind("cvfrontend: ", 0) == 0)
            own.push_back(line);
    return own;
}

void OwnLink(const std::string& link) {
    const int rc = ::lchown(link.c_str(), test::kNobody, test::kNobody);
    (void)rc;
}

class OtherUsers : public test::SystemWideFixture {
protected:
    OtherUsers() : SystemWideFixture("other-users") {}
    void SetUp() override {
        SystemWideFixture::SetUp();
        if (IsSkipped())
            return;
        GiveOwnFolders({"config", "log", "run", "home"});
        fs::create_directories(base / "config/cvfrontend");
        test::GiveToUnprivileged(base / "config/cvfrontend");
        // Root's own: a folder only root may enter.
        fs::create_directories(base / "secret");
        fs::permissions(base / "secret", fs::perms::owner_all);
    }

    // The program, started as root (or as the unprivileged user), types an
    // engine path and closes; its messages and stderr are kept.
    void RunProgram(bool unprivileged, std::vector<std::string> script, std::map<std::string, std::string> env) {
        env.emplace("XDG_CONFIG_HOME", base / "config");
        env.emplace("CVF_FAKE_LOG", base / "log/fake.log");
        test::Child probe(m_probe, script, env, unprivileged, base / "log/stderr");
        ASSERT_TRUE(probe.Started());
        while (probe.ReadLine()) {
        }
        ASSERT_TRUE(probe.EndedCleanly()) << "the program did not end by itself";
        ASSERT_FALSE(probe.Lines().empty());
        EXPECT_EQ(probe.Lines()[0] == "uid 0", !unprivileged);
        for (const auto& line : probe.Lines())
            if (line.rfind("message ", 0) == 0)
                m_messages.push_back(line.substr(8));
        m_errors = test::ReadFile(base / "log/stderr");
    }

    std::string Hive() const { return base / "config/cvfrontend/registry.reg"; }
    std::vector<std::string> m_messages;
    std::string m_errors;
};

// ---- Root with another user's HOME ------------------------------------------

struct RootFileCase {
    const char* name;
    const char* content; // of the root-only file the link points at
};

void PrintTo(const RootFileCase& c, std::ostream* os) { *os << c.name; }

class ForeignSettingsLink : public OtherUsers, public ::testing::WithParamInterface<RootFileCase> {};

// The user's registry.reg is their link to a file only root may read: root
// neither sets it aside (a broken one) nor replaces it (a sound one), reads
// nothing from it, and says so once.
TEST_P(ForeignSettingsLink, IsNeitherFollowedNorReplaced) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root and a second user";
    const std::string target = base / "secret/root.reg";
    test::WriteFile(target, GetParam().content);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(target, Hive());
    OwnLink(Hive());

    RunProgram(false, {"--type", std::to_string(IDC_EXE_NAME), "/opt/x", "--click", std::to_string(IDCANCEL)}, {});
    EXPECT_EQ(test::ReadFile(target), GetParam().content);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(Hive()));
    for (const auto& entry : fs::directory_iterator(base / "secret"))
        EXPECT_EQ(entry.path(), target) << "something was made in root's folder";
    const auto own = ProgramLines(m_errors);
    ASSERT_EQ(own.size(), 1u) << m_errors;
    EXPECT_NE(own[0].find(Hive()), std::string::npos) << own[0];
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignSettingsLink,
                         ::testing::Values(RootFileCase{"Broken", "root's own, not a settings file\n"},
                                           RootFileCase{"Sound", kStored}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user's lock file is their link to a name in root's folder: root makes
// no file there, and saves nothing.
TEST_F(OtherUsers, AnotherUsersLinkAtTheLockMakesNoFileAnywhere) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root and a second user";
    const std::string target = base / "secret/made-by-root";
    const std::string lock = Hive() + ".lock";
    fs::create_symlink(target, lock);
    OwnLink(lock);

    RunProgram(false, {"--type", std::to_string(IDC_EXE_NAME), "/opt/x", "--click", std::to_string(IDCANCEL)}, {});
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Hive())));
    EXPECT_TRUE(fs::is_symlink(lock));
    const auto own = ProgramLines(m_errors);
    ASSERT_EQ(own.size(), 1u) << m_errors;
    EXPECT_NE(own[0].find(Hive()), std::string::npos) << own[0];
}

// Root's own link is followed as before: the save reaches its target.
TEST_F(OtherUsers, RootsOwnLinkIsFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root and a second user";
    const std::string target = base / "secret/root.reg";
    test::WriteFile(target, kStored);
    fs::create_symlink(target, Hive());

    RunProgram(false, {"--type", std::to_string(IDC_EXE_NAME), "/opt/x", "--click", std::to_string(IDCANCEL)}, {});
    EXPECT_NE(test::ReadFile(target).find("\"ExeName\"=\"/opt/x\""), std::string::npos);
    EXPECT_TRUE(ProgramLines(m_errors).empty()) << m_errors;
}

// ---- A settings file that cannot be read ------------------------------------

struct UnreadableCase {
    const char* name;
    void (*make)(const std::string& hive);
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableSettings : public OtherUsers, public ::testing::WithParamInterface<UnreadableCase> {};

// A folder where the file belongs is reported as a file the user may not read
// is: one line naming it. Nothing is read or saved.
TEST_P(UnreadableSettings, IsReportedOnceAndLeftAlone) {
    GetParam().make(Hive());
    RunProgram(true, {"--type", std::to_string(IDC_EXE_NAME), "/opt/x", "--click", std::to_string(IDCANCEL)}, {});
    const auto own = ProgramLines(m_errors);
    ASSERT_EQ(own.size(), 1u) << m_errors;
    EXPECT_NE(own[0].find(Hive() + ": "), std::string::npos) << own[0];
    EXPECT_NE(own[0].find("could not be read"), std::string::npos) << own[0];
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(base / "config/cvfrontend"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"registry.reg"});
}

INSTANTIATE_TEST_SUITE_P(Things, UnreadableSettings,
                         ::testing::Values(UnreadableCase{"Folder",
                                                          [](const std::string& hive) {
                                                              fs::create_directory(hive);
                                                              test::GiveToUnprivileged(hive);
                                                          }},
                                           UnreadableCase{"FileOfMode000",
                                                          [](const std::string& hive) {
                                                              test::WriteFile(hive, kStored);
                                                              test::GiveToUnprivileged(hive);
                                                              fs::permissions(hive, fs::perms::none);
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A run folder on a shared XDG_RUNTIME_DIR -------------------------------

struct RunFolderCase {
    const char* name;
    bool rootOwns;   // else the user's own
    fs::perms perms; // of cvfrontend/ in the shared folder
};

void PrintTo(const RunFolderCase& c, std::ostream* os) { *os << c.name; }

class SharedRunFolder : public OtherUsers, public ::testing::WithParamInterface<RunFolderCase> {};

// The engine's folder may not be written, so temp.rsp would go to the run
// folder; one that another user owns, or others may write, is not used: the
// launch's own message, and one line naming the folder.
TEST_P(SharedRunFolder, IsUsedOnlyWhenTheUsersAloneToWrite) {
    const std::string engine = InstallGame("engine");
    SealGames();
    // A runtime folder every user shares, as /tmp is.
    const std::string shared = base / "shared";
    fs::create_directories(shared + "/cvfrontend");
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    if (!GetParam().rootOwns)
        test::GiveToUnprivileged(shared + "/cvfrontend");
    fs::permissions(shared + "/cvfrontend", GetParam().perms);

    RunProgram(true,
               {"--type", std::to_string(IDC_EXE_NAME), engine, "--type", std::to_string(IDC_IWAD_PATH), "doom2.wad",
                "--click", std::to_string(IDOK), "--click", std::to_string(IDCANCEL)},
               {{"XDG_RUNTIME_DIR", shared}});
    EXPECT_EQ(m_messages, std::vector<std::string>{"Couldn't write response file."});
    EXPECT_TRUE(test::ReadFakeLog(base / "log/fake.log").empty()) << "the engine was started";
    EXPECT_FALSE(fs::exists(shared + "/cvfrontend/temp.rsp"));
    const auto own = ProgramLines(m_errors);
    ASSERT_EQ(own.size(), 1u) << m_errors;
    EXPECT_NE(own[0].find(shared + "/cvfrontend"), std::string::npos) << own[0];
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedRunFolder,
                         ::testing::Values(RunFolderCase{"AnotherUsersThatAllMayWrite", true, fs::perms::all},
                                           RunFolderCase{"AnotherUsersPrivate", true, fs::perms::owner_all},
                                           RunFolderCase{"TheUsersOwnThatOthersMayWrite", false, fs::perms::all},
                                           RunFolderCase{"TheUsersOwnThatTheGroupMayWrite", false,
                                                         fs::perms::owner_all | fs::perms::group_all}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

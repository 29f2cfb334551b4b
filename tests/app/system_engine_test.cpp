// An engine installed for the whole system (its folder, like /usr/games, is
// not the user's to write), launched by a user without privileges through
// the real program: the response file goes to the user's run folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "res/file_page.h"
#include "res/styles.h"
#include "support/child.h"
#include "support/fake_log.h"
#include "support/system_wide.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

// The environment is a function because the test's folder, which its paths start from, is known
// only at run time.
struct FallbackCase {
    const char* name;
    // The environment beyond XDG_CONFIG_HOME and the log, given the test's
    // folder; "" removes a variable.
    std::function<std::map<std::string, std::string>(const std::string& base)> env;
    const char* expected; // the response file under the test's folder; "" when none can be written
    bool saveRsp = false; // "Save generated RSP file" ticked
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to a fixture that has its own base. The TEST_F further down
// shares this class but runs without a parameter, so SetUp and the constructor must not call
// GetParam().
class SystemWideEngine : public test::SystemWideFixture, public ::testing::WithParamInterface<FallbackCase> {
protected:
    SystemWideEngine() : SystemWideFixture("system-engine") {}
    void SetUp() override {
        SystemWideFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before any folder is touched.
        if (IsSkipped())
            return;
        // The engine's folder: this user's files, not writable for the other.
        m_engine = InstallGame("engine");
        // The engine is installed before the games folder is sealed. The folders handed over
        // afterwards are the ones the unprivileged program has to write to.
        SealGames();
        GiveOwnFolders({"config", "log", "run", "cache", "home"});
    }

    std::string m_engine;
};

TEST_P(SystemWideEngine, TheResponseFileGoesToTheUsersRunFolder) {
    const FallbackCase& c = GetParam();
    const std::string log = base / "log/fake.log";
    std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", base / "config"}, {"CVF_FAKE_LOG", log}};
    // The case's entries are applied last, so they win over the defaults above.
    for (const auto& [name, value] : c.env(base.path()))
        env[name] = value;
    std::vector<std::string> script = {"--type", std::to_string(IDC_EXE_NAME),  m_engine,
                                       "--type", std::to_string(IDC_IWAD_PATH), "doom2.wad"};
    if (c.saveRsp)
        script.insert(script.end(), {"--click", std::to_string(IDC_SAVE_RSP)});
    // OK launches the engine and Cancel then closes the dialog, so the probe ends by itself. The
    // script runs in order, which is why the fields and the tick come before these clicks.
    script.insert(script.end(), {"--click", std::to_string(IDOK), "--click", std::to_string(IDCANCEL)});
    test::Child probe(m_probe, script, env, true);
    ASSERT_TRUE(probe.Started());
    // Reads until the output ends; the lines are examined afterwards through Lines().
    while (probe.ReadLine()) {
    }
    ASSERT_TRUE(probe.EndedCleanly()) << "the probe did not end by itself";
    ASSERT_FALSE(probe.Lines().empty());
    // Root would pass over the folder permissions, and the test would then prove nothing.
    ASSERT_NE(probe.Lines()[0], "uid 0") << "the test did not drop its privileges";
    std::vector<std::string> messages;
    // Searching from position 0 matches only at the start of the line, and 8 is the length of
    // "message " with its blank, so just the text of the box is kept.
    for (const auto& line : probe.Lines())
        if (line.rfind("message ", 0) == 0)
            messages.push_back(line.substr(8));
    EXPECT_FALSE(fs::exists(base / "usr/games/temp.rsp"));

    const auto runs = test::ReadFakeLog(log);
    // With no place for the response file the launch must stop: one message, no engine run, and no
    // recorded run to look at below.
    if (c.expected[0] == '\0') {
        EXPECT_EQ(messages, std::vector<std::string>{"Couldn't write response file."});
        EXPECT_TRUE(runs.empty());
        return;
    }
    // The streamed text is evaluated only when the check fails, and then there is a first message
    // to show.
    EXPECT_TRUE(messages.empty()) << messages[0];
    ASSERT_EQ(runs.size(), 1u);
    const std::string rsp = base / c.expected;
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{m_engine, "@" + rsp}));
    EXPECT_EQ(runs[0].cwd, base / "usr/games") << "the engine still starts in its own folder";
    // The log holds the contents as the engine read them, which matters because the file itself
    // may be gone by now. The count comes first since at() throws on a missing path.
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-iwad doom2.wad\n");
    struct stat st {};
    // The folder is examined rather than the file, as it outlasts the file when that is removed.
    ASSERT_EQ(::stat(fs::path(rsp).parent_path().c_str(), &st), 0);
    // The mask drops the file type bits, leaving owner, group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the run folder is private";
    EXPECT_EQ(fs::exists(rsp), c.saveRsp) << "the same rule for keeping it as beside the engine";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SystemWideEngine,
    ::testing::Values(
        FallbackCase{"RuntimeDir",
                     [](const std::string& b) {
                         // Both folders are on offer here, and the runtime folder must be
                         // preferred to the cache.
                         return std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", b + "/run"},
                                                                   {"XDG_CACHE_HOME", b + "/cache"}};
                     },
                     "run/cvfrontend/temp.rsp"},
        FallbackCase{"RuntimeDirKeptWhenTicked",
                     [](const std::string& b) {
                         return std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", b + "/run"}};
                     },
                     "run/cvfrontend/temp.rsp", true},
        FallbackCase{
            "CacheHomeWithoutARuntimeDir",
            [](const std::string& b) {
                return std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", ""}, {"XDG_CACHE_HOME", b + "/cache"}};
            },
            "cache/cvfrontend/temp.rsp"},
        FallbackCase{"DotCacheInHome",
                     [](const std::string& b) {
                         // With both variables removed, the path is built from HOME and .cache.
                         return std::map<std::string, std::string>{
                             {"XDG_RUNTIME_DIR", ""}, {"XDG_CACHE_HOME", ""}, {"HOME", b + "/home"}};
                     },
                     "home/.cache/cvfrontend/temp.rsp"},
        // A run folder the user cannot write either: the launch's own message.
        FallbackCase{"RunFolderNotWritable",
                     [](const std::string& b) {
                         // The sealed games folder stands in as the runtime folder, so cvfrontend
                         // cannot be created in it.
                         return std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", b + "/usr/games"}};
                     },
                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A link someone left in the run folder is replaced, not written through: the
// file it points at (the user's own) keeps what it held.
TEST_F(SystemWideEngine, ALinkInTheRunFolderIsReplacedNotWrittenThrough) {
    const std::string folder = base / "run/cvfrontend";
    // The run folder is made beforehand, private and owned by the unprivileged user, so that the
    // launch meets the link in a folder it can use.
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    test::GiveToUnprivileged(folder);
    const std::string notes = base / "home/notes.txt";
    test::WriteFile(notes, "my notes\n");
    test::GiveToUnprivileged(notes);
    const std::string rsp = folder + "/temp.rsp";
    fs::create_symlink(notes, rsp);
    // Only root can give the link away; otherwise it already belongs to the user running the test.
    // lchown changes the link itself, where chown would follow it to the notes.
    if (::geteuid() == 0) {
        const int rc = ::lchown(rsp.c_str(), test::kNobody, test::kNobody);
        (void)rc;
    }
    const std::string log = base / "log/fake.log";
    const std::map<std::string, std::string> env = {
        {"XDG_CONFIG_HOME", base / "config"}, {"CVF_FAKE_LOG", log}, {"XDG_RUNTIME_DIR", base / "run"}};
    test::Child probe(m_probe,
                      {"--type", std::to_string(IDC_EXE_NAME), m_engine, "--type", std::to_string(IDC_IWAD_PATH),
                       "doom2.wad", "--click", std::to_string(IDOK), "--click", std::to_string(IDCANCEL)},
                      env, true);
    ASSERT_TRUE(probe.Started());
    while (probe.ReadLine()) {
    }
    ASSERT_TRUE(probe.EndedCleanly()) << "the probe did not end by itself";
    ASSERT_NE(probe.Lines().at(0), "uid 0") << "the test did not drop its privileges";
    const auto runs = test::ReadFakeLog(log);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{m_engine, "@" + rsp}));
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-iwad doom2.wad\n");
    // Writing through the link would have put the "-iwad" line here. Together with the contents
    // the engine read, this shows that a separate file took the link's place.
    EXPECT_EQ(test::ReadFile(notes), "my notes\n");
    // symlink_status does not follow links, so not_found means the name itself is gone, neither
    // file nor link, as when the save box is not ticked.
    EXPECT_EQ(fs::symlink_status(rsp).type(), fs::file_type::not_found);
}

} // namespace

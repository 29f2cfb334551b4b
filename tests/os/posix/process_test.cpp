/*
 * Starts real child processes through os::ChildProcess and checks what the child receives, how a
 * failed start is reported and how its end is seen. The program started, kFake, records each run
 * in the log named by CVF_FAKE_LOG; the fixture sets that variable, and Runs() and RunToEnd() read
 * the log back as FakeRun records. Further variables such as CVF_FAKE_EXIT and CVF_FAKE_HOLD steer
 * the child and must be set before Start, which hands on the environment of that moment.
 * Environment and current directory belong to the whole test process, so scoped objects put them
 * back.
 */
#include "os/process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/fake_log.h"
#include "support/fake_run.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace fs = std::filesystem;

namespace {

// The path comes from the build as a macro. The argument tests expect it back unchanged as
// argv[0].
const std::string kFake = CVF_FAKEPROG;

// Puts a variable in place for one scope and restores what was there.
class ScopedEnv {
public:
    // The old text is copied before setenv runs, since the pointer from getenv need not stay valid
    // once the variable changes. The name is kept as a bare pointer and must outlive the object,
    // which a string literal does.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before is removed, not set to empty text: a child can tell the two
    // apart.
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would restore the variable twice, the second time perhaps over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Moves the whole process to another folder for one scope. Declare it after the TempDir it enters:
// it is then destroyed first, and the process has left the folder before the TempDir goes.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& to) : m_old(fs::current_path()) { fs::current_path(to); }
    // The error_code form does not throw for a failed return; an exception leaving a destructor
    // would end the test program.
    ~ScopedCurrentDirectory() {
        std::error_code ec;
        fs::current_path(m_old, ec);
    }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

private:
    fs::path m_old;
};

// Mode 0755 is set outright, so the copy can be run whatever mode the copying gave it.
void CopyFake(const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(kFake, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms(0755));
}

// Resolves links and dots, so that a temporary folder reached through a link still equals the
// working directory the child reports. Throws if the path does not exist.
std::string Real(const std::string& path) { return fs::canonical(path).string(); }

class ProcessTest : public ::testing::Test {
protected:
    ProcessTest() : m_log("CVF_FAKE_LOG", dir / "fake.log") {}

    // Reads the log afresh at each call. Tests take an empty result as the sign that no program
    // ran.
    std::vector<test::FakeRun> Runs() const { return test::ReadFakeLog(dir / "fake.log"); }

    test::FakeRun RunToEnd(const std::string& application, const std::vector<std::string>& arguments,
                           const std::string& directory) {
        return test::RunToEnd(application, arguments, directory, dir / "fake.log");
    }

    // Must stay declared before m_log, whose value is a path inside it. Members are destroyed in
    // reverse order, so the variable is also restored before the folder goes.
    test::TempDir dir{"proc"};

private:
    ScopedEnv m_log;
};

// Each argument's own text, quoted, so that its blanks and its emptiness show.
std::string ArgumentsName(const ::testing::TestParamInfo<std::vector<std::string>>& info) {
    std::string name;
    for (const std::string& argument : info.param)
        name += (name.empty() ? "" : "_") + test::CaseName("\"" + argument + "\"");
    // An empty argument list adds nothing in the loop, and googletest does not accept an empty
    // test name.
    return name.empty() ? "NoArguments" : name;
}

class ProcessArgumentsTest : public ProcessTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

// Comparing whole vectors, with the program itself as argv[0], catches an argument that was split,
// joined, dropped or moved.
TEST_P(ProcessArgumentsTest, EachArgumentArrivesWhole) {
    const test::FakeRun run = RunToEnd(kFake, GetParam(), dir.path());
    std::vector<std::string> expected{kFake};
    expected.insert(expected.end(), GetParam().begin(), GetParam().end());
    EXPECT_EQ(run.argv, expected);
}

// The rows hold text that a joined command line would change: {"", "x", ""} must arrive as three
// arguments, not one, and the quotes in the -file row must arrive as characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProcessArgumentsTest,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"@/opt/my games/temp.rsp"},
                      std::vector<std::string>{"-file", "\"a b.wad\" \"c.wad\""}, std::vector<std::string>{"", "x", ""},
                      std::vector<std::string>{"  ", "\t", "line\nbreak"},
                      std::vector<std::string>{"jürgen", "日本語.wad"},
                      // What a shell would act on is plain text here.
                      std::vector<std::string>{"$HOME", "*", "'q'", "a;b", "a|b", "`x`", "\\", "~"}),
    ArgumentsName);

// Folder and program both have a blank in their names, which must split neither path.
TEST_F(ProcessTest, StartsInTheGivenDirectory) {
    const std::string folder = dir / "my games";
    const std::string engine = folder + "/engine prog";
    CopyFake(engine);
    test::WriteFile(folder + "/temp.rsp", "-skill 4\n");

    const test::FakeRun run = RunToEnd(engine, {"@temp.rsp"}, folder);
    EXPECT_EQ(run.cwd, Real(folder));
    // A response file named relative to that folder is found there.
    ASSERT_EQ(run.responseFiles.count("temp.rsp"), 1u);
    EXPECT_EQ(run.responseFiles.at("temp.rsp"), "-skill 4\n");
}

// The program is found from the starter's folder; the child's folder holds a
// file of the same name that cannot run, so taking it would fail the start.
class RelativeApplicationTest : public ProcessTest, public ::testing::WithParamInterface<const char*> {};

// The test stands in `here`, with the runnable copies, while the child is sent to `there`. argv[0]
// must stay the name as given, however the start resolves it.
TEST_P(RelativeApplicationTest, IsResolvedAgainstTheStartersDirectory) {
    const test::TempDir here("here");
    const test::TempDir there("there");
    CopyFake(here / "engine");
    CopyFake(here / "bin/engine");
    fs::create_directories(there / "bin");
    test::WriteFile(there / "engine", "not a program");
    test::WriteFile(there / "bin/engine", "not a program");
    const ScopedCurrentDirectory cd(here.path());

    const std::string name = GetParam();
    const test::FakeRun run = RunToEnd(name, {}, there.path());
    ASSERT_FALSE(run.argv.empty());
    EXPECT_EQ(run.argv[0], name);
    EXPECT_EQ(run.cwd, Real(there.path()));
}

INSTANTIATE_TEST_SUITE_P(Names, RelativeApplicationTest,
                         ::testing::Values("engine", "./engine", "bin/engine", "bin/../bin/engine"),
                         test::PrintedName());

// The reverse of the test above: the one runnable copy is in the child's folder, and the name must
// not be tried there.
TEST_F(ProcessTest, RelativeApplicationOnlyInTheChildsDirectoryDoesNotStart) {
    const test::TempDir here("here");
    const test::TempDir there("there");
    CopyFake(there / "bin/engine");
    const ScopedCurrentDirectory cd(here.path());

    int error = 0;
    EXPECT_EQ(os::ChildProcess::Start("bin/engine", {}, there.path(), &error), nullptr);
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(Runs().empty());
}

TEST_F(ProcessTest, NoDescriptorBeyondTheStandardThreeReachesTheChild) {
    const int file = ::open((dir / "held").c_str(), O_WRONLY | O_CREAT, 0644);
    int pipeFds[2] = {-1, -1};
    ASSERT_GE(file, 0);
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Number 40 leaves a gap above the other descriptors, so closing a low unbroken run of numbers
    // would not be enough to pass.
    const int high = ::dup2(file, 40);
    ASSERT_EQ(high, 40);
    // Without this check the test could pass for the wrong reason: a descriptor marked
    // close-on-exec vanishes at exec without any work by Start.
    for (int fd : {file, pipeFds[0], pipeFds[1], high})
        ASSERT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << fd;

    const test::FakeRun run = RunToEnd(kFake, {}, dir.path());
    for (int fd : {file, pipeFds[0], pipeFds[1], high})
        ::close(fd);
    ASSERT_FALSE(run.argv.empty());
    EXPECT_EQ(run.fds, "");
}

// The environment at the time of the start, not at program start, is handed on.
TEST_F(ProcessTest, ChildGetsTheCurrentEnvironment) {
    const std::string second = dir / "second.log";
    {
        // Covers the fixture's log path for the first start. At the end of the block that path is
        // back, so run "one" lands in second.log and run "two" in fake.log.
        const ScopedEnv log("CVF_FAKE_LOG", second);
        auto child = os::ChildProcess::Start(kFake, {"one"}, dir.path());
        ASSERT_NE(child, nullptr);
        child->Wait();
    }
    auto child = os::ChildProcess::Start(kFake, {"two"}, dir.path());
    ASSERT_NE(child, nullptr);
    child->Wait();

    // The names follow the log files, not the order of the starts: firstRuns is the fixture's log,
    // which got the second start.
    const auto firstRuns = Runs();
    const auto secondRuns = test::ReadFakeLog(second);
    ASSERT_EQ(secondRuns.size(), 1u);
    ASSERT_EQ(firstRuns.size(), 1u);
    EXPECT_EQ(secondRuns[0].argv.back(), "one");
    EXPECT_EQ(firstRuns[0].argv.back(), "two");
}

// prepare runs inside the test, not when the table is built, because the folder it fills exists
// only once the fixture does.
struct FailureCase {
    const char* label;
    // Makes what the case needs under the folder; gives application and directory.
    std::function<std::pair<std::string, std::string>(const test::TempDir&)> prepare;
    int expectedError; // 0: any error
};

// googletest finds this by argument lookup and prints the label instead of the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class StartFailureTest : public ProcessTest, public ::testing::WithParamInterface<FailureCase> {};

// The exec or the change of directory fails after the child process has been split off, yet Start
// itself must return null with the errno value. error begins at 0, so a start that fails without
// filling it in is caught in the last branch too.
TEST_P(StartFailureTest, IsKnownWhenStartReturns) {
    const auto [application, directory] = GetParam().prepare(dir);
    int error = 0;
    EXPECT_EQ(os::ChildProcess::Start(application, {"x"}, directory, &error), nullptr);
    if (GetParam().expectedError)
        EXPECT_EQ(error, GetParam().expectedError);
    else
        EXPECT_NE(error, 0);
    EXPECT_TRUE(Runs().empty());
}

// A missing program and a missing working directory both give ENOENT, so the code alone does not
// tell a caller which it was.
INSTANTIATE_TEST_SUITE_P(
    Causes, StartFailureTest,
    ::testing::Values(
        FailureCase{"PathNamingNoFile", [](const test::TempDir& d) { return std::pair(d / "missing", d.path()); },
                    ENOENT},
        FailureCase{"NoExecuteBitAtAll",
                    [](const test::TempDir& d) {
                        CopyFake(d / "engine");
                        // No execute bit for anyone: with a single one set, root would be allowed
                        // to run the file.
                        fs::permissions(d / "engine", fs::perms(0644));
                        return std::pair(d / "engine", d.path());
                    },
                    EACCES},
        FailureCase{"ExecutableTextWithoutInterpreter",
                    [](const test::TempDir& d) {
                        // Text without a #! line makes exec fail with ENOEXEC. A shell, or execvp,
                        // would go on to run it as a script, which must not happen here.
                        test::WriteFile(d / "engine", "echo not a program\n");
                        fs::permissions(d / "engine", fs::perms(0755));
                        return std::pair(d / "engine", d.path());
                    },
                    ENOEXEC},
        FailureCase{"Folder", [](const test::TempDir& d) { return std::pair(d.path(), d.path()); }, EACCES},
        FailureCase{"PathThroughARegularFile",
                    [](const test::TempDir& d) {
                        test::WriteFile(d / "file", "x");
                        return std::pair(d / "file/engine", d.path());
                    },
                    ENOTDIR},
        FailureCase{"MissingWorkingDirectory", [](const test::TempDir& d) { return std::pair(kFake, d / "gone"); },
                    ENOENT},
        FailureCase{"WorkingDirectoryIsAFile",
                    [](const test::TempDir& d) {
                        test::WriteFile(d / "file", "x");
                        return std::pair(kFake, d / "file");
                    },
                    ENOTDIR},
        FailureCase{"EmptyApplication", [](const test::TempDir& d) { return std::pair(std::string(), d.path()); }, 0}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

// The current folder is empty and PATH leads to both names, so a search of PATH is the one way
// either could start.
TEST_F(ProcessTest, BareNameIsNotLookedUpOnPath) {
    const test::TempDir empty("empty");
    const ScopedCurrentDirectory cd(empty.path());
    const std::string fakeFolder = fs::path(kFake).parent_path().string();
    const std::string fakeName = fs::path(kFake).filename().string();
    const ScopedEnv path("PATH", fakeFolder + ":/usr/bin:/bin");
    // If no `true` were on PATH, the refusal below would prove nothing.
    ASSERT_TRUE(fs::exists("/usr/bin/true") || fs::exists("/bin/true"));

    for (const std::string& name : {std::string("true"), fakeName}) {
        int error = 0;
        EXPECT_EQ(os::ChildProcess::Start(name, {}, empty.path(), &error), nullptr) << name;
        EXPECT_EQ(error, ENOENT) << name;
    }
    EXPECT_TRUE(Runs().empty());
}

// A timeout of 0 asks without waiting. A timeout, a failed poll, or an event without POLLIN all
// count as not readable.
bool Readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) == 1 && (p.revents & POLLIN);
}

class ExitStatusTest : public ProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExitStatusTest, WaitGivesTheStatusOnceTheChildHasEnded) {
    const ScopedEnv status("CVF_FAKE_EXIT", std::to_string(GetParam()));
    // The status exists only after the exit, which comes after the release.
    const std::string release = dir / "release";
    const ScopedEnv hold("CVF_FAKE_HOLD", release);
    auto child = os::ChildProcess::Start(kFake, {}, dir.path());
    ASSERT_NE(child, nullptr);
    // The outcomes are stored and checked after the release is written. An ASSERT that returned
    // here would leave the child held.
    const bool held = test::WaitUntil([&] { return Runs().size() == 1; });
    // The handle becomes readable when the child exits.
    const bool endedWhileHeld = Readable(static_cast<int>(child->Handle()), 0);
    test::WriteFile(release, "");
    EXPECT_TRUE(held);
    EXPECT_FALSE(endedWhileHeld);
    EXPECT_EQ(child->Wait(), GetParam());
    EXPECT_TRUE(child->HasEnded());
    EXPECT_EQ(Runs().size(), 1u);
}

// 255 is the largest status an exit can pass on, since the parent gets its low eight bits.
INSTANTIATE_TEST_SUITE_P(Statuses, ExitStatusTest, ::testing::Values(0, 3, 255), test::PrintedName{"Status"});

TEST_F(ProcessTest, HandleBecomesReadableWhenTheChildExits) {
    const ScopedEnv status("CVF_FAKE_EXIT", "5");
    auto child = os::ChildProcess::Start(kFake, {}, dir.path());
    ASSERT_NE(child, nullptr);
    const int fd = static_cast<int>(child->Handle());
    ASSERT_GE(fd, 0);
    // The bound only keeps a broken descriptor from hanging the run.
    EXPECT_TRUE(Readable(fd, 60000));
    EXPECT_EQ(Runs().size(), 1u);
    EXPECT_EQ(child->Wait(), 5);
    // Reaped: nothing is left to wait for.
    siginfo_t info{};
    // ECHILD shows two things: Wait has collected the child, and the descriptor is still open, as
    // a closed one would give EBADF.
    EXPECT_EQ(::waitid(P_PIDFD, fd, &info, WEXITED | WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProcessTest, HandleIsNotReadableWhileTheChildRuns) {
    // Held until it is killed: its release never comes.
    const ScopedEnv hold("CVF_FAKE_HOLD", dir / "never released");
    auto child = os::ChildProcess::Start(kFake, {}, dir.path());
    ASSERT_NE(child, nullptr);
    const int fd = static_cast<int>(child->Handle());
    ASSERT_GE(fd, 0);
    const bool earlyReadable = Readable(fd, 0);
    // Signalling through the handle reaches this very process, whatever becomes of its number, and
    // works only if the handle is a pidfd.
    ASSERT_EQ(::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0), 0);
    EXPECT_FALSE(earlyReadable);
    EXPECT_TRUE(Readable(fd, 60000));
    // Death by a signal must not look like a normal exit with status 0.
    EXPECT_NE(child->Wait(), 0);
    EXPECT_TRUE(child->HasEnded());
}

} // namespace

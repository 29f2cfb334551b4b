// Children started through CreateProcessA under Wine: the stand-in program
// records the command line it got as text, its folder and its response file.
#include "os/process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "os/path.h"
#include "support/case_names.h"
#include "support/fake_log.h"
#include "support/fake_run.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/win32_helpers.h"

namespace fs = std::filesystem;

namespace {

class ProcessWin32Test : public ::testing::Test {
protected:
    ProcessWin32Test() : m_log("CVF_FAKE_LOG", dir / "fake.log") {}

    std::vector<test::FakeRun> Runs() const { return test::ReadFakeLog(dir / "fake.log"); }

    // A copy of the stand-in at `path`, folders made.
    static void CopyFake(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        fs::copy_file(test::FakeProgram(), path, fs::copy_options::overwrite_existing);
    }

    test::FakeRun RunToEnd(const std::string& application, const std::vector<std::string>& arguments,
                           const std::string& directory) {
        return test::RunToEnd(application, arguments, directory, dir / "fake.log");
    }

    test::TempDir dir{"proc"};

private:
    test::ScopedEnv m_log;
};

// The engine in a folder with blanks: its own path is the application name,
// so the right program starts although the unquoted line splits there.
TEST_F(ProcessWin32Test, CommandLineIsTheTextOfProgramAndArguments) {
    const std::string folder = dir / "My Games";
    const std::string engine = folder + "\\corvane engine.exe";
    CopyFake(engine);
    const std::string rsp = folder + "\\temp.rsp";
    test::WriteFile(rsp, "-skill 4\n");
    const std::string shortRsp = os::ShortPath(rsp);
    ASSERT_FALSE(shortRsp.empty());

    const test::FakeRun run = RunToEnd(engine, {"@" + shortRsp}, folder);
    EXPECT_EQ(run.commandLine, engine + " @" + shortRsp);
    // As the runtime splits the unquoted line: the blank cuts the name.
    ASSERT_EQ(run.argv.size(), 4u);
    EXPECT_EQ(run.argv[0], dir / "My");
    EXPECT_EQ(run.argv[1], "Games\\corvane");
    EXPECT_EQ(run.argv[2], "engine.exe");
    EXPECT_EQ(run.argv[3], "@" + shortRsp);
    EXPECT_EQ(test::LongPath(run.cwd), test::LongPath(folder));
    ASSERT_EQ(run.responseFiles.count(shortRsp), 1u);
    EXPECT_EQ(run.responseFiles.at(shortRsp), "-skill 4\n");
}

TEST_F(ProcessWin32Test, NothingIsQuotedOrEscaped) {
    const std::vector<std::string> arguments{"-file", "\"a b.wad\"", "c\\", "%PATH%", "a&b", ""};
    const test::FakeRun run = RunToEnd(test::FakeProgram(), arguments, dir.path());
    EXPECT_EQ(run.commandLine, os::CommandLineText(test::FakeProgram(), arguments));
}

TEST_F(ProcessWin32Test, StartsInTheGivenDirectory) {
    const std::string folder = dir / "engine dir";
    fs::create_directory(folder);
    test::WriteFile(folder + "\\temp.rsp", "-fast\n");
    const test::FakeRun run = RunToEnd(test::FakeProgram(), {"@temp.rsp"}, folder);
    EXPECT_EQ(test::LongPath(run.cwd), test::LongPath(folder));
    ASSERT_EQ(run.responseFiles.count("temp.rsp"), 1u);
    EXPECT_EQ(run.responseFiles.at("temp.rsp"), "-fast\n");
}

// "." and a relative application both mean the starter's current folder.
TEST_F(ProcessWin32Test, RelativeApplicationAndDotAreTheStartersFolder) {
    const test::TempDir here("here");
    const test::TempDir there("there");
    CopyFake(here / "engine.exe");
    CopyFake(here / "bin\\engine.exe");
    // In the child's folder the same names are no programs.
    fs::create_directories(there / "bin");
    test::WriteFile(there / "engine.exe", "not a program");
    test::WriteFile(there / "bin\\engine.exe", "not a program");
    const test::ScopedCurrentDirectory cd(here.path());

    for (const char* name : {"engine.exe", ".\\engine.exe", "bin\\engine.exe"}) {
        fs::remove(dir / "fake.log");
        const test::FakeRun run = RunToEnd(name, {}, there.path());
        EXPECT_EQ(run.commandLine, name);
        EXPECT_EQ(test::LongPath(run.cwd), test::LongPath(there.path())) << name;
    }
    fs::remove(dir / "fake.log");
    const test::FakeRun run = RunToEnd("engine.exe", {}, ".");
    EXPECT_EQ(test::LongPath(run.cwd), test::LongPath(here.path()));
}

// No search of PATH or of the system folders for a bare name.
TEST_F(ProcessWin32Test, BareNameIsNotLookedUpOnPath) {
    const test::TempDir empty("empty");
    const test::ScopedCurrentDirectory cd(empty.path());
    const std::string program = test::FakeProgram();
    const test::ScopedEnv path("PATH", fs::path(program).parent_path().string() + ";C:\\windows\\system32");
    for (const std::string& name : {fs::path(program).filename().string(), std::string("cmd.exe")}) {
        int error = 0;
        EXPECT_EQ(os::ChildProcess::Start(name, {}, empty.path(), &error), nullptr) << name;
        EXPECT_EQ(error, ERROR_FILE_NOT_FOUND) << name;
    }
    EXPECT_TRUE(Runs().empty());
}

struct FailureCase {
    const char* label;
    // Makes what the case needs under the folder; gives application and directory.
    std::function<std::pair<std::string, std::string>(const test::TempDir&)> prepare;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class StartFailureWin32Test : public ProcessWin32Test, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartFailureWin32Test, IsKnownWhenStartReturns) {
    const auto [application, directory] = GetParam().prepare(dir);
    int error = 0;
    EXPECT_EQ(os::ChildProcess::Start(application, {"x"}, directory, &error), nullptr);
    EXPECT_NE(error, 0);
    EXPECT_TRUE(Runs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StartFailureWin32Test,
    ::testing::Values(
        FailureCase{"PathNamingNoFile", [](const test::TempDir& d) { return std::pair(d / "missing.exe", d.path()); }},
        FailureCase{"NotAProgram",
                    [](const test::TempDir& d) {
                        test::WriteFile(d / "engine.exe", "echo not a program\r\n");
                        return std::pair(d / "engine.exe", d.path());
                    }},
        FailureCase{"Folder", [](const test::TempDir& d) { return std::pair(d.path(), d.path()); }},
        FailureCase{"MissingWorkingDirectory",
                    [](const test::TempDir& d) { return std::pair(test::FakeProgram(), d / "gone"); }},
        FailureCase{"EmptyApplication", [](const test::TempDir& d) { return std::pair(std::string(), d.path()); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

class ExitStatusWin32Test : public ProcessWin32Test, public ::testing::WithParamInterface<int> {};

TEST_P(ExitStatusWin32Test, WaitGivesTheStatusOnceTheChildHasEnded) {
    const test::ScopedEnv status("CVF_FAKE_EXIT", std::to_string(GetParam()));
    // The status exists only after the exit, which comes after the release.
    const std::string release = dir / "release";
    const test::ScopedEnv hold("CVF_FAKE_HOLD", release);
    auto child = os::ChildProcess::Start(test::FakeProgram(), {}, dir.path());
    ASSERT_NE(child, nullptr);
    const bool held = test::WaitUntil([&] { return Runs().size() == 1; });
    const bool endedWhileHeld = ::WaitForSingleObject(reinterpret_cast<HANDLE>(child->Handle()), 0) == WAIT_OBJECT_0;
    test::WriteFile(release, "");
    EXPECT_TRUE(held);
    EXPECT_FALSE(endedWhileHeld);
    EXPECT_EQ(child->Wait(), GetParam());
    EXPECT_TRUE(child->HasEnded());
    EXPECT_EQ(Runs().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ExitStatusWin32Test, ::testing::Values(0, 3, 255), test::PrintedName{"Status"});

// What the window layer waits on: the process handle, signalled when the
// child ends, and usable with MsgWaitForMultipleObjects beside the queue.
TEST_F(ProcessWin32Test, HandleIsSignalledWhenTheChildEnds) {
    // Held until it is killed: its release never comes.
    const test::ScopedEnv hold("CVF_FAKE_HOLD", dir / "never released");
    auto child = os::ChildProcess::Start(test::FakeProgram(), {}, dir.path());
    ASSERT_NE(child, nullptr);
    const HANDLE handle = reinterpret_cast<HANDLE>(child->Handle());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(::WaitForSingleObject(handle, 0), WAIT_TIMEOUT);
    EXPECT_EQ(::MsgWaitForMultipleObjects(1, &handle, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
    ASSERT_TRUE(::TerminateProcess(handle, 9));
    EXPECT_EQ(::MsgWaitForMultipleObjects(1, &handle, FALSE, 60000, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(child->Wait(), 9);
    EXPECT_TRUE(child->HasEnded());
}

// The object never kills its child: one that outlives it runs to its end.
TEST_F(ProcessWin32Test, ChildOutlivesTheObject) {
    const std::string release = dir / "release";
    const std::string done = dir / "done";
    const test::ScopedEnv hold("CVF_FAKE_HOLD", release);
    const test::ScopedEnv mark("CVF_FAKE_DONE", done);
    {
        auto child = os::ChildProcess::Start(test::FakeProgram(), {}, dir.path());
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(test::WaitUntil([&] { return Runs().size() == 1; }));
    }
    // Gone with its object, the child would never get to its end.
    test::WriteFile(release, "");
    EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(done); })) << "the child did not run to its end";
}

} // namespace

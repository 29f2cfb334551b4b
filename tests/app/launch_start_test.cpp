// A launch on POSIX: the engine started through the launch rules in its own
// folder, by an absolute path or a bare name.
#include "app/launch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "os/path.h"
#include "os/process.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The launch rules (launch_test.cpp) drive a real start: the engine, its folder and the generated
// path agree, so the child finds the file whether the path is absolute or ".".
class LaunchStartTest : public ::testing::TestWithParam<bool> {};

TEST_P(LaunchStartTest, EngineGetsTheResponseFileInItsOwnFolder) {
    const bool byBareName = GetParam();
    const test::TempDir root("launch");
    const std::string folder = root / "my games";
    fs::create_directories(folder);
    fs::copy_file(CVF_FAKEPROG, folder + "/engine");
    fs::permissions(folder + "/engine", fs::perms(0755));
    const std::string log = root / "fake.log";
    const char* oldLog = std::getenv("CVF_FAKE_LOG");
    const std::string restoreLog = oldLog ? oldLog : "";
    ::setenv("CVF_FAKE_LOG", log.c_str(), 1);
    const fs::path before = fs::current_path();
    fs::current_path(folder);

    const std::string exe = byBareName ? "engine" : folder + "/engine";
    const char sep = os::PathSeparator();
    const std::string directory = launch::WorkingDirectory(exe, sep);
    const std::string rsp = os::ShortPath(launch::GeneratedResponsePath(directory, sep));
    test::WriteFile(rsp, "-skill 4\n-file \"a b.wad\"\n");
    int error = -1;
    auto child = os::ChildProcess::Start(exe, launch::EngineArguments(rsp), directory, &error);
    if (child)
        child->Wait();
    fs::current_path(before);
    if (oldLog)
        ::setenv("CVF_FAKE_LOG", restoreLog.c_str(), 1);
    else
        ::unsetenv("CVF_FAKE_LOG");

    ASSERT_NE(child, nullptr) << "error " << error;
    const auto runs = test::ReadFakeLog(log);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{exe, "@" + rsp}));
    EXPECT_EQ(runs[0].cwd, fs::canonical(folder).string());
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-skill 4\n-file \"a b.wad\"\n");
}

INSTANTIATE_TEST_SUITE_P(EnginePath, LaunchStartTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BareName" : "Absolute");
                         });

} // namespace

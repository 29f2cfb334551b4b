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

struct LaunchCase {
    const char* exePath;
    char separator;
    const char* directory;
    const char* responsePath;
    const char* commandLine; // with the generated path as its own short form
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << "\"" << c.exePath << "\" with '" << c.separator << "'"; }

class LaunchPathsTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchPathsTest, DirectoryResponseFileAndCommandLine) {
    const LaunchCase& c = GetParam();
    const std::string directory = launch::WorkingDirectory(c.exePath, c.separator);
    EXPECT_EQ(directory, c.directory);
    const std::string responsePath = launch::GeneratedResponsePath(directory, c.separator);
    EXPECT_EQ(responsePath, c.responsePath);
    EXPECT_EQ(os::CommandLineText(c.exePath, launch::EngineArguments(responsePath)), c.commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    Backslash, LaunchPathsTest,
    ::testing::Values(LaunchCase{"C:\\Games\\engine.exe", '\\', "C:\\Games", "C:\\Games\\temp.rsp",
                                 "C:\\Games\\engine.exe @C:\\Games\\temp.rsp"},
                      LaunchCase{"engine.exe", '\\', ".", ".\\temp.rsp", "engine.exe @.\\temp.rsp"},
                      LaunchCase{"\\engine.exe", '\\', ".", ".\\temp.rsp", "\\engine.exe @.\\temp.rsp"},
                      LaunchCase{"C:\\engine.exe", '\\', "C:", "C:\\temp.rsp", "C:\\engine.exe @C:\\temp.rsp"},
                      LaunchCase{"C:/Games/engine.exe", '\\', ".", ".\\temp.rsp", "C:/Games/engine.exe @.\\temp.rsp"},
                      // Blanks are not quoted at the head of the line.
                      LaunchCase{"C:\\My Games\\engine.exe", '\\', "C:\\My Games", "C:\\My Games\\temp.rsp",
                                 "C:\\My Games\\engine.exe @C:\\My Games\\temp.rsp"},
                      // Any text counts as a name, blanks alone too.
                      LaunchCase{" ", '\\', ".", ".\\temp.rsp", "  @.\\temp.rsp"}));

INSTANTIATE_TEST_SUITE_P(
    Slash, LaunchPathsTest,
    ::testing::Values(LaunchCase{"/usr/games/engine", '/', "/usr/games", "/usr/games/temp.rsp",
                                 "/usr/games/engine @/usr/games/temp.rsp"},
                      LaunchCase{"engine", '/', ".", "./temp.rsp", "engine @./temp.rsp"},
                      LaunchCase{"/engine", '/', ".", "./temp.rsp", "/engine @./temp.rsp"},
                      LaunchCase{"bin/engine", '/', "bin", "bin/temp.rsp", "bin/engine @bin/temp.rsp"},
                      LaunchCase{"C:\\Games\\engine.exe", '/', ".", "./temp.rsp", "C:\\Games\\engine.exe @./temp.rsp"},
                      LaunchCase{"/opt/my games/engine", '/', "/opt/my games", "/opt/my games/temp.rsp",
                                 "/opt/my games/engine @/opt/my games/temp.rsp"}));

struct ArgumentsCase {
    const char* responsePath;
    const char* argument;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << "\"" << c.responsePath << "\""; }

class EngineArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(EngineArgumentsTest, OneArgumentAtSignAndPath) {
    EXPECT_EQ(launch::EngineArguments(GetParam().responsePath), std::vector<std::string>{GetParam().argument});
}

INSTANTIATE_TEST_SUITE_P(Paths, EngineArgumentsTest,
                         ::testing::Values(ArgumentsCase{"/usr/games/temp.rsp", "@/usr/games/temp.rsp"},
                                           ArgumentsCase{"/opt/my games/my opts.rsp", "@/opt/my games/my opts.rsp"},
                                           ArgumentsCase{"\"quoted.rsp\"", "@\"quoted.rsp\""}, ArgumentsCase{"", "@"}));

// The pieces above drive a real start: the engine, its folder and the generated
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

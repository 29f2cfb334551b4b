// A batch file as the program CreateProcessA starts: Windows runs it with
// cmd.exe and hands it the arguments, so a two-line .bat can wrap a node
// builder whose command line differs from "program input output".
#include "os/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_log.h"
#include "support/fake_run.h"
#include "support/temp_dir.h"
#include "support/win32_helpers.h"

namespace {

TEST(BatchWrapperWin32, ABatFileRunsItsProgramWithTheArgumentsReordered) {
    const test::TempDir dir("bat");
    const test::ScopedEnv log("CVF_FAKE_LOG", dir / "fake.log");
    const std::string builder = dir / "zdbsp.exe";
    std::filesystem::copy_file(test::FakeProgram(), builder);
    const std::string wrapper = dir / "bsp.bat";
    test::WriteFile(wrapper, "@echo off\r\n\"%~dp0zdbsp.exe\" -o %2 %1\r\n");

    const test::FakeRun run =
        test::RunToEnd(wrapper, {"C:\\LEVELS\\IN.WAD", "C:\\LEVELS\\OUT.WAD"}, dir.path(), dir / "fake.log");
    ASSERT_EQ(run.argv.size(), 4u);
    EXPECT_EQ(run.argv[1], "-o");
    EXPECT_EQ(run.argv[2], "C:\\LEVELS\\OUT.WAD");
    EXPECT_EQ(run.argv[3], "C:\\LEVELS\\IN.WAD");
}

} // namespace

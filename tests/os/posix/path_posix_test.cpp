// The POSIX side of the path calls: no short names, stat and unlink.
#include "os/path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(PathTest, PlatformSeparatorFindsTheRealFolder) {
    const std::string program = CVF_FAKEPROG;
    EXPECT_EQ(os::DirectoryOf(program, os::PathSeparator()), std::filesystem::path(program).parent_path().string());
}

TEST(PathTest, ShortPathIsThePathItselfWhetherOrNotItExists) {
    test::TempDir dir("path");
    const std::string existing = dir / "my file.rsp";
    test::WriteFile(existing, "-fast\n");
    for (const std::string& path : {existing, dir / "missing.rsp", std::string("relative/x y.wad"), std::string()})
        EXPECT_EQ(os::ShortPath(path), path);
}

TEST(PathTest, FileExistsForFilesAndFoldersOnly) {
    test::TempDir dir("path");
    const std::string file = dir / "engine";
    test::WriteFile(file, "");
    EXPECT_TRUE(os::FileExists(file));
    EXPECT_TRUE(os::FileExists(dir.path()));
    EXPECT_FALSE(os::FileExists(dir / "missing"));
    EXPECT_FALSE(os::FileExists(file + "/below")); // through a regular file
    EXPECT_FALSE(os::FileExists(""));
}

TEST(PathTest, RemoveFileRemovesAFile) {
    test::TempDir dir("path");
    const std::string file = dir / "temp.rsp";
    test::WriteFile(file, "-fast\n");
    EXPECT_TRUE(os::RemoveFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(os::RemoveFile(file));
}

TEST(PathTest, RemoveFileRefusesWhatIsNoFile) {
    test::TempDir dir("path");
    const std::string folder = dir / "temp.rsp";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(os::RemoveFile(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(os::RemoveFile(dir / "missing"));
    const std::string file = dir / "file";
    test::WriteFile(file, "x");
    EXPECT_FALSE(os::RemoveFile(file + "/below"));
    EXPECT_FALSE(os::RemoveFile(""));
}

// A temp.rsp that is a link (to /dev/full in the launch tests) must lose the
// link, never what it points at.
TEST(PathTest, RemoveFileOfALinkLeavesItsTarget) {
    test::TempDir dir("path");
    const std::string target = dir / "target";
    const std::string link = dir / "temp.rsp";
    test::WriteFile(target, "keep");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_TRUE(os::RemoveFile(link));
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::ReadFile(target), "keep");
}

} // namespace

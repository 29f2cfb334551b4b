// The POSIX side of the path calls: no short names, stat and unlink.
#include "os/path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>

#include "base/folder.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace {

TEST(PathTest, PlatformSeparatorFindsTheRealFolder) {
    const std::string program = CVF_FAKEPROG;
    EXPECT_EQ(TextBeforeLastSeparatorOrDot(program, os::PathSeparator()),
              std::filesystem::path(program).parent_path().string());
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

// The write goes to a new name and is renamed into place: a link at the name
// is replaced, not followed, and the identity tells this write's file from
// any other later put there.
TEST(PathTest, WriteNewFileReplacesALinkAndRemoveFileIfKnowsItsOwn) {
    test::TempDir dir("path");
    const std::string target = dir / "notes";
    const std::string file = dir / "temp.rsp";
    test::WriteFile(target, "keep");
    ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
    os::WrittenFile first, second;
    ASSERT_EQ(os::WriteNewFile(file, "-fast\n", &first), os::WriteResult::Written);
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(test::ReadFile(file), "-fast\n");
    EXPECT_EQ(test::ReadFile(target), "keep");
    ASSERT_EQ(os::WriteNewFile(file, "-nomonsters\n", &second), os::WriteResult::Written);
    EXPECT_NE(first.Identity(), second.Identity());
    EXPECT_FALSE(os::RemoveFileIf(file, first)) << "replaced since";
    EXPECT_TRUE(os::RemoveFileIf(file, second));
    EXPECT_FALSE(os::RemoveFileIf(file, second)) << "nothing there";
    // A link to the file is not the file.
    ASSERT_EQ(os::WriteNewFile(target, "again", &first), os::WriteResult::Written);
    ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
    EXPECT_FALSE(os::RemoveFileIf(file, first));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "nothing left beside";
}

// As a user without privileges: a folder the user may not write refuses the
// new file (the launch then tries the run folder), and nothing is left
// there. Root drops to nobody in a folder of root's; any other user meets
// the same refusal in a folder whose write permission is gone, as in
// /usr/games.
TEST(PathTest, WriteNewFileInAFolderNotTheUsersIsNotPermitted) {
    if (const std::string why = test::CannotDropPrivileges(); !why.empty())
        GTEST_SKIP() << why;
    namespace fs = std::filesystem;
    test::TempDir dir("path");
    test::WriteFile(dir / "temp.rsp", "kept");
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path(), ::geteuid() == 0 ? readable | fs::perms::owner_write : readable);
    const auto result = test::RunUnprivileged(
        [&] { return std::to_string(static_cast<int>(os::WriteNewFile(dir / "temp.rsp", "-fast\n"))); });
    const auto left = std::distance(fs::directory_iterator(dir.path()), {});
    fs::permissions(dir.path(), fs::perms::owner_all); // so that the folder can go
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::to_string(static_cast<int>(os::WriteResult::NotPermitted)));
    EXPECT_EQ(test::ReadFile(dir / "temp.rsp"), "kept");
    EXPECT_EQ(left, 1);
}

// What a write to temp.rsp clears away beside it first: only old files of the
// new files' own form. A link of that name is not followed (its target stays
// whole) and not removed, nor is a folder; a fresh file may be another
// copy's write in progress; a name of another form is not one of ours.
TEST(PathTest, AWriteRemovesOnlyStaleNewFilesOfItsName) {
    namespace fs = std::filesystem;
    test::TempDir dir("stale");
    const fs::path folder = dir.path();
    const std::string target = dir / "elsewhere";
    test::WriteFile(target, "keep");
    struct Entry {
        const char* name;
        bool old;
        bool removed;
    };
    const Entry entries[] = {
        {"temp.rsp.new-abcd0123", true, true},   {"temp.rsp.new-abcd0124", false, false},
        {"temp.rsp.new-ABCD0123", true, false},  {"temp.rsp.new-abcd012", true, false},
        {"other.rsp.new-abcd0123", true, false}, {"temp.rsp.tmp-abcd0123", true, false},
    };
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const Entry& e : entries) {
        test::WriteFile(folder / e.name, "-fast\n");
        if (e.old)
            fs::last_write_time(folder / e.name, dayAgo);
    }
    const fs::path link = folder / "temp.rsp.new-link0000";
    fs::create_symlink(target, link);
    const fs::path subfolder = folder / "temp.rsp.new-folder00";
    fs::create_directory(subfolder);
    fs::last_write_time(subfolder, dayAgo);

    ASSERT_EQ(os::WriteNewFile(dir / "temp.rsp", "-skill 4\n"), os::WriteResult::Written);
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(folder / e.name), !e.removed) << e.name;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadFile(target), "keep");
    EXPECT_TRUE(fs::is_directory(subfolder));
    EXPECT_EQ(test::ReadFile(dir / "temp.rsp"), "-skill 4\n");
}

} // namespace

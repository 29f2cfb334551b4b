// The Windows side of the path calls: GetShortPathNameW, file existence
// and removal, on real files of the Wine prefix's drive.
#include "os/path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "base/folder.h"
#include "support/temp_dir.h"
#include "support/win32_helpers.h"

namespace {

TEST(PathWin32Test, SeparatorIsTheBackslash) {
    EXPECT_EQ(os::PathSeparator(), '\\');
    const std::string program = test::FakeProgram();
    EXPECT_EQ(TextBeforeLastSeparatorOrDot(program, os::PathSeparator()),
              std::filesystem::path(program).parent_path().string());
}

// The engine is handed the short form: no blank may survive in it, and it
// must name the very file the long form names.
TEST(PathWin32Test, ShortPathOfAFileInFoldersWithBlanksHasNoBlanks) {
    const test::TempDir dir("short");
    const std::string folder = dir / "My Games Folder";
    std::filesystem::create_directories(folder + "\\second level dir");
    const std::string file = folder + "\\second level dir\\temp.rsp";
    test::WriteFile(file, "-fast\n");

    const std::string shortPath = os::ShortPath(file);
    ASSERT_FALSE(shortPath.empty());
    EXPECT_EQ(shortPath.find(' '), std::string::npos) << shortPath;
    EXPECT_EQ(test::ReadFile(shortPath), "-fast\n");
    EXPECT_EQ(test::LongPath(shortPath), test::LongPath(file));
    // A name that is already short stays as it is.
    EXPECT_EQ(shortPath.substr(shortPath.rfind('\\')), "\\temp.rsp");
}

TEST(PathWin32Test, ShortPathOfAFolderWithABlank) {
    const test::TempDir dir("short");
    const std::string folder = dir / "my games";
    std::filesystem::create_directory(folder);
    const std::string shortPath = os::ShortPath(folder);
    ASSERT_FALSE(shortPath.empty());
    EXPECT_EQ(shortPath.find(' '), std::string::npos) << shortPath;
    EXPECT_EQ(test::LongPath(shortPath), test::LongPath(folder));
}

// The call's result is not looked at: a path that names nothing comes back
// empty, and the engine's command line then ends in " @".
TEST(PathWin32Test, ShortPathOfWhatDoesNotExistIsEmpty) {
    const test::TempDir dir("short");
    EXPECT_EQ(os::ShortPath(dir / "missing.rsp"), "");
    EXPECT_EQ(os::ShortPath(dir / "no such dir\\temp.rsp"), "");
    EXPECT_EQ(os::ShortPath(""), "");
}

TEST(PathWin32Test, FileExistsForFilesAndFoldersOnly) {
    const test::TempDir dir("exists");
    const std::string file = dir / "engine.exe";
    test::WriteFile(file, "");
    EXPECT_TRUE(os::FileExists(file));
    EXPECT_TRUE(os::FileExists(dir.path()));
    EXPECT_FALSE(os::FileExists(dir / "missing"));
    EXPECT_FALSE(os::FileExists(file + "\\below"));
    EXPECT_FALSE(os::FileExists(""));
    // Through its short form too, as SLIGE's output is tested.
    const std::string spaced = dir / "cv slige.wad";
    test::WriteFile(spaced, "PWAD");
    EXPECT_TRUE(os::FileExists(os::ShortPath(spaced)));
}

TEST(PathWin32Test, RemoveFileRemovesAFileByEitherName) {
    const test::TempDir dir("remove");
    const std::string file = dir / "temp.rsp";
    test::WriteFile(file, "-fast\n");
    EXPECT_TRUE(os::RemoveFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(os::RemoveFile(file));

    // The launch removes the generated file by the short path it handed on.
    const std::string folder = dir / "my games";
    std::filesystem::create_directory(folder);
    const std::string spaced = folder + "\\temp.rsp";
    test::WriteFile(spaced, "-fast\n");
    EXPECT_TRUE(os::RemoveFile(os::ShortPath(spaced)));
    EXPECT_FALSE(std::filesystem::exists(spaced));
}

TEST(PathWin32Test, RemoveFileRefusesWhatIsNoFile) {
    const test::TempDir dir("remove");
    const std::string folder = dir / "temp.rsp";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(os::RemoveFile(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(os::RemoveFile(dir / "missing"));
    EXPECT_FALSE(os::RemoveFile(""));
}

} // namespace

namespace {

// The engine starts in its own folder, so a relative response file is handed
// on absolute, against the front end's current folder.
TEST(PathWin32Test, AbsolutePathCompletesRelativePathsOnly) {
    const test::TempDir dir("abs");
    const test::ScopedCurrentDirectory cd(dir.path());
    const std::string here = test::CurrentDirectory();
    EXPECT_EQ(os::AbsolutePath("temp.rsp"), here + "\\temp.rsp");
    EXPECT_EQ(os::AbsolutePath(".\\temp.rsp"), here + "\\temp.rsp");
    EXPECT_EQ(os::AbsolutePath("games dir\\temp.rsp"), here + "\\games dir\\temp.rsp");
    // A root-relative path takes the current drive.
    EXPECT_EQ(os::AbsolutePath("\\temp.rsp"), here.substr(0, 2) + "\\temp.rsp");
    for (const std::string& absolute : {std::string("C:\\Games\\temp.rsp"), std::string("\\\\server\\share\\t.rsp")})
        EXPECT_EQ(os::AbsolutePath(absolute), absolute);
}

TEST(PathWin32Test, WriteNewFileWritesTextLinesEndingInCrLf) {
    const test::TempDir dir("write");
    const std::string file = dir / "temp.rsp";
    test::WriteFile(file, "an older and longer text\n");
    EXPECT_EQ(os::WriteNewFile(file, "-skill 4\n-fast\n"), os::WriteResult::Written);
    EXPECT_EQ(test::ReadFile(file), "-skill 4\r\n-fast\r\n");
    EXPECT_EQ(os::WriteNewFile(file, ""), os::WriteResult::Written);
    EXPECT_EQ(test::ReadFile(file), "");
}

TEST(PathWin32Test, WriteNewFileFailsWhereNoFileCanBe) {
    const test::TempDir dir("write");
    const std::string folder = dir / "temp.rsp";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(os::WriteNewFile(folder, "-fast\n"), os::WriteResult::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(os::WriteNewFile(dir / "missing\\temp.rsp", "-fast\n"), os::WriteResult::Failed);
}

// The new text goes in under a new name: what stood there is replaced whole
// (the identity changes), and nothing of the write is left beside it.
TEST(PathWin32Test, WriteNewFileReplacesTheFileThereAndRemoveFileIfKnowsItsOwn) {
    const test::TempDir dir("replace");
    const std::string file = dir / "temp.rsp";
    os::WrittenFile first, second;
    ASSERT_EQ(os::WriteNewFile(file, "-fast\n", &first), os::WriteResult::Written);
    ASSERT_EQ(os::WriteNewFile(file, "-nomonsters\n", &second), os::WriteResult::Written);
    EXPECT_EQ(test::ReadFile(file), "-nomonsters\r\n");
    EXPECT_NE(first.Identity(), second.Identity());
    EXPECT_FALSE(os::RemoveFileIf(file, first)) << "no longer the file written first";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(os::RemoveFileIf(file, second));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(os::RemoveFileIf(file, second)) << "nothing there";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The second place for the response file, when the engine's folder is
// refused: made under the user's local application data on first use.
TEST(PathWin32Test, UserRunFolderIsMadeUnderLocalAppData) {
    const test::TempDir dir("appdata");
    const std::string local = dir / "Local Data";
    std::filesystem::create_directory(local);
    {
        const test::ScopedEnv env("LOCALAPPDATA", local);
        EXPECT_EQ(os::UserRunFolder(), local + "\\cvfrontend");
        EXPECT_TRUE(std::filesystem::is_directory(local + "\\cvfrontend"));
        EXPECT_EQ(os::UserRunFolder(), local + "\\cvfrontend") << "the second call finds it";
    }
    {
        const test::ScopedEnv env("LOCALAPPDATA", local + "\\");
        EXPECT_EQ(os::UserRunFolder(), local + "\\cvfrontend");
    }
}

TEST(PathWin32Test, UserRunFolderIsEmptyWhenItCannotBeMade) {
    const test::TempDir dir("appdata");
    test::WriteFile(dir / "plain", "x");
    std::filesystem::create_directory(dir / "holder");
    test::WriteFile(dir / "holder\\cvfrontend", "a file, not a folder");
    for (const std::string& local : {dir / "missing", dir / "plain", dir / "holder", std::string("relative\\data")}) {
        const test::ScopedEnv env("LOCALAPPDATA", local);
        EXPECT_EQ(os::UserRunFolder(), "") << local;
    }
    const test::ScopedEnv env("LOCALAPPDATA", "");
    EXPECT_EQ(os::UserRunFolder(), "") << "no variable";
}

} // namespace

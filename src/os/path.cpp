/*
 * Names the temporary files that stand beside a target path, clears away old ones, and picks the
 * folder a run's files go to. NewFileName and RemoveStaleNewFiles share the mark and the letter
 * count, so a name the first makes passes the second's test. Directory errors come back as error
 * codes and end in a fallback or a skipped entry.
 */
#include "os/path.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "os/file_state.h"
#include "os/fs_path.h"

namespace os {

namespace {
constexpr std::string_view kNewFileMark = ".new-";
constexpr std::size_t kNewFileLetters = 8;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Must accept every character of kLetters, or leftovers would stay; a template because native
// names are wchar_t on Windows.
template <class Unit> bool IsNewFileLetter(Unit c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
} // namespace

std::string CurrentDirectory() {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec)
        return ".";
    // UTF-8 on Windows, where string() would cut the path to the ANSI code
    // page; the bytes as they are on POSIX.
    const std::u8string text = current.u8string();
    return std::string(text.begin(), text.end());
}

std::string NewFileName(const std::string& path) {
    static std::random_device seed;
    std::string name = path + std::string(kNewFileMark);
    for (std::size_t i = 0; i < kNewFileLetters; ++i)
        name += kLetters[seed() % (sizeof kLetters - 1)];
    return name;
}

void RemoveStaleNewFiles(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = FileSystemPath(path);
    // Compared in the platform's own form, so no name is converted.
    const fs::path file = target.filename();
    const fs::path mark{std::string(kNewFileMark)};
    fs::path::string_type stem = file.native();
    stem += mark.native();
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const auto now = fs::file_time_type::clock::now();
    const auto stale = std::chrono::minutes(kStaleNewFileMinutes);
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path::string_type name = it->path().filename().native();
        // For "a.txt" the stem "a.txt.new-" has 10 characters, so only names of 18 go on.
        if (name.size() != stem.size() + kNewFileLetters || name.compare(0, stem.size(), stem) != 0)
            continue;
        bool letters = true;
        for (std::size_t i = stem.size(); i < name.size(); ++i)
            letters = letters && IsNewFileLetter(name[i]);
        // Only a file: a link of that name is not followed, a folder stays.
        std::error_code kind;
        if (!letters || !fs::is_regular_file(fs::symlink_status(it->path(), kind)))
            continue;
        std::error_code age;
        const auto written = fs::last_write_time(it->path(), age);
        // A file whose time cannot be read, or lies in the future (a negative age), is kept.
        if (!age && now - written > stale)
            leftovers.push_back(it->path());
    }
    // Removed after the walk, so that the folder does not change under the iterator.
    for (const fs::path& leftover : leftovers)
        fs::remove(leftover, ec);
}

std::string FolderOrUserRunFolder(const std::string& folder) {
    if (!FolderWriteRefused(folder))
        return folder;
    return UserRunFolder();
}

} // namespace os

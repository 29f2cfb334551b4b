/*
 * Supplies the POSIX side of path lookup, file replacement and folder creation. WriteNewFile
 * builds the text under a unique temporary name and renames it into place; it can leave the open
 * descriptor and the file's device and inode in a WrittenFile, which RemoveFileIf later uses to
 * delete that same file and no other. UserRunFolder picks a per-user base from the environment,
 * has MakeFolders create the folder and then checks who controls it. The helpers in os::posix also
 * serve the hive's lock and saves, whose callers read errno after a failure.
 */
#include "os/path.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "os/flatpak.h"
#include "os/fs_path.h"
#include "os/posix/files.h"

namespace os {

namespace {

// An absolute folder from the environment, or nothing.
std::string AbsoluteFromEnv(const char* name) {
    // A relative value counts as unset, since it would name a different folder after each change
    // of working directory.
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

} // namespace

// An empty HOME counts as unset. The result is empty when the password entry gives no folder
// either, so callers must test for that.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return std::string();
}

char PathSeparator() { return '/'; }

std::string ShortPath(const std::string& path) { return path; }

std::string ProgramFile(std::string_view typed) { return std::string(typed); }

// Links are followed: a folder counts as existing, a dangling link does not.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// Only leading "./" pairs are dropped: with /home/u as working folder, "././a/../b" gives
// "/home/u/a/../b".
std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    std::string_view rest(path);
    while (rest.substr(0, 2) == "./")
        rest.remove_prefix(2);
    std::string cwd(4096, '\0');
    while (!::getcwd(cwd.data(), cwd.size())) {
        if (errno != ERANGE)
            return path;
        cwd.resize(cwd.size() * 2);
    }
    // Cuts the NUL padding first, so that back() sees the path's last character; "/" already ends
    // in a slash and gets no second one.
    cwd.resize(cwd.find('\0'));
    if (cwd.back() != '/')
        cwd += '/';
    return cwd + std::string(rest);
}

std::filesystem::path FileSystemPath(const std::string& path) { return std::filesystem::path(path); }

WrittenFile::~WrittenFile() { Close(); }

void WrittenFile::Close() {
    if (m_handle != kNone)
        ::close(static_cast<int>(m_handle));
    m_handle = kNone;
    m_known = false;
}

WriteResult WriteNewFile(const std::string& path, std::string_view text, WrittenFile* written) {
    RemoveStaleNewFiles(path);
    // O_EXCL takes no link and no FIFO for the new name: only a file this
    // call creates is written.
    std::string temporary;
    const int fd = posix::CreateUnique(path + ".new-", 8, temporary);
    const int error = fd < 0 ? errno : 0;
    if (fd < 0)
        return (error == EACCES || error == EPERM || error == EROFS) ? WriteResult::NotPermitted : WriteResult::Failed;
    struct stat st {};
    // Synced before the rename, so the final name never replaces an old file with text not yet
    // flushed. The rename keeps the inode, so the identity taken here holds for the final name.
    const bool whole = posix::WriteAll(fd, text) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    // rename replaces the name only: a link, FIFO or device there is never
    // opened, and a folder there makes it fail.
    if (!whole || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        ::close(fd);
        return WriteResult::Failed;
    }
    if (!written) {
        ::close(fd);
        return WriteResult::Written;
    }
    // Releases the descriptor of an earlier write, which the assignment below would otherwise
    // leak.
    written->Close();
    written->m_handle = fd;
    written->m_identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    written->m_known = true;
    return WriteResult::Written;
}

// Uses lstat, so a link put at the path never matches, even one that points to the written file.
// The record is closed whatever the outcome, so a second call removes nothing.
bool RemoveFileIf(const std::string& path, WrittenFile& written) {
    struct stat st {};
    const bool same = written.Known() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                      FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} ==
                          written.Identity();
    const bool removed = same && ::unlink(path.c_str()) == 0;
    // Held open until now, so the number compared was still the written file's.
    written.Close();
    return removed;
}

std::string UserRunFolder() {
    std::string base = AbsoluteFromEnv("XDG_RUNTIME_DIR");
    if (base.empty()) {
        base = AbsoluteFromEnv("XDG_CACHE_HOME");
        if (base.empty()) {
            const std::string home = HomeFolder();
            if (home.empty())
                return std::string();
            base = home + "/.cache";
        }
    }
    const std::string folder = base + "/cvfrontend";
    if (!posix::MakeFolders(folder))
        return std::string();
    // A folder found there, rather than made, is used only when it is this
    // user's and no one else may write it: with a shared XDG_RUNTIME_DIR,
    // another user's folder would let them replace the engine's options.
    struct stat link {};
    struct stat st {};
    // Both the link and the folder it leads to must belong to the user. Mode 0755 passes, 0775
    // fails on the group's write bit.
    const bool own = ::lstat(folder.c_str(), &link) == 0 && (!S_ISLNK(link.st_mode) || link.st_uid == ::geteuid()) &&
                     ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                     (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    if (!own) {
        std::fprintf(stderr, "cvfrontend: the folder %s is not used: it is another user's or others may write it\n",
                     folder.c_str());
        std::fflush(stderr);
        return std::string();
    }
    return folder;
}

} // namespace os

namespace os::posix {

// Recurses up to the nearest existing parent, then creates downwards: with only /a present, /a/b/c
// makes /a/b first. EEXIST is accepted because another process may create the folder after the
// stat.
bool MakeFolders(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

int CreateUnique(const std::string& stem, std::size_t length, std::string& made) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        // sizeof counts the closing NUL, so the remainder is taken by 36, not 37.
        for (std::size_t i = 0; i < length; ++i)
            name += letters[seed() % (sizeof letters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            made = std::move(name);
            return fd;
        }
        // Only a name collision is worth another try; other errors go to the caller in errno, with
        // `made` untouched.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// A write may take only part: if 4 of 10 bytes go out, the loop continues with the other 6. A
// return of 0 counts as failure, or the loop might never end.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace os::posix

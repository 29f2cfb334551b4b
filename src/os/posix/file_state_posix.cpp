#include "os/file_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace os {

namespace {
std::int64_t Ticks(const struct timespec& at) { return static_cast<std::int64_t>(at.tv_sec) * 1000000000 + at.tv_nsec; }
} // namespace

FileState StateOf(const std::string& path) {
    FileState id;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return id;
    id.exists = true;
    id.regular = S_ISREG(st.st_mode);
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::uint64_t>(st.st_size);
    id.modified = Ticks(st.st_mtim);
    // A rewrite in place within one tick of the clock keeps the modification
    // time and the size; the status change time still moves on.
    id.changed = Ticks(st.st_ctim);
    return id;
}

bool FolderWriteRefused(const std::string& folder) {
    // Only a folder can refuse: making a file under anything else fails on
    // its own, with its own message.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

} // namespace os

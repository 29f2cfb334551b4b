#include "os/posix/hive_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/folder.h"
#include "os/posix/files.h"
#include "os/posix/hive.h"

namespace os::posix {

namespace {

constexpr const char* kFolderName = "cvfrontend";
constexpr const char* kFileName = "registry.reg";
constexpr std::string_view kTempSuffix = ".tmp-";
constexpr std::size_t kTempRandomLength = 6;

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.config";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return std::string(pw->pw_dir) + "/.config";
    return "/.config";
}

bool SyncFolder(const std::string& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::fsync(fd.Get()) == 0;
}

// The folder the settings file is in; "." for a bare name.
std::string FolderOfFile(const std::string& path) {
    std::string folder = FolderOf(path, '/');
    return folder.empty() ? std::string(".") : folder;
}

// A link is followed only when it is this user's or root's, as the kernel's
// protected links have it: one that another user made (root started with
// that user's HOME) could point anywhere root may write.
bool Trusted(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

std::string LockPath() { return HiveFolderPath() + "/" + kFileName + ".lock"; }

// The file a save replaces: the hive path with its symbolic links followed,
// so that a settings file kept elsewhere (a dotfiles repository) gets the
// values and the link stays. A link that points nowhere yet names the file to
// make. Gives the path itself when the chain cannot be followed; `foreign`
// is set when a link on the way is another user's (and is not followed).
std::string SaveTarget(const std::string& path, bool* foreign = nullptr) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        if (!Trusted(st)) {
            if (foreign)
                *foreign = true;
            return path;
        }
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const auto slash = current.rfind('/');
            target = (slash == std::string::npos ? std::string(".") : current.substr(0, slash)) + "/" + target;
        }
        current = std::move(target);
    }
    return path;
}

FileStamp StampFrom(const struct stat& st) {
    constexpr std::int64_t kBillion = 1000000000;
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), st.st_mtim.tv_sec * kBillion + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * kBillion + st.st_ctim.tv_nsec};
}

} // namespace

UniqueFd::~UniqueFd() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool UniqueFd::Close() {
    const int fd = m_fd;
    m_fd = -1;
    return fd < 0 || ::close(fd) == 0;
}

HiveLock::HiveLock(bool wait) {
    const std::string folder = HiveFolderPath();
    if (!MakeFolders(folder)) {
        m_error = errno;
        return;
    }
    // A lock file that is a link is opened through it only when the link is
    // this user's or root's; another user's could make root create a file
    // anywhere.
    const std::string path = LockPath();
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd && errno == ELOOP) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && Trusted(link))
            fd = UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        else
            errno = EPERM;
    }
    if (!fd) {
        m_error = errno;
        return;
    }
    if (wait) {
        int rc;
        do {
            rc = ::flock(fd.Get(), LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            m_error = errno;
            return;
        }
    }
    m_fd = std::move(fd);
}

std::string HiveFolderPath() { return ConfigHome() + "/" + kFolderName; }

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return StampFrom(st);
}

ReadResult ReadInPieces(const std::string& path, const std::function<void(const PieceReader&)>& use, FileStamp* stamp) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return ReadResult::Failed;
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR; // the nearest reason: not a file to read
        return ReadResult::Failed;
    }
    if (stamp)
        *stamp = StampFrom(st);
    int error = 0;
    // Up to the end, including what was added while it was read.
    use([&](char* buffer, std::size_t room) -> std::size_t {
        while (error == 0) {
            const ssize_t n = ::read(fd.Get(), buffer, room);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                error = errno;
        }
        return 0;
    });
    if (error != 0) {
        errno = error;
        return ReadResult::Failed;
    }
    return ReadResult::Ok;
}

HiveFile HiveFileState() {
    struct stat st {};
    if (::lstat(LockPath().c_str(), &st) == 0 && S_ISLNK(st.st_mode) && !Trusted(st))
        return HiveFile::ForeignLink;
    bool foreign = false;
    SaveTarget(HiveFilePath(), &foreign);
    if (foreign)
        return HiveFile::ForeignLink;
    if (::stat(HiveFilePath().c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? HiveFile::Missing : HiveFile::Other;
    return S_ISREG(st.st_mode) ? HiveFile::Regular : HiveFile::Other;
}

bool SetAside(const std::string& hivePath) {
    const std::string path = SaveTarget(hivePath);
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const std::string stem = path + ".corrupt-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? stem : stem + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0)
            continue;
        if (::rename(path.c_str(), target.c_str()) != 0)
            return false;
        // Not checked: the file is out of the way whether or not the new
        // name reaches the disk; after a crash the broken file would be
        // found, and set aside, again.
        SyncFolder(FolderOfFile(path));
        return true;
    }
    errno = EEXIST;
    return false;
}

int ReadProblem() { return ::faccessat(AT_FDCWD, HiveFilePath().c_str(), R_OK, AT_EACCESS) == 0 ? 0 : errno; }

// Whether a save could replace the file: its folder takes new files, and the
// file, if there is one, may be written by this user and is not marked
// read-only (no write permission at all, which holds for root too).
// A folder still to be made counts as writable: making it decides.
int SaveTargetProblem() {
    const std::string target = SaveTarget(HiveFilePath());
    if (::faccessat(AT_FDCWD, FolderOfFile(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno == ENOENT ? 0 : errno;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// The temporary name is new (O_EXCL), so a file left by a save that was
// killed (whatever its process number) never stands in the way.
int ReplaceFile(const std::string& path, const std::function<bool(const TextSink&)>& write, bool durable) {
    const std::string target = SaveTarget(path);
    std::string temp;
    UniqueFd fd(CreateUnique(target + std::string(kTempSuffix), kTempRandomLength, temp));
    if (!fd)
        return errno;
    int error = 0;
    // A mode the person chose stays; a new file has the usual one already.
    struct stat old {};
    struct stat made {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        (::fstat(fd.Get(), &made) != 0 || (made.st_mode & 07777) != (old.st_mode & 07777)) &&
        ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
        error = errno;
    const TextSink sink = [&](std::string_view piece) { return WriteAll(fd.Get(), piece); };
    errno = 0;
    if (error == 0 && (!write(sink) || (durable && ::fsync(fd.Get()) != 0)))
        error = errno != 0 ? errno : EIO;
    if (!fd.Close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    // The new name is on disk only once the folder is.
    if (durable && !SyncFolder(FolderOfFile(target)))
        return errno != 0 ? errno : EIO;
    return 0;
}

void RemoveLeftovers(const std::string& path) {
    const std::string target = SaveTarget(path);
    const std::string folder = FolderOfFile(target);
    const std::string stem = target.substr(target.rfind('/') + 1) + std::string(kTempSuffix);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() == stem.size() + kTempRandomLength && name.substr(0, stem.size()) == stem)
            leftovers.emplace_back(name);
    }
    ::closedir(dir);
    // unlink removes a link itself, never what it points to.
    for (const auto& name : leftovers)
        ::unlink((folder + "/" + name).c_str());
}

} // namespace os::posix

std::string os::HiveFilePath() { return posix::HiveFolderPath() + "/" + posix::kFileName; }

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
constexpr std::size_t kTempRandomLength = 6; // mkstemp's XXXXXX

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
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

// The folder the settings file is in; "." for a bare name.
std::string FolderOfFile(const std::string& path) {
    std::string folder = FolderOf(path, '/');
    return folder.empty() ? std::string(".") : folder;
}

// The file a save replaces: the hive path with its symbolic links followed,
// so that a settings file kept elsewhere (a dotfiles repository) gets the
// values and the link stays. A link that points nowhere yet names the file to
// make. Gives the path itself when the chain cannot be followed.
std::string SaveTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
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

mode_t NewFileMode() {
    // umask cannot be read without setting it; saves run under a mutex.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

Descriptor::~Descriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Descriptor::Close() {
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
    Descriptor fd(::open((folder + "/" + kFileName + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        m_error = errno;
        return;
    }
    if (wait) {
        int rc;
        do {
            rc = ::flock(fd.get(), LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            m_error = errno;
            return;
        }
    }
    m_fd = std::move(fd);
}

std::string HiveFolderPath() { return ConfigHome() + "/" + kFolderName; }

ReadResult ReadWholeFile(const std::string& path, std::string& text) {
    text.clear();
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return ReadResult::Failed;
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR; // the nearest reason: not a file to read
        return ReadResult::Failed;
    }
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadResult::Failed;
        if (n == 0)
            return ReadResult::Ok;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

HiveFile HiveFileState() {
    struct stat st {};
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
        SyncFolder(FolderOfFile(path));
        return true;
    }
    errno = EEXIST;
    return false;
}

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

// The temporary name is made by mkstemp, so a file left by a save that was
// killed (whatever its process number) never stands in the way.
int ReplaceFile(const std::string& path, const std::string& text, bool durable) {
    const std::string target = SaveTarget(path);
    std::string temp = target + std::string(kTempSuffix) + std::string(kTempRandomLength, 'X');
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return errno;
    struct stat old {};
    // A mode the person chose stays; a new file gets the usual one.
    const bool kept = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    ::fchmod(fd.get(), kept ? (old.st_mode & 07777) : NewFileMode());
    int error = 0;
    if (!WriteAll(fd.get(), text) || (durable && ::fsync(fd.get()) != 0))
        error = errno != 0 ? errno : EIO;
    if (!fd.Close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    if (durable)
        SyncFolder(FolderOfFile(target));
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

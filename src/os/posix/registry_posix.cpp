// The registry calls over the hive file.
//
// The process keeps the file as it was last read (`base`) and every open
// handle keeps the changes it made, in order. What a query sees is the base
// with all open handles' changes replayed. Opening a key reads the file
// again, so another copy's saves become visible then. Closing a handle that
// changed something locks the hive, reads the file as it stands, applies only
// that handle's changes and replaces the file with a fully written, synced
// copy: readers see the old file or the new one, never a mix, and a save of
// another copy in between is kept except for what this handle set.
#include "os/registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/posix/files.h"
#include "os/posix/hive.h"

struct os::HKEY__ {
    struct Change {
        std::uint64_t order = 0;
        bool createKey = false; // else: set the value
        std::string name;
        DWORD type = REG_NONE;
        std::string data;
    };
    std::string path; // full path, e.g. HKEY_LOCAL_MACHINE\Software
    REGSAM access = 0;
    std::vector<Change> changes;
};

namespace os {

namespace {

constexpr const char* kFolderName = "cvfrontend";
constexpr const char* kFileName = "registry.reg";
constexpr const char* kRootName = "HKEY_LOCAL_MACHINE";
constexpr REGSAM kWritingRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x0020 /* create link */ | 0x10000 /* delete */ |
                                  0x40000 /* write DAC */ | 0x80000 /* write owner */;

// ---- The file -------------------------------------------------------------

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

std::string FolderPath() { return ConfigHome() + "/" + kFolderName; }

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The hive's advisory lock, held while the object lives. Without `wait` it
// only proves that the folder can be written: the lock file is made there.
class HiveLock {
public:
    explicit HiveLock(bool wait) {
        const std::string folder = FolderPath();
        if (!posix::MakeFolders(folder))
            return;
        Descriptor fd(::open((folder + "/" + kFileName + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        if (!fd.valid())
            return;
        if (wait) {
            int rc;
            do {
                rc = ::flock(fd.get(), LOCK_EX);
            } while (rc != 0 && errno == EINTR);
            if (rc != 0)
                return;
        }
        m_fd = std::move(fd);
    }
    bool ok() const { return m_fd.valid(); }

private:
    Descriptor m_fd; // closing it releases the lock
};

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& text) {
    text.clear();
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return ReadResult::Failed;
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

enum class HiveFile { Missing, Regular, Other };

// Other: something that is not a file stands where the hive belongs.
HiveFile HiveFileState() {
    struct stat st {};
    if (::stat(HiveFilePath().c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? HiveFile::Missing : HiveFile::Other;
    return S_ISREG(st.st_mode) ? HiveFile::Regular : HiveFile::Other;
}

bool SyncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

std::string SaveTarget(const std::string& path);
std::string FolderOf(const std::string& path);

// Moves a file that breaks the grammar out of the way, under a name no other
// file has; through a symbolic link, the file it points to. Caller holds the
// lock.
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
        SyncFolder(FolderOf(path));
        return true;
    }
    return false;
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

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a save could replace the file: its folder takes new files, and the
// file, if there is one, may be written by this user and is not marked
// read-only (no write permission at all, which holds for root too).
// A folder still to be made counts as writable: making it decides.
bool SaveTargetWritable() {
    const std::string target = SaveTarget(HiveFilePath());
    if (::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return errno == ENOENT;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return errno == ENOENT;
    return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

mode_t NewFileMode() {
    // umask cannot be read without setting it; saves run under a mutex.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the text to a new file beside the file the hive path names, flushes
// it to disk (when durable), then puts it in place in one rename. The
// temporary name is made by mkstemp, so a file left by a save that was killed
// (whatever its process number) never stands in the way. Caller holds the
// lock.
bool ReplaceFile(const std::string& path, const std::string& text, bool durable) {
    const std::string target = SaveTarget(path);
    std::string temp = target + ".tmp-XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    struct stat old {};
    // A mode the person chose stays; a new file gets the usual one.
    const bool kept = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    ::fchmod(fd.get(), kept ? (old.st_mode & 07777) : NewFileMode());
    const bool written = posix::WriteAll(fd.get(), text) && (!durable || ::fsync(fd.get()) == 0);
    if (!fd.Close() || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (durable)
        SyncFolder(FolderOf(target));
    return true;
}

// ---- The process's view -----------------------------------------------------

struct State {
    std::mutex mutex;
    hive::Hive base;
    hive::Hive view;
    std::vector<std::unique_ptr<HKEY__>> handles;
    std::uint64_t nextOrder = 1;
};

State& Global() {
    static State state;
    return state;
}

void Apply(hive::Hive& hive, const std::string& path, const HKEY__::Change& change) {
    hive::Key& key = hive.AddKey(path);
    if (!change.createKey)
        hive::Hive::SetValue(key, change.name, change.type, change.data);
}

void RebuildView(State& state) {
    struct Step {
        const std::string* path;
        const HKEY__::Change* change;
    };
    std::vector<Step> steps;
    for (const auto& handle : state.handles) {
        for (const auto& change : handle->changes)
            steps.push_back({&handle->path, &change});
    }
    std::sort(steps.begin(), steps.end(),
              [](const Step& a, const Step& b) { return a.change->order < b.change->order; });
    state.view = state.base;
    for (const auto& step : steps)
        Apply(state.view, *step.path, *step.change);
}

enum class HiveRead { Ok, Broken, Failed };

// The file's hive: empty when there is no file, and when it breaks the
// grammar (HiveRead::Broken).
HiveRead ReadHive(hive::Hive& hive) {
    hive = hive::Hive();
    std::string text;
    switch (ReadWholeFile(HiveFilePath(), text)) {
    case ReadResult::Missing:
        return HiveRead::Ok;
    case ReadResult::Failed:
        return HiveRead::Failed;
    case ReadResult::Ok:
        break;
    }
    auto parsed = hive::Parse(text);
    if (!parsed)
        return HiveRead::Broken;
    hive = std::move(*parsed);
    return HiveRead::Ok;
}

// Reads the file again into the base. False when it cannot be read. A broken
// file counts as empty; it is set aside only by a caller that may write, and
// only under the lock, where it cannot race with another copy's save.
bool Refresh(State& state, bool canWrite) {
    hive::Hive hive;
    HiveRead read = ReadHive(hive);
    if (read == HiveRead::Broken && canWrite) {
        HiveLock lock(true);
        if (lock.ok()) {
            read = ReadHive(hive);
            if (read == HiveRead::Broken)
                SetAside(HiveFilePath());
        }
    }
    if (read == HiveRead::Failed)
        return false;
    state.base = std::move(hive);
    RebuildView(state);
    return true;
}

LONG Save(State& state, const HKEY__& handle) {
    HiveLock lock(true);
    if (!lock.ok())
        return ERROR_CANTWRITE;
    const std::string path = HiveFilePath();
    std::string before;
    const ReadResult read = ReadWholeFile(path, before);
    if (read == ReadResult::Failed)
        return ERROR_CANTWRITE;
    hive::Hive hive;
    if (read == ReadResult::Ok) {
        if (auto parsed = hive::Parse(before))
            hive = std::move(*parsed);
        else if (!SetAside(path))
            return ERROR_CANTWRITE; // never write over a broken file
    }
    for (const auto& change : handle.changes)
        Apply(hive, handle.path, change);
    const std::string text = hive::Serialize(hive);
    // The first file, made when a first run creates its key, holds keys and
    // no values: a crash can lose nothing of it that the next run would not
    // make again, so it is not worth a flush to disk before the window shows.
    // A torn copy of it reads as broken and is set aside, as any other.
    const bool holdsValues =
        std::any_of(hive.Keys().begin(), hive.Keys().end(), [](const hive::Key& key) { return !key.values.empty(); });
    const bool durable = read != ReadResult::Missing || holdsValues;
    if (!(read == ReadResult::Ok && text == before) && !ReplaceFile(path, text, durable))
        return ERROR_CANTWRITE;
    state.base = std::move(hive);
    return ERROR_SUCCESS;
}

bool IsRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE; }

HKEY__* FindHandle(State& state, HKEY key) {
    for (const auto& handle : state.handles) {
        if (handle.get() == key)
            return handle.get();
    }
    return nullptr;
}

// The full path of root\subKey, or an error code.
LONG ResolvePath(State& state, HKEY root, const char* subKey, std::string& path) {
    std::string parent;
    if (IsRoot(root))
        parent = kRootName;
    else if (HKEY__* handle = FindHandle(state, root))
        parent = handle->path;
    else
        return ERROR_INVALID_HANDLE;
    std::string sub;
    if (!hive::NormalizeKeyPath(subKey ? subKey : "", sub))
        return ERROR_INVALID_PARAMETER;
    path = sub.empty() ? parent : parent + "\\" + sub;
    return ERROR_SUCCESS;
}

bool KeyExists(const State& state, const std::string& path) {
    return hive::NamesEqual(path, kRootName) || state.view.KeyExists(path);
}

const hive::Key* ViewKey(const State& state, HKEY key) {
    if (IsRoot(key))
        return state.view.FindKey(kRootName);
    return state.view.FindKey(key->path);
}

LONG OpenOrCreate(HKEY root, const char* subKey, REGSAM access, bool create, HKEY* result, DWORD* disposition) {
    if (result)
        *result = nullptr;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    std::string path;
    if (const LONG rc = ResolvePath(state, root, subKey, path); rc != ERROR_SUCCESS)
        return rc;

    const HiveFile file = HiveFileState();
    if (file == HiveFile::Other)
        return ERROR_ACCESS_DENIED;
    // Asking to change the key needs a hive that can be written; so does
    // creating one. The probe makes the folder, so an open that cannot
    // succeed (no file, and no unsaved key of this process) is answered
    // without touching the disk.
    const bool writes = (access & kWritingRights) != 0;
    bool canWrite = false;
    if (writes || create) {
        if (!create && file == HiveFile::Missing && Refresh(state, false) && !KeyExists(state, path))
            return ERROR_FILE_NOT_FOUND;
        // Checked before the lock file is made, so a refusal leaves no trace.
        canWrite = SaveTargetWritable() && HiveLock(false).ok();
        if (writes && !canWrite)
            return ERROR_ACCESS_DENIED;
    }
    if (!Refresh(state, canWrite))
        return ERROR_ACCESS_DENIED;

    auto handle = std::make_unique<HKEY__>();
    handle->path = path;
    handle->access = access;
    const bool exists = KeyExists(state, path);
    if (!exists) {
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        if (!canWrite)
            return ERROR_ACCESS_DENIED;
        HKEY__::Change change;
        change.order = state.nextOrder++;
        change.createKey = true;
        Apply(state.view, path, change);
        handle->changes.push_back(std::move(change));
    }
    if (disposition)
        *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = handle.get();
    state.handles.push_back(std::move(handle));
    return ERROR_SUCCESS;
}

} // namespace

std::string HiveFilePath() { return FolderPath() + "/" + kFileName; }

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result) {
    (void)options;
    return OpenOrCreate(root, subKey, access, false, result, nullptr);
}

LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                     const void* security, HKEY* result, DWORD* disposition) {
    (void)reserved;
    (void)keyClass;
    (void)security;
    if (options != REG_OPTION_NON_VOLATILE) {
        if (result)
            *result = nullptr;
        return ERROR_INVALID_PARAMETER;
    }
    return OpenOrCreate(root, subKey, access, true, result, disposition);
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, unsigned char* data, DWORD* size) {
    if (reserved || (data && !size))
        return ERROR_INVALID_PARAMETER;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    if (!IsRoot(key)) {
        const HKEY__* handle = FindHandle(state, key);
        if (!handle)
            return ERROR_INVALID_HANDLE;
        if ((handle->access & KEY_QUERY_VALUE) == 0)
            return ERROR_ACCESS_DENIED;
    }
    const hive::Key* found = ViewKey(state, key);
    const hive::Value* value = found ? hive::Hive::FindValue(*found, name ? name : "") : nullptr;
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    const auto needed = static_cast<DWORD>(value->data.size());
    if (type)
        *type = value->type;
    if (!data) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::copy(value->data.begin(), value->data.end(), data);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const unsigned char* data, DWORD size) {
    (void)reserved;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    if (IsRoot(key))
        return ERROR_ACCESS_DENIED; // the root itself holds no values of ours
    HKEY__* handle = FindHandle(state, key);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    if ((handle->access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    const std::string_view valueName = name ? name : "";
    if ((!data && size > 0) || valueName.find_first_of("\r\n") != std::string_view::npos)
        return ERROR_INVALID_PARAMETER; // the file has no form for such a name
    HKEY__::Change change;
    change.order = state.nextOrder++;
    change.name = valueName;
    change.type = type;
    if (data)
        change.data.assign(reinterpret_cast<const char*>(data), size);
    Apply(state.view, handle->path, change);
    handle->changes.push_back(std::move(change));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (IsRoot(key))
        return ERROR_SUCCESS;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    const auto it = std::find_if(state.handles.begin(), state.handles.end(),
                                 [key](const auto& handle) { return handle.get() == key; });
    if (it == state.handles.end())
        return ERROR_INVALID_HANDLE;
    std::unique_ptr<HKEY__> handle = std::move(*it);
    state.handles.erase(it);
    const LONG rc = handle->changes.empty() ? ERROR_SUCCESS : Save(state, *handle);
    RebuildView(state);
    return rc;
}

} // namespace os

// The hive's file on disk: where it is, its lock, and the steps of a save
// that never leaves a torn or mixed file. Used by the registry calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace os {

// Where the machine hive is kept: $XDG_CONFIG_HOME/cvfrontend/registry.reg,
// with $HOME/.config when XDG_CONFIG_HOME is unset, empty or relative.
std::string HiveFilePath();

} // namespace os

namespace os::posix {

// An open file descriptor, closed with the object.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded.
    bool Close();

private:
    int m_fd;
};

// The hive's advisory lock, held while the object lives. Without `wait` it
// only proves that the folder can be written: the lock file is made there.
class HiveLock {
public:
    explicit HiveLock(bool wait);
    bool ok() const { return static_cast<bool>(m_fd); }
    // The errno of the step that failed; 0 when the lock is held.
    int error() const { return m_error; }

private:
    UniqueFd m_fd; // closing it releases the lock
    int m_error = 0;
};

// The folder that holds the hive file.
std::string HiveFolderPath();

// Which file a path names, and whether it changed: a file replaced by
// another copy's save is a new inode, one written in place has a new size or
// change time.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file the path names (links followed); none when there is
// no file there.
std::optional<FileStamp> StampOf(const std::string& path);

enum class ReadResult { Ok, Missing, Failed };
// Fills the buffer with up to `room` bytes of the file; 0 at its end.
using PieceReader = std::function<std::size_t(char* buffer, std::size_t room)>;
// Hands `use` a reader of the file, so that it is read a piece at a time and
// never held whole; `stamp` is that of the file read. Failed also when a
// read fails part way (errno says why).
ReadResult ReadInPieces(const std::string& path, const std::function<void(const PieceReader&)>& use,
                        FileStamp* stamp = nullptr);

enum class HiveFile { Missing, Regular, Other, ForeignLink };
// Other: something that is not a file stands where the hive belongs (a
// folder, a FIFO). ForeignLink: the hive file or its lock is a symbolic link
// of a user other than this one or root, as in another user's HOME: never
// followed.
HiveFile HiveFileState();

// Moves a file that breaks the grammar out of the way, under a name no other
// file has; through a symbolic link, the file it points to. Caller holds the
// lock.
bool SetAside(const std::string& hivePath);

// 0 when the hive file, there and a file, may be read by this user, else the
// reason (an errno value).
int ReadProblem();

// 0 when a save could replace the file, else the reason (an errno value).
int SaveTargetProblem();

// Writes a new file beside the file the path names, by handing `write` a
// sink for its text piece by piece, and renames it over that file; 0 on
// success, else the errno of the step that failed. A file replaced keeps its
// mode; a new one gets the usual mode for the user's umask. Caller holds the
// lock.
using TextSink = std::function<bool(std::string_view)>;
int ReplaceFile(const std::string& path, const std::function<bool(const TextSink&)>& write, bool durable);

// Removes what killed saves left beside the file the path names. Only under
// the lock: every save holds it while its temporary file exists, so any such
// file found then belongs to a save that will never finish.
void RemoveLeftovers(const std::string& path);

} // namespace os::posix

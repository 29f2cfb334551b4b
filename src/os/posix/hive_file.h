// The hive's file on disk: where it is, its lock, and the steps of a save
// that never leaves a torn or mixed file. Used by the registry calls.
#pragma once

#include <string>
#include <utility>

namespace os {

// Where the machine hive is kept: $XDG_CONFIG_HOME/cvfrontend/registry.reg,
// with $HOME/.config when XDG_CONFIG_HOME is unset, empty or relative.
std::string HiveFilePath();

} // namespace os

namespace os::posix {

// An open file descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor();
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
    bool Close();

private:
    int m_fd;
};

// The hive's advisory lock, held while the object lives. Without `wait` it
// only proves that the folder can be written: the lock file is made there.
class HiveLock {
public:
    explicit HiveLock(bool wait);
    bool ok() const { return m_fd.valid(); }
    // The errno of the step that failed; 0 when the lock is held.
    int error() const { return m_error; }

private:
    Descriptor m_fd; // closing it releases the lock
    int m_error = 0;
};

// The folder that holds the hive file.
std::string HiveFolderPath();

enum class ReadResult { Ok, Missing, Failed };
ReadResult ReadWholeFile(const std::string& path, std::string& text);

enum class HiveFile { Missing, Regular, Other };
// Other: something that is not a file stands where the hive belongs.
HiveFile HiveFileState();

// Moves a file that breaks the grammar out of the way, under a name no other
// file has; through a symbolic link, the file it points to. Caller holds the
// lock.
bool SetAside(const std::string& hivePath);

// 0 when a save could replace the file, else the reason (an errno value).
int SaveTargetProblem();

// Writes the text to a new file beside the file the path names and renames
// it over that file; 0 on success, else the errno of the step that failed.
// Caller holds the lock.
int ReplaceFile(const std::string& path, const std::string& text, bool durable);

// Removes what killed saves left beside the file the path names. Only under
// the lock: every save holds it while its temporary file exists, so any such
// file found then belongs to a save that will never finish.
void RemoveLeftovers(const std::string& path);

} // namespace os::posix
